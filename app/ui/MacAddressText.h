// The check that the settings dialogs make of a MAC address typed by the
// user: six pairs of hexadecimal digits, each pair but the last followed by
// one of the separators the family's devices accept.
#pragma once

#include <QString>
#include <QStringView>

enum class MacFault { kNone, kLength, kCharacter };

MacFault CheckMacText(const QString &mac, QStringView separators);
