/*
 * Sends one IP change without a dialog and leaves its outcome to the verifier of the DH page.
 */
#include "DhReaddress.h"

#include "AnsiCodePage.h"
#include "CDHDlg.h"
#include "CSetDh.h"
#include "ChangeVerifier.h"
#include "DhChanges.h"
#include "DhLogin.h"
#include "MainListPage.h"

namespace dh
{

// False means that nothing was sent and `done` will not be called, because the page or the device
// was not found. After true, the outcome reaches `done` through the verifier.
bool ReaddressDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done)
{
    CDHDlg *page = MainListPage<CDHDlg>();
    if (!page)
        return false;
    std::optional<DhDeviceInfo> found = page->FindDevice(device.mac, device.ip);
    if (!found)
        return false;
    char newIp[DH_IP_BUFFER_SIZE] = {};
    platform::UnicodeToAnsi(address.ip, newIp, sizeof newIp, true);
    dhlogin::HandLoginToSdk();
    int error = CSetDh::kErrorUnset;
    const int result = DhSdkModifyDeviceIp(&*found, CSetDh::kChangeWaitMs, &error, newIp, nullptr);
    page->changeVerifier->Start(
        IpChange(*found, newIp, result, error), nullptr,
        [done](ChangeOutcome outcome) { done(ReaddressResultOf(outcome)); });
    return true;
}

} // namespace dh
