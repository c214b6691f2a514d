#include "DeviceWebPage.h"

#include "BrowserLaunch.h"
#include "CPlainListCtrl.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace
{

// The address goes on a line of its own, after the explanation, so that the box
// never takes device-reported text for markup.
constexpr QStringView kNoBrowser =
    PORTICO_TRANSLATE_NOOP("DeviceWebPage", "无法启动浏览器，设备地址已复制到剪贴板：\n");
constexpr QStringView kRefusedAddress =
    PORTICO_TRANSLATE_NOOP("DeviceWebPage", "设备地址无效，无法打开：\n");

} // namespace

void OpenSelectedDevicePage(const CPlainListCtrl &list, int ipColumn, int portColumn,
                            TrailingSlash slash)
{
    const int row = list.GetNextItem(-1, CPlainListCtrl::kNextSelected);
    if (row < 0)
        return;
    OpenDeviceWebPage(list.parentWidget(), list.GetItemText(row, ipColumn),
                      list.GetItemText(row, portColumn), slash);
}

void OpenDeviceWebPage(QWidget *owner, const QString &ip, const QString &port, TrailingSlash slash)
{
    QString url = u"http://"_s + ip + u':' + port;
    if (slash == TrailingSlash::kYes)
        url += u'/';
    if (platform::ShellOpenUrl(url))
        return;
    const bool valid = platform::IsDeviceUrl(url);
    if (valid)
        QGuiApplication::clipboard()->setText(url);
    dsMessageBox(owner, UiText("DeviceWebPage", valid ? kNoBrowser : kRefusedAddress) + url,
                 QCoreApplication::translate("DeviceWebPage", "提示"),
                 platform::skin::kIconInformation);
}
