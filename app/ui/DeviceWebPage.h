// Opening a device's web page from a list row, as every list page does on a
// double click: "http://" + the row's IP + ":" + its HTTP port (and a "/"
// where the page asks for one), through the checked browser launch.
#pragma once

class CPlainListCtrl;

enum class TrailingSlash { kNo, kYes };

// Opens the page of the first selected row; does nothing without one.
void OpenSelectedDevicePage(const CPlainListCtrl &list, int ipColumn, int portColumn,
                            TrailingSlash slash = TrailingSlash::kNo);
