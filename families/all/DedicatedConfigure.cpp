#include "FamilyConfigure.h"

#include "CHxwsDlg.h"
#include "CSetHxwsDlg.h"
#include "HxwsChanges.h"
#include "HxwsConfiguration.h"
#include "MainListPage.h"
#include "SkinKit.h"

// As the dedicated page's own configure: the command goes to the endpoint of
// that page after OK, built from a copy of the stored record, since replies
// arriving while the dialog runs may grow foundDevices; that page, which
// receives the replies, verifies it.
bool ConfigureDedicatedDevice(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus)
{
    CHxwsDlg *page = MainListPage<CHxwsDlg>(&CPorticoDlg::hxwsDlg);
    if (!page)
        return false;
    const HxwsDeviceInfo *found = page->foundDevices.FindDevice(device.mac, device.ip);
    if (!found)
        return false;
    const HxwsDeviceInfo record = *found;
    CSetHxwsDlg dialog(owner);
    dialog.device = record;
    if (dialog.exec() != QDialog::Accepted)
        return true;
    const HxwsConfigurationValues values = dialog.AcceptedValues();
    const HxwsConfigurationOutcome outcome =
        SendHxwsConfiguration(static_cast<SearchLibHandle>(page->multicastHandle), record, values);
    if (outcome == HxwsConfigurationOutcome::Refused)
        dsMessageBox(owner, QStringView(kHxwsRefusedText).toString(), QStringLiteral("提示"),
                     platform::skin::kIconError);
    page->VerifyChange(hxws::ConfigurationChange(record, values, outcome), changeStatus);
    return true;
}
