#include "HxwsRegistration.h"

#include "HxwsFamily.h"

#include "CHxwsDlg.h"
#include "CPageHxws.h"
#include "CSetHxwsDlg.h"
#include "HxwsCredentials.h"
#include "HxwsReaddress.h"
#include "MainListPage.h"
#include "UiText.h"

namespace
{

// As the dedicated page's own configure: after OK the dedicated page sends
// the command from its session's endpoint, on its configuration thread, built
// from a copy of the listed record's reply, since replies arriving while the
// dialog runs may change the listed records; that page, which hears the
// replies, verifies it. The
// refusal box and the outcome belong to this page, which the main window may
// destroy before the outcome arrives; the dedicated page then skips them.
bool ConfigureDedicatedDevice(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus)
{
    CHxwsDlg *page = MainListPage<CHxwsDlg>();
    if (!page)
        return false;
    const DeviceRecord *listed = page->listedDevices.Find(device.mac, device.ip);
    const HxwsDeviceInfo *found = listed ? listed->RawAs<HxwsDeviceInfo>() : nullptr;
    if (!found)
        return false;
    const HxwsDeviceInfo record = *found;
    CSetHxwsDlg dialog(owner);
    dialog.device = record;
    if (dialog.exec() != QDialog::Accepted)
        return true;
    page->SendConfiguration(record, dialog.AcceptedValues(), owner, changeStatus);
    return true;
}

} // namespace

FamilyRegistration HxwsRegistration()
{
    FamilyRegistration registration;
    registration.family = HxwsFamily();
    registration.page.entry = {registration.family.caption, kFamilyItemId, u"mnu_hxws", u"hxws"};
    registration.page.credentials = registration.family.credentials;
    registration.familyCode = registration.family.familyCode;
    registration.page.createSidePage = &MakeSidePage<CPageHxws>;
    registration.page.createListPage = &MakeListPage<CHxwsDlg>;
    registration.configure = &ConfigureDedicatedDevice;
    registration.readdress = &hxws::ReaddressDevice;
    registration.refresh = AllDevicesRefresh::kSearch;
    registration.refreshOrder = 3;
    return registration;
}
