#pragma once

class COutloolItem;
class QWidget;

// How the navigation bar reports to its owner, the main window. Window thread only.
class COutlookBarEvent
{
public:
    virtual ~COutlookBarEvent() = default;

    // The item at `index` became the selected one.
    virtual void OnItemSelected(COutloolItem *item, int index) = 0;
    // Forwarded from an item that received message 35001 or 35002.
    virtual void OnPageNotify(QWidget *page) = 0;
};
