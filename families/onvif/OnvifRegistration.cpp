#include "OnvifRegistration.h"

#include "OnvifFamily.h"

#include "COnvifDlg.h"
#include "CPageOnvif.h"
#include "MainListPage.h"
#include "OnvifChanges.h"
#include "OnvifCredentials.h"
#include "OnvifFamilyCode.h"
#include "OnvifSettingsSender.h"
#include "OnvifSoap.h"
#include "UiText.h"

#include <QCoreApplication>
using namespace Qt::StringLiterals;

namespace
{

// After a search, the ONVIF page lists and verifies last: its cameras are
// read over HTTP after their discovery.
constexpr int kRefreshOrder = 4;

// False means that the page does not exist or does not list this device, and nothing was started.
bool ConfigureOnvifDevice(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus)
{
    COnvifDlg *page = MainListPage<COnvifDlg>();
    if (!page)
        return false;
    const std::optional<OnvifDeviceInfo> found = page->FindDevice(device.mac, device.ip);
    if (!found)
        return false;
    page->Configure(*found, owner, changeStatus);
    return true;
}

// On true, done reports the result, perhaps before this returns. On false, done is not called.
bool ReaddressOnvifDevice(const AllDeviceItem &device, const NewAddress &address,
                          ReaddressDone done)
{
    COnvifDlg *page = MainListPage<COnvifDlg>();
    if (!page)
        return false;
    const std::optional<OnvifDeviceInfo> found = page->FindDevice(device.mac, device.ip);
    const int prefix = onvif::NetmaskToPrefix(address.netmask);
    // NetmaskToPrefix gives -1 for a mask with gaps and 0 for an all-zero one, and neither is
    // accepted. The interface token is needed because SetNetworkInterfaces names the interface by
    // it.
    if (!found || found->interfaceToken.isEmpty() || prefix <= 0) {
        if (found)
            done({false, QCoreApplication::translate("OnvifRegistration", "需要密码")});
        return found.has_value();
    }
    OnvifSettingsChange change;
    change.ip = address.ip;
    change.prefixLength = prefix;
    // Left unset, the gateway gets no request of its own and the device keeps the one it has.
    if (!address.gateway.isEmpty())
        change.gateway = address.gateway;
    // The entry is copied into the callback as the state before the change, since found is gone by
    // the time the answers arrive.
    SendOnvifSettings(
        page->Client(), *found, page->CredentialsFor(found->endpoint), change,
        [page, before = *found, change, done](const OnvifSendOutcome &outcome) {
            page->VerifyChange(
                onvif::SettingsCommand(before, change, outcome.refused, outcome.rebooting), nullptr,
                [done](ChangeOutcome ended) { done(ReaddressResultOf(ended)); });
        });
    return true;
}

} // namespace

FamilyRegistration OnvifRegistration()
{
    FamilyRegistration registration;
    registration.family = OnvifFamily();
    registration.page.entry = {registration.family.caption, kFamilyItemId, u"mnu_onvif", u"onvif"};
    registration.page.credentials = registration.family.credentials;
    registration.familyCode = registration.family.familyCode;
    registration.page.createSidePage = &MakeSidePage<CPageOnvif>;
    registration.page.createListPage = &MakeListPage<COnvifDlg>;
    registration.configure = &ConfigureOnvifDevice;
    registration.readdress = &ReaddressOnvifDevice;
    registration.refresh = AllDevicesRefresh::kSearch;
    registration.refreshOrder = kRefreshOrder;
    return registration;
}
