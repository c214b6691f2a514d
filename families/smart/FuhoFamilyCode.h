// The code of the smart family's items in the all-devices list, and the keys
// of the values only this family reports.
#pragma once

#include <QString>

inline const QString kFuhoFamilyCode = QStringLiteral("11");

namespace FuhoKey
{
inline const QString kTypeTag = QStringLiteral("typeTag");
inline const QString kKind = QStringLiteral("kind");
inline const QString kValue510 = QStringLiteral("value510");
} // namespace FuhoKey
