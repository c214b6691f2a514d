// The code of the dedicated family's items in the all-devices list, and the
// key of the value only this family reports.
#pragma once

#include <QString>

inline const QString kHxwsFamilyCode = QStringLiteral("10");

namespace HxwsKey
{
inline const QString kDeviceKey = QStringLiteral("deviceKey");
} // namespace HxwsKey
