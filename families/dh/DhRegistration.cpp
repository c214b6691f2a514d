#include "DhRegistration.h"

#include "DhFamily.h"

#include "CDHDlg.h"
#include "CPageDh.h"
#include "CSetDh.h"
#include "DhCredentials.h"
#include "DhReaddress.h"
#include "MainListPage.h"
#include "UiText.h"

using namespace Qt::StringLiterals;

namespace
{

// The DH page guards its own devices; the dialog gets a heap copy of the
// record as its device, freed with the dialog. The DH page, which receives
// the replies, verifies every change.
bool ConfigureDhDevice(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus)
{
    CDHDlg *page = MainListPage<CDHDlg>();
    if (!page)
        return false;
    const std::optional<DhDeviceInfo> found = page->FindDevice(device.mac, device.ip);
    if (!found)
        return false;
    CSetDh dialog(owner);
    dialog.device = std::make_unique<DhDeviceInfo>(*found);
    dialog.changeSent = [page, changeStatus](const ChangeCommand &command) {
        page->VerifyChange(command, changeStatus);
    };
    dialog.exec();
    return true;
}

} // namespace

FamilyRegistration DhRegistration()
{
    FamilyRegistration registration;
    registration.family = DhFamily();
    registration.page.entry = {registration.family.caption, kFamilyItemId, u"mnu_dh", u"dh"};
    registration.page.credentials = registration.family.credentials;
    registration.familyCode = registration.family.familyCode;
    registration.page.createSidePage = &MakeSidePage<CPageDh>;
    registration.page.createListPage = &MakeListPage<CDHDlg>;
    registration.configure = &ConfigureDhDevice;
    registration.readdress = &dh::ReaddressDevice;
    registration.refresh = AllDevicesRefresh::kAddListed;
    return registration;
}
