#pragma once

class COutloolItem;
class QString;
class QWidget;

// How a navigation item reports to the bar that holds it. Window thread only.
class COutlookItemEvent
{
public:
    virtual ~COutlookItemEvent() = default;

    // The user pressed the left mouse button on the item's title button.
    virtual void OnItemClicked(COutloolItem *item, const QString &caption) = 0;
    // The item received message 35001 or 35002.
    virtual void OnPageNotify(QWidget *page) = 0;
};
