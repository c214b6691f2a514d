// The schemas of the smart, mpeg4, dedicated and dh families as the scan
// prints them, without sessions: the output and option tests read these
// rather than the program's registry, so that they keep asserting the same
// bytes whatever families the registry lists.
#pragma once

#include "Family.h"

namespace four_families
{

inline const QString kSmartCode = QStringLiteral("11");
inline const QString kMpeg4Code = QStringLiteral("00");
inline const QString kDedicatedCode = QStringLiteral("10");
inline const QString kDhCode = QStringLiteral("12");

inline SchemaColumn Text(const QString &key)
{
    return {key, {}, 0, ColumnSort::kText, false};
}

inline SchemaColumn Number(const QString &key)
{
    return {key, {}, 0, ColumnSort::kNumber, true};
}

inline Family Described(const QString &stem, const QString &code, std::vector<SchemaColumn> columns)
{
    Family family;
    family.stem = stem;
    family.familyCode = code;
    family.columns = std::move(columns);
    return family;
}

inline const Families &Table()
{
    using namespace Qt::StringLiterals;
    static const Families families{
        Described(u"smart"_s, kSmartCode,
                  {Text(u"name"_s), Text(u"ip"_s), Number(u"httpPort"_s), Text(u"mac"_s),
                   Text(u"netmask"_s), Text(u"gateway"_s), Number(u"rtspPort"_s), Text(u"dns1"_s),
                   Text(u"dns2"_s), Text(u"typeTag"_s), Number(u"kind"_s), Number(u"value510"_s)}),
        Described(u"mpeg4"_s, kMpeg4Code,
                  {Text(u"name"_s), Text(u"ip"_s), Number(u"httpPort"_s), Text(u"mac"_s),
                   Text(u"netmask"_s), Text(u"gateway"_s), Text(u"address"_s)}),
        Described(u"dedicated"_s, kDedicatedCode,
                  {Text(u"name"_s), Text(u"ip"_s), Text(u"httpPort"_s), Text(u"mac"_s),
                   Text(u"netmask"_s), Text(u"gateway"_s), Text(u"deviceKey"_s)}),
        Described(u"dh"_s, kDhCode,
                  {Text(u"name"_s), Text(u"ip"_s), Number(u"httpPort"_s), Text(u"mac"_s),
                   Text(u"netmask"_s), Text(u"gateway"_s)}),
    };
    return families;
}

} // namespace four_families
