/*
 * Stacks the bar's items and keeps one of them open. A click reaches OnItemClicked, goes through
 * SelectItem to LayOut, and LayOut places each item with Expand or Collapse. Expand is where
 * selectedIndex changes and the owner hears of it.
 */
#include "COutlookBar.h"

#include "COutlookBarEvent.h"
#include "COutloolItem.h"
#include "DialogItems.h"

#include <QPushButton>
#include <algorithm>

COutlookBar::COutlookBar() = default;

COutlookBar::~COutlookBar()
{
    // The items must go while the list is still intact; each one's destructor also releases its
    // side page, so the pages outlive the bar.
    DeleteItems();
}

void COutlookBar::AddItem(COutloolItem *item)
{
    item->setParent(this);
    item->sink = this;
    items.push_back(item);
}

void COutlookBar::SelectIndex(int index)
{
    if (items.empty())
        return;
    LayOut(items.front()->TitleButton()->rect().size(), index, true);
}

void COutlookBar::SelectItem(COutloolItem *item)
{
    if (items.empty() || !item)
        return;
    const auto found = std::find(items.begin(), items.end(), item);
    const int position = found == items.end() ? -1 : int(found - items.begin());
    // Position -1 matches no item in LayOut, so all of them collapse and selectedIndex keeps its
    // value.
    LayOut(item->TitleButton()->rect().size(), position, false);
}

void COutlookBar::DeleteItems()
{
    for (COutloolItem *item : items)
        delete item;
    items.clear();
}

void COutlookBar::OnItemClicked(COutloolItem *item, const QString &)
{
    SelectItem(item);
}

void COutlookBar::OnPageNotify(QWidget *page)
{
    if (sink)
        sink->OnPageNotify(page);
}

void COutlookBar::resizeEvent(QResizeEvent *event)
{
    CStatic::resizeEvent(event);
    if (items.empty())
        return;
    // A bar 400 pixels high with 4 items gives each an expanded height of 400 - 27 * 3 = 319.
    const int expandedHeight =
        rect().height() - COutloolItem::kTitleButtonHeight * (int(items.size()) - 1);
    for (COutloolItem *item : items) {
        item->height = expandedHeight;
        MoveWindow(item, QRect(0, 0, item->width, item->height));
        item->update();
    }
}

void COutlookBar::LayOut(QSize collapsed, int expanded, bool notifyAlways)
{
    // With three items, 27-pixel collapsed buttons, an expanded height of 319 and item 1 expanded,
    // the tops are 0, 27 and 346.
    int y = 0;
    for (int position = 0; position < int(items.size()); ++position) {
        COutloolItem *item = items[position];
        if (position == expanded) {
            Expand(item, position, y, notifyAlways || position != selectedIndex);
            y += item->height;
        } else {
            Collapse(item, collapsed, y);
            y += collapsed.height();
        }
        // Qt repaints the whole item, its children included, on the next paint.
        item->update();
    }
    update();
    show();
}

void COutlookBar::Expand(COutloolItem *item, int position, int y, bool notify)
{
    MoveWindow(item, QRect(0, y, item->TitleButton()->rect().width(), item->height));
    item->show();
    if (QWidget *page = item->Page()) {
        page->show();
        // A page may have been created disabled, so showing it is not enough to make it usable.
        page->setEnabled(true);
    }
    item->TitleButton()->show();
    item->TitleButton()->update();
    item->raise();
    if (!notify)
        return;
    selectedIndex = position;
    if (sink)
        sink->OnItemSelected(item, position);
}

void COutlookBar::Collapse(COutloolItem *item, QSize collapsed, int y)
{
    MoveWindow(item, QRect(QPoint(0, y), collapsed));
    item->show();
    if (QWidget *page = item->Page())
        page->hide();
    item->TitleButton()->show();
    item->TitleButton()->update();
    item->raise();
}
