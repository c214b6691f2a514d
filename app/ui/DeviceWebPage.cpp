#include "DeviceWebPage.h"

#include "BrowserLaunch.h"
#include "CPlainListCtrl.h"
#include "SkinKit.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace
{

// The address goes on a line of its own, after the explanation, so that the box
// never takes device-reported text for markup.
constexpr QStringView kNoBrowser = u"无法启动浏览器，设备地址已复制到剪贴板：\n";
constexpr QStringView kRefusedAddress = u"设备地址无效，无法打开：\n";

} // namespace

void OpenSelectedDevicePage(const CPlainListCtrl &list, int ipColumn, int portColumn,
                            TrailingSlash slash)
{
    const int row = list.GetNextItem(-1, CPlainListCtrl::kNextSelected);
    if (row < 0)
        return;
    QString url =
        u"http://"_s + list.GetItemText(row, ipColumn) + u':' + list.GetItemText(row, portColumn);
    if (slash == TrailingSlash::kYes)
        url += u'/';
    if (platform::ShellOpenUrl(url))
        return;
    const bool valid = platform::IsDeviceUrl(url);
    if (valid)
        QGuiApplication::clipboard()->setText(url);
    dsMessageBox(list.parentWidget(), (valid ? kNoBrowser : kRefusedAddress).toString() + url,
                 u"提示"_s, platform::skin::kIconInformation);
}
