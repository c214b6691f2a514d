#include "HxwsReaddress.h"

#include "AnsiCodePage.h"
#include "CHxwsDlg.h"
#include "CSetHxwsDlg.h"
#include "ChangeVerifier.h"
#include "HxwsCredentials.h"
#include "HxwsDeviceInfo.h"
#include "MainListPage.h"

namespace hxws
{

bool ReaddressDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done)
{
    CHxwsDlg *page = MainListPage<CHxwsDlg>();
    if (!page)
        return false;
    const DeviceRecord *listed = page->listedDevices.Find(device.mac, device.ip);
    const HxwsDeviceInfo *found = listed ? listed->RawAs<HxwsDeviceInfo>() : nullptr;
    if (!found)
        return false;
    const HxwsDeviceInfo record = *found;
    HxwsConfigurationValues values;
    values.user = CSetHxwsDlg::kDefaultUser.toString();
    values.password = platform::DefaultHxwsPassword();
    values.name = platform::AnsiToUnicode(record.name, sizeof record.name);
    values.ip = address.ip;
    values.netmask = address.netmask;
    values.gateway = address.gateway;
    values.mac = platform::AnsiToUnicode(record.mac, sizeof record.mac);
    values.httpPort = platform::AnsiToUnicode(record.httpPort, sizeof record.httpPort).toInt();
    page->SendConfiguration(record, values, nullptr, nullptr,
                            [done](ChangeOutcome outcome) { done(ReaddressResultOf(outcome)); });
    return true;
}

} // namespace hxws
