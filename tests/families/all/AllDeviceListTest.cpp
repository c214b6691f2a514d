/*
 * Feeds device reports to an AllDeviceList and checks which ones it takes as new. Add gets the
 * item, the matching rule of the reporting family and, for some rules, an address or key to match
 * by; it returns true when the item was stored and false when a stored item already stands for
 * that device. Snapshot, Find, Count and the conflict queries then show what the accepted reports
 * left behind, until Empty resets the list. The last parts cover two threads sharing one list, a
 * comparison with a plain linear search, and a published list outliving its publisher.
 */
#include "AllDeviceList.h"
#include "MainAllDevices.h"
#include "SameDeviceRules.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <random>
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

// The MACs differ only in their separator, and kMpeg4 wants the same MAC text as well as the same
// address, so the second report is new. The order matters: a kSmart report coming second would be
// refused, because that rule is content with an equal IP.
TEST(AllDeviceList, SmartAndMpeg4ReportsOfOneDeviceGiveTwoItems)
{
    AllDeviceList list;
    EXPECT_TRUE(
        list.Add(Item(u"00:11", u"192.168.1.20", 80, FamilyCode::kSmart), same_device::kSmart));
    EXPECT_TRUE(list.Add(Item(u"00-11", u"192.168.1.20", 80, FamilyCode::kMpeg4),
                         same_device::kMpeg4, {u"192.168.1.20:80"_qs, {}}));
    const auto rows = list.Snapshot();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].familyCode, FamilyCode::kSmart);
    EXPECT_EQ(rows[1].familyCode, FamilyCode::kMpeg4);
}

TEST(AllDeviceList, SmartMatchesOnMacOrIpAcrossFamilies)
{
    AllDeviceList list;
    ASSERT_TRUE(list.Add(Item(u"AA", u"192.168.1.20", 80, FamilyCode::kMpeg4), same_device::kMpeg4,
                         {u"192.168.1.20:80"_qs, {}}));
    ASSERT_TRUE(
        list.Add(Item(u"BB", u"192.168.1.30", 80, FamilyCode::kSmart), same_device::kSmart));
    EXPECT_FALSE(
        list.Add(Item(u"BB", u"192.168.1.31", 80, FamilyCode::kSmart), same_device::kSmart));
    EXPECT_FALSE(
        list.Add(Item(u"CC", u"192.168.1.20", 80, FamilyCode::kSmart), same_device::kSmart));
    EXPECT_TRUE(
        list.Add(Item(u"cc", u"192.168.1.40", 80, FamilyCode::kSmart), same_device::kSmart));
    EXPECT_EQ(list.Count(), 3);
}

TEST(AllDeviceList, Mpeg4MatchesMacAndFormattedAddress)
{
    AllDeviceList list;
    ASSERT_TRUE(list.Add(Item(u"AA", u"192.168.1.20", 80, FamilyCode::kMpeg4), same_device::kMpeg4,
                         {u"192.168.1.20:80"_qs, {}}));
    EXPECT_FALSE(list.Add(Item(u"AA", u"192.168.1.20", 80, FamilyCode::kMpeg4), same_device::kMpeg4,
                          {u"192.168.1.20:80"_qs, {}}));
    // "080" is not how the stored item formats its port, so it is a new device.
    EXPECT_TRUE(list.Add(Item(u"AA", u"192.168.1.20", 80, FamilyCode::kMpeg4), same_device::kMpeg4,
                         {u"192.168.1.20:080"_qs, {}}));
    // The address matches a stored item but the MAC does not, and this rule needs both.
    EXPECT_TRUE(list.Add(Item(u"AB", u"192.168.1.20", 80, FamilyCode::kMpeg4), same_device::kMpeg4,
                         {u"192.168.1.20:80"_qs, {}}));
    EXPECT_EQ(list.Count(), 3);
}

