#pragma once

#include <QList>

class QWidget;

// What the main window and the all-devices page need of a family's list page. The main
// window constructs each page, creates it inside its page panel, shows, hides and resizes
// its widget at any time (the page lays out its children on every resize once its own
// initialisation is done), and deletes it after the navigation bar. Window thread only.
class IListPage
{
public:
    virtual ~IListPage() = default;

    // Creates the page's window as a child of `parent` and initialises the page, which
    // starts its family's work.
    virtual void Create(QWidget *parent) = 0;
    virtual QWidget *Widget() = 0;
    // Searches the family's devices again (called by the all-devices page's refresh).
    virtual void OnSearch() = 0;
    // Adds the devices the page lists to the all-devices list again, after a refresh
    // emptied it, for the family that the refresh does not search. Nothing by default.
    virtual void AddListedToAllDevices() {}
    // Sends the family's search by unicast to each address (host order, at most
    // AddressRange::kMaxAddresses), for devices behind a router; the answers join
    // the page's list as a search's do, without emptying it. Nothing by default.
    virtual void SearchAddresses(const QList<quint32> &addresses) { (void)addresses; }
};
