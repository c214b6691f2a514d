/*
 * Looks the new IP up in the merged list and asks the user only when another holder turns up.
 */
#include "AddressInUse.h"

#include "MainAllDevices.h"
#include "SkinKit.h"

#include <QCoreApplication>
using namespace Qt::StringLiterals;

bool ConfirmAddressInUse(QWidget *owner, const QString &ip, const QString &ownMac)
{
    const std::shared_ptr<AllDeviceList> list = MainAllDevices();
    // Without a list there is nothing to compare with, so the address passes unasked.
    if (!list)
        return true;
    const std::optional<AllDeviceItem> holder = list->OtherHolder(ip, ownMac);
    if (!holder)
        return true;
    const QString text =
        QCoreApplication::translate("AddressInUse", "IP地址 %1 已被设备 %2 使用，是否继续？")
            .arg(ip, holder->mac);
    // Any result other than Yes counts as declining.
    return dsMessageBox(owner, text, QCoreApplication::translate("AddressInUse", "提示"),
                        platform::skin::kIconWarning | platform::skin::kButtonsYesNo) ==
           platform::skin::kResultYes;
}
