// The code of the DH family's items in the all-devices list.
#pragma once

#include <QString>

inline const QString kDhFamilyCode = QStringLiteral("12");
