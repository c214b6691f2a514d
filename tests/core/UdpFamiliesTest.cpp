// The descriptions of the four UDP families: the names portico-scan uses, the
// family codes of the merged list, the page's columns first, and the merged
// list's same-device rule.
#include "AllDeviceItem.h"
#include "AllDevicesFeed.h"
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
    SameDeviceRule sameDevice;
    QString sameDeviceAddress;
};

void PrintTo(const FamilyCase &row, std::ostream *out)
{
    *out << row.name;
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
    const std::vector<SchemaColumn> shown = family.ListColumns();
    ASSERT_EQ(shown.size(), row.shownColumns);
    for (std::size_t column = 0; column < shown.size(); ++column) {
        EXPECT_EQ(shown[column].listColumn, int(column));
        EXPECT_FALSE(shown[column].heading.isEmpty()) << column;
    }
    for (const SchemaColumn &column : family.columns) {
        if (column.listColumn < 0) {
            EXPECT_TRUE(column.heading.isEmpty()) << column.key.toStdString();
        }
    }
    ASSERT_NE(family.Column(RecordKey::kIp), nullptr);
    EXPECT_EQ(family.Column(RecordKey::kIp)->sort, ColumnSort::kIpv4);

    EXPECT_EQ(family.sameDevice, row.sameDevice);
    EXPECT_EQ(family.sameDeviceAddress, row.sameDeviceAddress);
    if (!row.sameDeviceAddress.isEmpty()) {
        EXPECT_NE(family.Column(row.sameDeviceAddress), nullptr);
    }
}

// Smart: the MAC or the IP; DH: the MAC alone; dedicated: MAC and IP; MPEG4:
// MAC and the address text of its answer.
INSTANTIATE_TEST_SUITE_P(
    UdpFamilies, UdpFamiliesTest,
    testing::Values(
        FamilyCase{"smart",
                   &FuhoFamily,
                   u"smart"_s,
                   FamilyCode::kSmart,
                   9,
                   1,
                   {SameDeviceTest::kMac, SameDeviceTest::kIp},
                   {}},
        FamilyCase{"mpeg4",
                   &ImagiaFamily,
                   u"mpeg4"_s,
                   FamilyCode::kMpeg4,
                   6,
                   0,
                   {SameDeviceTest::kMacAndAddress},
                   u"address"_s},
        FamilyCase{"dedicated",
                   &HxwsFamily,
                   u"dedicated"_s,
                   FamilyCode::kDedicated,
                   6,
                   1,
                   {SameDeviceTest::kMacAndIp},
                   {}},
        FamilyCase{"dh", &DhFamily, u"dh"_s, FamilyCode::kDh, 6, 2, {SameDeviceTest::kMac}, {}}),
    [](const testing::TestParamInfo<FamilyCase> &info) { return std::string(info.param.name); });

// The merged list's item reads the record's values, its port as a number or
// as the text a dedicated device sends.
TEST(AllDevicesFeed, TheItemOfARecordReadsItsValues)
{
    DeviceRecord record;
    record.familyCode = FamilyCode::kDedicated;
    record.Set(RecordKey::kName, u"gate"_s);
    record.Set(RecordKey::kIp, u"10.0.0.5"_s);
    record.Set(RecordKey::kHttpPort, u"8080"_s);
    record.Set(RecordKey::kMac, u"00:11:22:33:44:55"_s);
    record.Set(RecordKey::kNetmask, u"255.255.255.0"_s);
    record.Set(RecordKey::kGateway, u"10.0.0.1"_s);
    EXPECT_EQ(AllDeviceItemOf(record),
              (AllDeviceItem{u"gate"_s, u"00:11:22:33:44:55"_s, u"10.0.0.5"_s, u"255.255.255.0"_s,
                             u"10.0.0.1"_s, 8080, FamilyCode::kDedicated}));
    record.SetNumber(RecordKey::kHttpPort, 81);
    EXPECT_EQ(AllDeviceItemOf(record).httpPort, 81);
    EXPECT_EQ(AllDeviceItemOf(DeviceRecord{}), AllDeviceItem{});
}

} // namespace
