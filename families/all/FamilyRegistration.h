// What the program needs of a device family, registered by the family in its
// own folder: its navigation entry with its side and list pages, and what the
// all-devices page needs of it: its family code, its configure operation for
// a row of that code, and what a refresh does with its page. The program's
// composition holds one table of these in navigation order; the main window
// and the all-devices page read it. Window thread only.
#pragma once

#include "AllDeviceItem.h"
#include "BatchReaddress.h"
#include "Family.h"
#include "PageRegistration.h"

#include <vector>

class QLabel;
class QWidget;

// The configure operation of a family for a row of the all-devices page:
// finds the device in the family page's foundDevices, taking the first
// record that matches, and runs that family's settings dialog with it
// modally. A family whose page is missing, or whose foundDevices holds no
// matching record, opens nothing. Every change the dialog sends is verified
// by the family's page, which hears the device's answers, and its outcome
// shown on `changeStatus`, the all-devices page's own status line. Called
// with no lock held. True when a settings dialog ran for the device.
using FamilyConfigureFunction = bool (*)(const AllDeviceItem &device, QWidget *owner,
                                         QLabel *changeStatus);

// What the all-devices refresh does with the entry's list page.
enum class AllDevicesRefresh {
    kNone,      // nothing: the entry is no family (the all-devices page itself)
    kSearch,    // searches again: OnSearch, the families in ascending refreshOrder
    kAddListed, // not searched again: AddListedToAllDevices puts its devices back at once
};

struct FamilyRegistration {
    PageRegistration page;
    // The family's description: its schema, its credentials, its same-device
    // rule and its session; empty for no family.
    Family family;
    // The code of the family's items in the all-devices list; empty for no family.
    QString familyCode;
    FamilyConfigureFunction configure = nullptr;
    AllDevicesRefresh refresh = AllDevicesRefresh::kNone;
    int refreshOrder = 0;
    // Changes one device's IP, netmask and gateway for the batch address
    // dialog, as the family's settings dialog would; null for no family.
    BatchReaddressFunction readdress = nullptr;
};

using FamilyRegistrations = std::vector<FamilyRegistration>;

// The program's table, reached through a function: the all-devices entry stands in the
// table it reads, and reads it only once the pages exist.
using FamilyTable = const FamilyRegistrations &(*)();

// The main window's entries, in the table's order.
PageRegistrations NavigationPages(const FamilyRegistrations &families);

// The configure operation of the family with that code, or null for a code of no
// registered family.
FamilyConfigureFunction FamilyConfigureFor(const FamilyRegistrations &families,
                                           const QString &familyCode);

// The batch address adapter of the family with that code, or null.
BatchReaddressFunction BatchReaddressFor(const FamilyRegistrations &families,
                                         const QString &familyCode);

// The navigation indices of the entries whose refresh is `refresh`; those searched in
// ascending refreshOrder, the others in navigation order.
std::vector<int> RefreshedEntries(const FamilyRegistrations &families, AllDevicesRefresh refresh);
