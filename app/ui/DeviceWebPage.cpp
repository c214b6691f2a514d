#include "DeviceWebPage.h"

#include "BrowserLaunch.h"
#include "CPlainListCtrl.h"

using namespace Qt::StringLiterals;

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
    platform::ShellOpenUrl(url);
}
