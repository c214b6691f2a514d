#pragma once

#include "COutlookItemEvent.h"
#include "CStatic.h"

#include <vector>

class COutlookBarEvent;

// The navigation bar: an accordion of items stacked top to bottom, of which exactly one is
// expanded (its side page shown, taking all the height the collapsed title buttons leave).
// Selecting an item tells the owner through its COutlookBarEvent. Window thread only.
class COutlookBar : public CStatic, public COutlookItemEvent
{
public:
    COutlookBar();
    ~COutlookBar() override;

    // Makes the item a child of the bar reporting to it, and appends it; the bar owns it.
    void AddItem(COutloolItem *item);
    // Lays the items out with the one at `index` expanded and always notifies the owner.
    // An index without an item collapses every item and notifies nobody.
    void SelectIndex(int index);
    // Lays the items out with `item` expanded; notifies the owner only when the selection
    // changes. An item not in the bar collapses every item and notifies nobody.
    void SelectItem(COutloolItem *item);
    // Deletes every item in list order.
    void DeleteItems();

    void OnItemClicked(COutloolItem *item, const QString &caption) override;
    void OnPageNotify(QWidget *page) override;

    const std::vector<COutloolItem *> &Items() const { return items; }

    int selectedIndex = 0;
    COutlookBarEvent *sink = nullptr;

protected:
    // Every item gets the height the collapsed title buttons of the others leave.
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayOut(QSize collapsed, int expanded, bool notifyAlways);
    void Expand(COutloolItem *item, int position, int y, bool notify);
    void Collapse(COutloolItem *item, QSize collapsed, int y);

    std::vector<COutloolItem *> items;
};
