// The warning of every settings dialog that assigns an IP: when a device
// other than the one being configured (another MAC) holds the new IP in the
// merged list of the running program, the user is asked whether to go on.
// Window thread only.
#pragma once

#include <QString>

class QWidget;

// True when nothing else holds `ip` or the user chose to go on; false when
// the user declined, and the dialog then sends nothing.
bool ConfirmAddressInUse(QWidget *owner, const QString &ip, const QString &ownMac);