// A family keyed on its own names (ONVIF's endpoint addresses): the same
// device by a MAC any family reported, or by its key within its family only.
TEST(AllDeviceList, KeyedFamilyMatchesOnMacOrItsOwnKey)
{
    const QString keyed = u"20"_qs;
    AllDeviceList list;
    ASSERT_TRUE(list.Add(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh), same_device::kDh));
    // The MAC alone decides here: H1 was stored by another family, while the IP and the key are
    // both new.
    EXPECT_FALSE(
        list.Add(Item(u"H1", u"10.0.1.9", 80, keyed), same_device::kOnvif, {{}, u"urn:uuid:a"_qs}));
    EXPECT_TRUE(
        list.Add(Item(u"K1", u"10.0.1.2", 80, keyed), same_device::kOnvif, {{}, u"urn:uuid:b"_qs}));
    // K1 already holds this key in family 20, which is enough to refuse although the MAC and IP
    // are new.
    EXPECT_FALSE(
        list.Add(Item(u"K2", u"10.0.1.3", 80, keyed), same_device::kOnvif, {{}, u"urn:uuid:b"_qs}));
    // A camera not yet read has no MAC: only its key counts.
    EXPECT_TRUE(
        list.Add(Item(u"", u"10.0.1.4", 80, keyed), same_device::kOnvif, {{}, u"urn:uuid:c"_qs}));
    // Same IP and same empty MAC as the item before, yet a new device. If empty MACs matched each
    // other, cameras not yet read would collapse into one row.
    EXPECT_TRUE(
        list.Add(Item(u"", u"10.0.1.4", 80, keyed), same_device::kOnvif, {{}, u"urn:uuid:d"_qs}));
    // Another family's key space is its own.
    EXPECT_TRUE(list.Add(Item(u"K9", u"10.0.1.5", 80, u"21"_qs), same_device::kOnvif,
                         {{}, u"urn:uuid:b"_qs}));
    // H1, K1, the two items without a MAC, and K9.
    EXPECT_EQ(list.Count(), 5);
    // Emptying has to forget the keys along with the items, or the repeated urn:uuid:b below would
    // be refused.
    list.Empty();
    EXPECT_TRUE(
        list.Add(Item(u"K1", u"10.0.1.2", 80, keyed), same_device::kOnvif, {{}, u"urn:uuid:b"_qs}));
}

TEST(AllDeviceList, DedicatedNeedsMacAndIpDhOnlyMac)
{
    AllDeviceList list;
    ASSERT_TRUE(
        list.Add(Item(u"D1", u"10.0.0.5", 80, FamilyCode::kDedicated), same_device::kDedicated));
    // Only the port differs, and the port plays no part in this rule.
    EXPECT_FALSE(
        list.Add(Item(u"D1", u"10.0.0.5", 81, FamilyCode::kDedicated), same_device::kDedicated));
    EXPECT_TRUE(
        list.Add(Item(u"D1", u"10.0.0.6", 80, FamilyCode::kDedicated), same_device::kDedicated));

    ASSERT_TRUE(list.Add(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh), same_device::kDh));
    EXPECT_FALSE(list.Add(Item(u"H1", u"10.0.1.2", 80, FamilyCode::kDh), same_device::kDh));
    const auto found = list.Find(u"H1"_qs, u"10.0.1.1"_qs);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->familyCode, FamilyCode::kDh);
    // The refused report did not move H1 to its new IP, and Find wants the MAC and the IP to match
    // together.
    EXPECT_FALSE(list.Find(u"H1"_qs, u"10.0.1.2"_qs));
}

