/*
 * Switches between list pages by hiding all but the chosen one, which is fitted to the panel's
 * current size.
 */
#include "CDlgPanel.h"

#include "DialogItems.h"

CDlgPanel::CDlgPanel() = default;

void CDlgPanel::ShowPage(int index)
{
    currentPage = index;
    const QRect client = rect();
    for (int position = 0; position < int(pages.size()); ++position) {
        QWidget *page = pages[position];
        // A QPointer turns null when its widget is deleted, so a destroyed page is skipped.
        if (!page)
            continue;
        if (position != index) {
            page->hide();
            continue;
        }
        MoveWindow(page, QRect(QPoint(0, 0), client.size()));
        page->show();
        page->update();
    }
    update();
}
