#include "AllDeviceList.h"
#include "MainAllDevices.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace
{

AllDeviceItem Item(const char16_t *mac, const char16_t *ip, int port, const QString &family)
{
    AllDeviceItem item;
    item.name = u"cam"_qs;
    item.mac = QString::fromUtf16(mac);
    item.ip = QString::fromUtf16(ip);
    item.netmask = u"255.255.255.0"_qs;
    item.gateway = u"192.168.1.1"_qs;
    item.httpPort = port;
    item.familyCode = family;
    return item;
}

TEST(AllDeviceList, SmartAndMpeg4ReportsOfOneDeviceGiveTwoItems)
{
    AllDeviceList list;
    EXPECT_TRUE(list.AddSmart(Item(u"00:11", u"192.168.1.20", 80, FamilyCode::kSmart)));
    EXPECT_TRUE(list.AddMpeg4(Item(u"00-11", u"192.168.1.20", 80, FamilyCode::kMpeg4),
                              u"192.168.1.20:80"_qs));
    const auto rows = list.Snapshot();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].familyCode, FamilyCode::kSmart);
    EXPECT_EQ(rows[1].familyCode, FamilyCode::kMpeg4);
}

TEST(AllDeviceList, SmartMatchesOnMacOrIpAcrossFamilies)
{
    AllDeviceList list;
    ASSERT_TRUE(
        list.AddMpeg4(Item(u"AA", u"192.168.1.20", 80, FamilyCode::kMpeg4), u"192.168.1.20:80"_qs));
    ASSERT_TRUE(list.AddSmart(Item(u"BB", u"192.168.1.30", 80, FamilyCode::kSmart)));
    EXPECT_FALSE(list.AddSmart(Item(u"BB", u"192.168.1.31", 80, FamilyCode::kSmart)));
    EXPECT_FALSE(list.AddSmart(Item(u"CC", u"192.168.1.20", 80, FamilyCode::kSmart)));
    EXPECT_TRUE(list.AddSmart(Item(u"cc", u"192.168.1.40", 80, FamilyCode::kSmart)));
    EXPECT_EQ(list.Count(), 3);
}

TEST(AllDeviceList, Mpeg4MatchesMacAndFormattedAddress)
{
    AllDeviceList list;
    ASSERT_TRUE(
        list.AddMpeg4(Item(u"AA", u"192.168.1.20", 80, FamilyCode::kMpeg4), u"192.168.1.20:80"_qs));
    EXPECT_FALSE(
        list.AddMpeg4(Item(u"AA", u"192.168.1.20", 80, FamilyCode::kMpeg4), u"192.168.1.20:80"_qs));
    // "080" is not how the stored item formats its port, so it is a new device.
    EXPECT_TRUE(list.AddMpeg4(Item(u"AA", u"192.168.1.20", 80, FamilyCode::kMpeg4),
                              u"192.168.1.20:080"_qs));
    EXPECT_TRUE(
        list.AddMpeg4(Item(u"AB", u"192.168.1.20", 80, FamilyCode::kMpeg4), u"192.168.1.20:80"_qs));
    EXPECT_EQ(list.Count(), 3);
}

TEST(AllDeviceList, DedicatedNeedsMacAndIpDhOnlyMac)
{
    AllDeviceList list;
    ASSERT_TRUE(list.AddDedicated(Item(u"D1", u"10.0.0.5", 80, FamilyCode::kDedicated)));
    EXPECT_FALSE(list.AddDedicated(Item(u"D1", u"10.0.0.5", 81, FamilyCode::kDedicated)));
    EXPECT_TRUE(list.AddDedicated(Item(u"D1", u"10.0.0.6", 80, FamilyCode::kDedicated)));

    ASSERT_TRUE(list.AddDh(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh)));
    EXPECT_FALSE(list.AddDh(Item(u"H1", u"10.0.1.2", 80, FamilyCode::kDh)));
    const auto found = list.Find(u"H1"_qs, u"10.0.1.1"_qs);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->familyCode, FamilyCode::kDh);
    EXPECT_FALSE(list.Find(u"H1"_qs, u"10.0.1.2"_qs));
}

TEST(AllDeviceList, EmptyRemovesEverything)
{
    AllDeviceList list;
    list.AddDh(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh));
    list.Empty();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.AddDh(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh)));
}

// The DH family adds from the SDK's callback thread while the window thread
// adds, snapshots and empties. Built with ThreadSanitizer in the suite, this
// reports any access outside the lock.
TEST(AllDeviceList, DhAddsRaceWithWindowThreadWork)
{
    AllDeviceList list;
    constexpr int kRounds = 2000;
    std::atomic<bool> done{false};
    std::thread dh([&] {
        for (int i = 0; i < kRounds; ++i) {
            const QString mac = QString::number(i % 97);
            AllDeviceItem item = Item(u"", u"10.0.2.1", 80, FamilyCode::kDh);
            item.mac = mac;
            list.AddDh(item);
        }
        done = true;
    });
    int rounds = 0;
    while (!done && rounds < kRounds * 10) {
        list.AddSmart(Item(u"S", u"10.0.3.1", 80, FamilyCode::kSmart));
        const auto rows = list.Snapshot();
        EXPECT_LE(rows.size(), 98u);
        if (++rounds % 50 == 0)
            list.Empty();
    }
    dh.join();
    EXPECT_LE(list.Count(), 98);
}

} // namespace

namespace
{

TEST(MainAllDevices, FeederKeepsThePublishedListAliveForItsAdd)
{
    EXPECT_EQ(MainAllDevices(), nullptr);
    auto list = std::make_shared<AllDeviceList>();
    PublishMainAllDevices(list);
    const auto feeder = MainAllDevices();
    ASSERT_EQ(feeder, list);

    // The page goes away while the feeder still adds.
    PublishMainAllDevices({});
    list.reset();
    EXPECT_EQ(MainAllDevices(), nullptr);
    EXPECT_TRUE(feeder->AddDh(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh)));
}

} // namespace
