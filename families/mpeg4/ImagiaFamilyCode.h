// The code of the MPEG4 family's items in the all-devices list, and the key
// of the value only this family reports.
#pragma once

#include <QString>

inline const QString kImagiaFamilyCode = QStringLiteral("00");

namespace ImagiaKey
{
// The "ip:port" text the device answered with.
inline const QString kAddress = QStringLiteral("address");
} // namespace ImagiaKey
