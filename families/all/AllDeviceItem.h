// One device of the merged list, as any family reported it.
#pragma once

#include <QString>

struct AllDeviceItem {
    QString name;
    QString mac;
    QString ip;
    QString netmask;
    QString gateway;
    int httpPort = 0;
    QString familyCode;

    friend bool operator==(const AllDeviceItem &, const AllDeviceItem &) = default;
};

// Which family reported a device; the all-devices page dispatches on it.
namespace FamilyCode
{
inline const QString kMpeg4 = QStringLiteral("00");
inline const QString kDedicated = QStringLiteral("10");
inline const QString kSmart = QStringLiteral("11");
inline const QString kDh = QStringLiteral("12");
} // namespace FamilyCode