TEST(AllDeviceList, EmptyRemovesEverything)
{
    AllDeviceList list;
    list.Add(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh), same_device::kDh);
    list.Empty();
    EXPECT_EQ(list.Count(), 0);
    // An identical report is accepted again only if the lookup data was cleared too, not just the
    // stored rows.
    EXPECT_TRUE(list.Add(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh), same_device::kDh));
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
            // Cycles through 97 MACs, so most adds are refusals and the others insert; both paths
            // run against the other thread.
            const QString mac = QString::number(i % 97);
            AllDeviceItem item = Item(u"", u"10.0.2.1", 80, FamilyCode::kDh);
            item.mac = mac;
            list.Add(item, same_device::kDh);
        }
        done = true;
    });
    int rounds = 0;
    // The second bound ends the loop after 20,000 rounds even if the adding thread is slow to
    // finish.
    while (!done && rounds < kRounds * 10) {
        list.Add(Item(u"S", u"10.0.3.1", 80, FamilyCode::kSmart), same_device::kSmart);
        const auto rows = list.Snapshot();
        // At most the 97 DH MACs plus the one Smart device S.
        EXPECT_LE(rows.size(), 98u);
        if (++rounds % 50 == 0)
            list.Empty();
    }
    // The thread uses list and done by reference, so it must end before they go out of scope and
    // before the final count.
    dh.join();
    // Only an upper bound holds, since the last emptying falls at an unpredictable point among the
    // adds.
    EXPECT_LE(list.Count(), 98);
}

// The list's hashed indexes against the families' tests written out as walks
// over every stored item: the same verdict for every add, at 4 x 1,024 reports
// drawn from small pools of MACs, IPs and ports so that every rule meets
// collisions within and across families, with an emptying halfway.
struct Reference {
    std::vector<AllDeviceItem> items;
    template <typename Same> bool Add(const AllDeviceItem &item, Same same)
    {
        // The predicate sees one stored item at a time and carries the new report in its capture.
        // The first match refuses the report and leaves items unchanged, so items stays in order
        // of acceptance.
        for (const AllDeviceItem &stored : items) {
            if (same(stored))
                return false;
        }
        items.push_back(item);
        return true;
    }
};

TEST(AllDeviceList, HashedTestsGiveTheVerdictsOfAWalkOverEveryItem)
{
    constexpr int kReports = 4 * 1024;
    constexpr int kPool = 300;
    AllDeviceList list;
    Reference reference;
    // The fixed seed repeats the same reports in each run, so a failing report number can be
    // reproduced.
    std::mt19937 random(7);
    const auto pick = [&](int pool) { return int(random() % unsigned(pool)); };
    for (int i = 0; i < kReports; ++i) {
        if (i == kReports / 2) {
            list.Empty();
            reference.items.clear();
        }
        AllDeviceItem item = Item(u"", u"", 80 + pick(2), FamilyCode::kSmart);
        item.mac = u"00:00:%1"_qs.arg(pick(kPool));
        item.ip = u"10.0.%1.%2"_qs.arg(pick(2)).arg(pick(kPool / 2));
        // The port here is drawn apart from item.httpPort, so the two often disagree. The kMpeg4
        // verdict must follow this text: a stored item with port 81 does not match an address
        // ending in :80, even with equal MAC and IP.
        const QString address = item.ip + u':' + QString::number(80 + pick(2));
        bool added = false;
        bool expected = false;
        switch (i % 4) {
        case 0:
            item.familyCode = FamilyCode::kMpeg4;
            added = list.Add(item, same_device::kMpeg4, {address, {}});
            expected = reference.Add(item, [&](const AllDeviceItem &s) {
                return s.mac == item.mac && s.ip + u':' + QString::number(s.httpPort) == address;
            });
            break;
        case 1:
            added = list.Add(item, same_device::kSmart);
            expected = reference.Add(
                item, [&](const AllDeviceItem &s) { return s.mac == item.mac || s.ip == item.ip; });
            break;
        case 2:
            item.familyCode = FamilyCode::kDedicated;
            added = list.Add(item, same_device::kDedicated);
            expected = reference.Add(
                item, [&](const AllDeviceItem &s) { return s.mac == item.mac && s.ip == item.ip; });
            break;
        default:
            item.familyCode = FamilyCode::kDh;
            added = list.Add(item, same_device::kDh);
            expected =
                reference.Add(item, [&](const AllDeviceItem &s) { return s.mac == item.mac; });
            break;
        }
        // Stops at the first difference, because from there on the two lists hold different items
        // and later verdicts mean nothing.
        ASSERT_EQ(added, expected) << "report " << i;
    }
    EXPECT_EQ(list.Snapshot(), reference.items);
    // Several items can share a MAC and IP: after a DH item on port 80, a kMpeg4 report of the
    // same pair with an address ending in :81 is stored as well. Find must then return the
    // earliest one.
    for (const AllDeviceItem &stored : reference.items) {
        const auto first = std::find_if(
            reference.items.begin(), reference.items.end(),
            [&](const AllDeviceItem &s) { return s.mac == stored.mac && s.ip == stored.ip; });
        EXPECT_EQ(list.Find(stored.mac, stored.ip), *first);
    }
}

} // namespace

