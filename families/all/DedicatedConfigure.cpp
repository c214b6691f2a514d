#include "FamilyConfigure.h"

#include "CHxwsDlg.h"
#include "CSetHxwsDlg.h"
#include "HxwsConfiguration.h"
#include "MainListPage.h"

// As the dedicated page's own configure: the command goes to the endpoint of
// that page after OK, built from a copy of the stored record, since replies
// arriving while the dialog runs may grow foundDevices.
bool ConfigureDedicatedDevice(const AllDeviceItem &device, QWidget *owner)
{
    const CHxwsDlg *page = MainListPage<CHxwsDlg>(&CPorticoDlg::hxwsDlg);
    if (!page)
        return false;
    const HxwsDeviceInfo *found = page->foundDevices.FindDevice(device.mac, device.ip);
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
