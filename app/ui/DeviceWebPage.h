// Opening a device's web page from a list row, as every list page does on a
// double click: "http://" + the row's IP + ":" + its HTTP port (and a "/"
// where the page asks for one), through the checked browser launch.
#pragma once

class CPlainListCtrl;
class QString;
class QWidget;

enum class TrailingSlash { kNo, kYes };

// Opens the page of the first selected row; does nothing without one. When no
// browser can be started, says so in a message box owned by the list's page
// (caption "提示", information) that shows the address, and puts the address
// on the clipboard so that it can be pasted into a browser by hand. An address
// the check refuses is shown as such and not copied. Window thread.
void OpenSelectedDevicePage(const CPlainListCtrl &list, int ipColumn, int portColumn,
                            TrailingSlash slash = TrailingSlash::kNo);

// Opens the page of the device at `ip` and `port` (texts as the device
// reported them), saying so in a message box owned by `owner` as above when
// no browser can be started. Window thread.
void OpenDeviceWebPage(QWidget *owner, const QString &ip, const QString &port,
                       TrailingSlash slash = TrailingSlash::kNo);
