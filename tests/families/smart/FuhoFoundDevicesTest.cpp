// The smart page's models: the found devices, one per pair of MAC and IP in
// the order first seen, and the rows' record of what the last listing of the
// library's table showed.
#include "FuhoFoundDevices.h"
#include "FuhoTableRows.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

LumoDeviceRecord Record(const char *mac, const char *ip, const char *name = "cam")
{
    LumoDeviceRecord record{};
    record.size = NEXO_RECORD_SIZE;
    record.inUse = 1;
    std::snprintf(record.mac, sizeof record.mac, "%s", mac);
    std::snprintf(record.ip, sizeof record.ip, "%s", ip);
    std::snprintf(record.name, sizeof record.name, "%s", name);
    return record;
}

TEST(FuhoFoundDevices, OneEntryPerPairOfMacAndIp)
{
    FuhoFoundDevices found;
    EXPECT_TRUE(found.Remember(Record("00:11", "10.0.0.1")));
    EXPECT_FALSE(found.Remember(Record("00:11", "10.0.0.1", "renamed")));
    // A device that answers with a new address keeps its old entry too.
    EXPECT_TRUE(found.Remember(Record("00:11", "10.0.0.2")));
    EXPECT_TRUE(found.Remember(Record("00:12", "10.0.0.1")));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_STREQ(found[0].name, "cam");
    EXPECT_EQ(found.Find(u"00:11"_s, u"10.0.0.2"_s), &found[1]);
    EXPECT_EQ(found.Find(u"00:12"_s, u"10.0.0.2"_s), nullptr);
    found.Clear();
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(found.Find(u"00:11"_s, u"10.0.0.1"_s), nullptr);
}

TEST(FuhoFoundDevices, AThousandDevicesListedAgainAndAgainAreEachStoredOnce)
{
    constexpr int kDevices = 1024;
    constexpr int kListings = 3;
    FuhoFoundDevices found;
    char mac[20];
    char ip[20];
    for (int listing = 0; listing < kListings; ++listing) {
        for (int i = 0; i < kDevices; ++i) {
            std::snprintf(mac, sizeof mac, "00:11:22:00:%02X:%02X", i / 256, i % 256);
            std::snprintf(ip, sizeof ip, "10.78.%d.%d", i / 256, i % 256);
            EXPECT_EQ(found.Remember(Record(mac, ip)), listing == 0);
        }
    }
    ASSERT_EQ(found.size(), std::size_t(kDevices));
    EXPECT_EQ(found.Find(u"00:11:22:00:03:FF"_s, u"10.78.3.255"_s), &found[kDevices - 1]);
}

// Each walk of the table names the record of every row in turn.
TEST(FuhoTableRows, TellsWhichRowsAWalkAddsChangesOrLeaves)
{
    using Change = FuhoTableRows::Change;
    const LumoDeviceRecord a = Record("00:01", "10.0.0.1");
    const LumoDeviceRecord b = Record("00:02", "10.0.0.2");
    const LumoDeviceRecord bMoved = Record("00:02", "10.0.0.9");
    FuhoTableRows rows;

    EXPECT_EQ(rows.Show(0, a), Change::kAdded);
    rows.EndWalk(1);
    EXPECT_EQ(rows.Show(0, a), Change::kUnchanged);
    EXPECT_EQ(rows.Show(1, b), Change::kAdded);
    rows.EndWalk(2);
    EXPECT_EQ(rows.Show(0, a), Change::kUnchanged);
    EXPECT_EQ(rows.Show(1, bMoved), Change::kChanged);
    rows.EndWalk(2);
    // A walk that lists fewer rows ends the others.
    EXPECT_EQ(rows.Show(0, bMoved), Change::kChanged);
    rows.EndWalk(1);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.Show(1, a), Change::kAdded);
    rows.Clear();
    EXPECT_EQ(rows.Show(0, bMoved), Change::kAdded);
}

} // namespace