namespace
{

TEST(MainAllDevices, FeederKeepsThePublishedListAliveForItsAdd)
{
    // The published list is shared by the whole test program, so a test that publishes one has to
    // withdraw it again.
    EXPECT_EQ(MainAllDevices(), nullptr);
    auto list = std::make_shared<AllDeviceList>();
    PublishMainAllDevices(list);
    const auto feeder = MainAllDevices();
    ASSERT_EQ(feeder, list);

    // The page goes away while the feeder still adds.
    PublishMainAllDevices({});
    // From here feeder is the owner that keeps the list alive; a raw pointer would dangle in the
    // Add below.
    list.reset();
    EXPECT_EQ(MainAllDevices(), nullptr);
    EXPECT_TRUE(feeder->Add(Item(u"H1", u"10.0.1.1", 80, FamilyCode::kDh), same_device::kDh));
}

} // namespace

TEST(AllDeviceList, AnIpHeldByTwoMacsIsOneConflictUntilTheListIsEmptied)
{
    AllDeviceList list;
    // The DH rule looks at the MAC only, so three MACs can be stored on one IP.
    list.Add(Item(u"00:44:66:00:00:01", u"10.1.1.5", 80, FamilyCode::kDh), same_device::kDh);
    list.Add(Item(u"00:44:66:00:00:02", u"10.1.1.5", 80, FamilyCode::kDh), same_device::kDh);
    list.Add(Item(u"00:44:66:00:00:03", u"10.1.1.5", 80, FamilyCode::kDh), same_device::kDh);
    list.Add(Item(u"00:44:66:00:00:04", u"10.1.1.6", 80, FamilyCode::kDh), same_device::kDh);
    // The same device as the first, reported by another family in its own spelling.
    list.Add(Item(u"00-44-66-00-00-04", u"10.1.1.6", 80, FamilyCode::kMpeg4), same_device::kMpeg4,
             {u"10.1.1.6:80"_qs, {}});
    EXPECT_EQ(list.ConflictCount(), 1);
    EXPECT_TRUE(list.IsConflicting(u"10.1.1.5"_qs));
    EXPECT_FALSE(list.IsConflicting(u"10.1.1.6"_qs));
    EXPECT_FALSE(list.IsConflicting(u"10.1.1.7"_qs));

    // The asking device is recognised as the holder in either spelling, so it does not conflict
    // with itself.
    EXPECT_FALSE(list.OtherHolder(u"10.1.1.6"_qs, u"00-44-66-00-00-04"_qs));
    // A MAC not in the list gets the stored holder back, here in the spelling that was reported
    // first.
    const auto other = list.OtherHolder(u"10.1.1.6"_qs, u"00:44:66:00:00:09"_qs);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->mac, u"00:44:66:00:00:04"_qs);
    EXPECT_EQ(list.HeldIps(), (QSet<QString>{u"10.1.1.5"_qs, u"10.1.1.6"_qs}));

    list.Empty();
    EXPECT_EQ(list.ConflictCount(), 0);
    EXPECT_FALSE(list.IsConflicting(u"10.1.1.5"_qs));
}
