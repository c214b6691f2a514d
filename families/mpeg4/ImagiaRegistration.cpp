#include "ImagiaRegistration.h"

#include "ImagiaFamily.h"

#include "CImagiaDlg.h"
#include "CPageImagia.h"
#include "CSetImagiaDlg.h"
#include "ImagiaReaddress.h"
#include "MainListPage.h"
#include "UiText.h"

namespace
{

// An MPEG4 record carries its address as "ip:port" text; the item's ip and
// port formatted the same way must equal it exactly.
const ImagiaDeviceInfo *FindRecord(const CImagiaDlg &page, const AllDeviceItem &device)
{
    const DeviceRecord *record =
        page.records.Find(device.mac, device.ip + u':' + QString::number(device.httpPort));
    return record ? record->RawAs<ImagiaDeviceInfo>() : nullptr;
}

// The dialog sends its own requests; its result is not used. The MPEG4 page
// hears the answers that verify them.
bool ConfigureMpeg4Device(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus)
{
    CImagiaDlg *page = MainListPage<CImagiaDlg>();
    if (!page)
        return false;
    const ImagiaDeviceInfo *found = FindRecord(*page, device);
    if (!found)
        return false;
    CSetImagiaDlg dialog(owner);
    dialog.device = *found;
    dialog.changeSent = [page, changeStatus](const ChangeCommand &command) {
        page->VerifyChange(command, changeStatus);
    };
    dialog.exec();
    return true;
}

} // namespace

FamilyRegistration ImagiaRegistration()
{
    FamilyRegistration registration;
    registration.family = ImagiaFamily();
    registration.page.entry = {registration.family.caption, kFamilyItemId, u"mnu_imagia",
                               u"imagia"};
    registration.page.credentials = registration.family.credentials;
    registration.familyCode = registration.family.familyCode;
    registration.page.createSidePage = &MakeSidePage<CPageImagia>;
    registration.page.createListPage = &MakeListPage<CImagiaDlg>;
    registration.configure = &ConfigureMpeg4Device;
    registration.readdress = &imagia::ReaddressDevice;
    registration.refresh = AllDevicesRefresh::kSearch;
    registration.refreshOrder = 2;
    return registration;
}
