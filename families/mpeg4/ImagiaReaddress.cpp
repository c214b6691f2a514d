#include "ImagiaReaddress.h"

#include "CImagiaDlg.h"
#include "CSearchChannels.h"
#include "ChangeVerifier.h"
#include "ImagiaBroadcast.h"
#include "ImagiaChanges.h"
#include "ImagiaRequest.h"
#include "MainListPage.h"

#include <QCoreApplication>
using namespace Qt::StringLiterals;

namespace imagia
{

bool ReaddressDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done)
{
    CImagiaDlg *page = MainListPage<CImagiaDlg>();
    if (!page)
        return false;
    const DeviceRecord *listed =
        page->records.Find(device.mac, device.ip + u':' + QString::number(device.httpPort));
    const ImagiaDeviceInfo *found = listed ? listed->RawAs<ImagiaDeviceInfo>() : nullptr;
    if (!found)
        return false;
    const ImagiaDeviceInfo record = *found;
    const Credentials credentials{kDefaultUser.toString(),
                                  DefaultPassword(ImagiaText(record.name))};
    const std::optional<QByteArray> request = NetworkRequest(
        ImagiaText(record.mac), address.ip, address.netmask, address.gateway, credentials);
    if (!request || !BroadcastQuery(CSearchChannels::GetInstance(), request->constData(),
                                    static_cast<int>(request->size()))) {
        done({false, QCoreApplication::translate("ImagiaReaddress", "请求发送失败")});
        return true;
    }
    page->changeVerifier->Start(
        NetworkChange(record, address.ip, address.netmask, address.gateway), nullptr,
        [done](ChangeOutcome outcome) { done(ReaddressResultOf(outcome)); });
    return true;
}

} // namespace imagia
