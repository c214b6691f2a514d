/*
 * Computes the places of a list page's controls from the page size alone, so a page can run it
 * again on every resize. LayoutListPage comes first, because the y it returns is the list's end
 * from which the other two functions place the status line and the tools. The constants are
 * shared, so moving a button also moves what is placed around it.
 */
#include "ListPageLayout.h"

#include "CTitleStatic.h"

#include <QRect>
#include <QWidget>
#include <algorithm>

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
constexpr int kStatusGap = 40;
constexpr int kStatusRightInset = 10;
constexpr QSize kFilterSize(160, 21);
constexpr int kFilterRightInset = 6;
constexpr int kShownCountWidth = 90;
constexpr int kShownCountGap = 6;

} // namespace

int LayoutListPage(QSize pageSize, const ListPageControls &controls)
{
    const int w = pageSize.width();
    // The cast drops the fraction: a page 601 high gives 510.85, so the list ends at y 510.
    const int a = int(pageSize.height() * kListShare);
    controls.titleStrip->setGeometry(0, 0, w - 1, CTitleStatic::kHeight);
    controls.deviceList->setGeometry(0, CTitleStatic::kHeight, w - 1, a - CTitleStatic::kHeight);
    controls.configureButton->setGeometry(QRect(QPoint(kConfigureX, a + kButtonGap), kControlSize));
    controls.searchButton->setGeometry(QRect(QPoint(kSearchX, a + kButtonGap), kControlSize));
    controls.countText->setGeometry(QRect(QPoint(w - kCountRightInset, a + kCountGap), kCountSize));
    return a;
}

void PlaceChangeStatusLine(QSize pageSize, int listBottom, QWidget *line, int left)
{
    const int width = std::max(0, pageSize.width() - kStatusRightInset - left);
    line->setGeometry(left, listBottom + kStatusGap, width, kControlSize.height());
}

void PlaceListPageTools(QSize pageSize, int listBottom, const ListPageToolControls &tools)
{
    const int w = pageSize.width();
    const int betweenButtons = kConfigureX + kControlSize.width();
    // The room between the buttons runs from x 82 to x 214; without the 72 of the button 60
    // remain, so it starts 30 further, at x 112.
    const int exportX = betweenButtons + (kSearchX - betweenButtons - kControlSize.width()) / 2;
    tools.exportButton->setGeometry(QRect(QPoint(exportX, listBottom + kButtonGap), kControlSize));
    const int filterY = (CTitleStatic::kHeight - kFilterSize.height()) / 2;
    tools.filterBox->setGeometry(
        QRect(QPoint(w - 1 - kFilterRightInset - kFilterSize.width(), filterY), kFilterSize));
    const int shownRight = w - kCountRightInset - kShownCountGap;
    // The search button limits the left end: a width of 600 gives x 362 to 452, a width of 480
    // only 296 to 332, and at 444 or less nothing remains.
    const int shownLeft =
        std::max(kSearchX + kControlSize.width() + kButtonGap, shownRight - kShownCountWidth);
    tools.shownCount->setGeometry(shownLeft, listBottom + kCountGap,
                                  std::max(0, shownRight - shownLeft), kControlSize.height());
}
