#include "FamilyConfigure.h"

#include "AnsiCodePage.h"
#include "CHxwsDlg.h"
#include "CSetHxwsDlg.h"
#include "HxwsConfiguration.h"
#include "MainListPage.h"

namespace
{

template <std::size_t Width> QString FieldText(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

const HxwsDeviceInfo *FindRecord(const CHxwsDlg &page, const AllDeviceItem &device)
{
    for (const HxwsDeviceInfo &record : page.foundDevices) {
        if (FieldText(record.mac) == device.mac && FieldText(record.ip) == device.ip)
            return &record;
    }
    return nullptr;
}

} // namespace

// As the dedicated page's own configure: the command goes to the endpoint of
// that page after OK, built from a copy of the stored record, since replies
// arriving while the dialog runs may grow foundDevices.
bool ConfigureDedicatedDevice(const AllDeviceItem &device, QWidget *owner)
{
    const CHxwsDlg *page = MainListPage<CHxwsDlg>(&CPorticoDlg::hxwsDlg);
    if (!page)
        return false;
    const HxwsDeviceInfo *found = FindRecord(*page, device);
    if (!found)
        return false;
    const HxwsDeviceInfo record = *found;
    CSetHxwsDlg dialog(owner);
    dialog.device = record;
    if (dialog.exec() == QDialog::Accepted)
        SendHxwsConfiguration(static_cast<SearchLibHandle>(page->multicastHandle), record,
                              dialog.AcceptedValues());
    return true;
}
