#include "ListPageLayout.h"

#include "CTitleStatic.h"

#include <QRect>
#include <QWidget>

namespace
{

constexpr double kListShare = 0.85;
constexpr QSize kControlSize(72, 22);
constexpr int kConfigureX = 10;
constexpr int kSearchX = 214;
constexpr int kButtonGap = 10;
constexpr int kCountGap = 17;
constexpr int kCountRightInset = 142;
constexpr QSize kCountSize(kCountRightInset, kControlSize.height());

} // namespace

int LayoutListPage(QSize pageSize, const ListPageControls &controls)
{
    const int w = pageSize.width();
    const int a = int(pageSize.height() * kListShare);
    controls.titleStrip->setGeometry(0, 0, w - 1, CTitleStatic::kHeight);
    controls.deviceList->setGeometry(0, CTitleStatic::kHeight, w - 1, a - CTitleStatic::kHeight);
    controls.configureButton->setGeometry(QRect(QPoint(kConfigureX, a + kButtonGap), kControlSize));
    controls.searchButton->setGeometry(QRect(QPoint(kSearchX, a + kButtonGap), kControlSize));
    controls.countText->setGeometry(QRect(QPoint(w - kCountRightInset, a + kCountGap), kCountSize));
    return a;
}
