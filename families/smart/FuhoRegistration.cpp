#include "FuhoRegistration.h"

#include "FuhoFamily.h"

#include "CFuhoDlg.h"
#include "CPageFuho.h"
#include "FuhoCredentials.h"
#include "FuhoReaddress.h"
#include "MainListPage.h"
#include "UiText.h"

namespace
{

const LumoDeviceRecord *FindRecord(const CFuhoDlg &page, const AllDeviceItem &device)
{
    const DeviceRecord *record = page.records.Find(device.mac, device.ip);
    return record ? record->RawAs<LumoDeviceRecord>() : nullptr;
}

// The smart page keeps one settings dialog for the program's life; it runs
// with a copy of the record as both its current and its new values. The smart
// page, whose table shows the answers, verifies every command.
bool ConfigureSmartDevice(const AllDeviceItem &device, QWidget *, QLabel *changeStatus)
{
    CFuhoDlg *page = MainListPage<CFuhoDlg>();
    if (!page || !page->settingsDialog)
        return false;
    const LumoDeviceRecord *found = FindRecord(*page, device);
    if (!found)
        return false;
    page->settingsDialog->changeSent = [page, changeStatus](const ChangeCommand &command) {
        page->VerifyChange(command, changeStatus);
    };
    page->settingsDialog->OpenFor(LumoDeviceRecord(*found));
    return true;
}

} // namespace

FamilyRegistration FuhoRegistration()
{
    FamilyRegistration registration;
    registration.family = FuhoFamily();
    registration.page.entry = {registration.family.caption, kFamilyItemId, u"mnu_fuho", u"fuho"};
    registration.page.credentials = registration.family.credentials;
    registration.familyCode = registration.family.familyCode;
    registration.page.createSidePage = &MakeSidePage<CPageFuho>;
    registration.page.createListPage = &MakeListPage<CFuhoDlg>;
    registration.configure = &ConfigureSmartDevice;
    registration.readdress = &fuho::ReaddressDevice;
    registration.refresh = AllDevicesRefresh::kSearch;
    registration.refreshOrder = 1;
    return registration;
}
