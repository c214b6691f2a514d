#include "FuhoReaddress.h"

#include "CFuhoDlg.h"
#include "ChangeVerifier.h"
#include "FuhoChanges.h"
#include "FuhoCredentials.h"
#include "LumoFields.h"

namespace fuho
{

namespace
{

void SetCredentials(LumoDeviceRecord &record, const QString &user, const QString &password)
{
    SetFieldText(record.user, user);
    SetFieldText(record.password, password);
}

} // namespace

bool ReaddressDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done)
{
    CFuhoDlg *page = CFuhoDlg::MainPage();
    if (!page)
        return false;
    const DeviceRecord *record = page->records.Find(device.mac, device.ip);
    const LumoDeviceRecord *found = record ? record->RawAs<LumoDeviceRecord>() : nullptr;
    if (!found)
        return false;
    LumoDeviceRecord current = *found;
    const QString user = CSetFuhoDlg::kDefaultUser.toString();
    const QString password = platform::DefaultDevicePassword();
    SetCredentials(current, user, password);
    LumoDeviceRecord desired = current;
    SetFieldText(desired.ip, address.ip);
    SetFieldText(desired.netmask, address.netmask);
    SetFieldText(desired.gateway, address.gateway);
    NexoUpdateDevice(page->SearchHandle(), &current, &desired);
    page->changeVerifier->Start(
        UpdateChange(current, desired), nullptr,
        [done](ChangeOutcome outcome) { done(ReaddressResultOf(outcome)); });
    return true;
}

} // namespace fuho
