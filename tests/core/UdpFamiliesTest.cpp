// The descriptions of the four UDP families: the names portico-scan uses, the
// family codes of the merged list, the page's columns first, and the merged
// list's same-device rule as a key.
#include "AllDeviceItem.h"
#include "DhFamily.h"
#include "FuhoFamily.h"
#include "HxwsFamily.h"
#include "ImagiaFamily.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

struct FamilyCase {
    const char *name;
    Family (*family)();
    QString stem;
    QString familyCode;
    std::size_t shownColumns;
    std::size_t credentials;
    // Two addresses at which one MAC counts as one device, and one (or none)
    // at which it counts as another.
    QStringList sameIpPorts;
    QString otherIpPort;
};

void PrintTo(const FamilyCase &row, std::ostream *out)
{
    *out << row.name;
}

DeviceRecord Record(const QString &ipPort, const QString &mac = u"00:11:22:33:44:55"_s)
{
    const std::optional<HostAndPort> address = ParseHostAndPort(ipPort);
    DeviceRecord record;
    record.Set(RecordKey::kMac, mac);
    record.Set(RecordKey::kIp, address->ip);
    record.SetNumber(RecordKey::kHttpPort, address->port);
    return record;
}

class UdpFamiliesTest : public testing::TestWithParam<FamilyCase>
{
};

TEST_P(UdpFamiliesTest, DescribesTheFamilyAsItsPageAndTheMergedListDo)
{
    const FamilyCase &row = GetParam();
    const Family family = row.family();
    EXPECT_EQ(family.stem, row.stem);
    EXPECT_EQ(family.familyCode, row.familyCode);
    EXPECT_EQ(family.credentials.size(), row.credentials);
    std::size_t shown = 0;
    while (shown < family.columns.size() && !family.columns[shown].heading.isEmpty())
        ++shown;
    EXPECT_EQ(shown, row.shownColumns);
    for (std::size_t column = shown; column < family.columns.size(); ++column)
        EXPECT_TRUE(family.columns[column].heading.isEmpty()) << column;
    ASSERT_NE(family.Column(RecordKey::kIp), nullptr);
    EXPECT_EQ(family.Column(RecordKey::kIp)->sort, ColumnSort::kIpv4);

    const QString key = family.sameDeviceKey(Record(row.sameIpPorts[0]));
    EXPECT_EQ(family.sameDeviceKey(Record(row.sameIpPorts[1])), key);
    EXPECT_NE(family.sameDeviceKey(Record(row.sameIpPorts[0], u"00:11:22:33:44:56"_s)), key);
    if (!row.otherIpPort.isEmpty()) {
        EXPECT_NE(family.sameDeviceKey(Record(row.otherIpPort)), key);
    }
}

// Smart and DH: the MAC alone; dedicated: MAC and IP; MPEG4: MAC and "ip:port".
INSTANTIATE_TEST_SUITE_P(UdpFamilies, UdpFamiliesTest,
                         testing::Values(FamilyCase{"smart",
                                                    &FuhoFamily,
                                                    u"smart"_s,
                                                    FamilyCode::kSmart,
                                                    9,
                                                    1,
                                                    {u"10.0.0.1:80"_s, u"10.0.0.2:81"_s},
                                                    {}},
                                         FamilyCase{"mpeg4",
                                                    &ImagiaFamily,
                                                    u"mpeg4"_s,
                                                    FamilyCode::kMpeg4,
                                                    6,
                                                    0,
                                                    {u"10.0.0.1:80"_s, u"10.0.0.1:80"_s},
                                                    u"10.0.0.1:81"_s},
                                         FamilyCase{"dedicated",
                                                    &HxwsFamily,
                                                    u"dedicated"_s,
                                                    FamilyCode::kDedicated,
                                                    6,
                                                    1,
                                                    {u"10.0.0.1:80"_s, u"10.0.0.1:81"_s},
                                                    u"10.0.0.2:80"_s},
                                         FamilyCase{"dh",
                                                    &DhFamily,
                                                    u"dh"_s,
                                                    FamilyCode::kDh,
                                                    6,
                                                    2,
                                                    {u"10.0.0.1:80"_s, u"10.0.0.2:81"_s},
                                                    {}}),
                         [](const testing::TestParamInfo<FamilyCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
