#include "AddressInUse.h"

#include "MainAllDevices.h"
#include "SkinKit.h"

using namespace Qt::StringLiterals;

bool ConfirmAddressInUse(QWidget *owner, const QString &ip, const QString &ownMac)
{
    const std::shared_ptr<AllDeviceList> list = MainAllDevices();
    if (!list)
        return true;
    const std::optional<AllDeviceItem> holder = list->OtherHolder(ip, ownMac);
    if (!holder)
        return true;
    const QString text = u"IP地址 %1 已被设备 %2 使用，是否继续？"_s.arg(ip, holder->mac);
    return dsMessageBox(owner, text, u"提示"_s,
                        platform::skin::kIconWarning | platform::skin::kButtonsYesNo) ==
           platform::skin::kResultYes;
}
