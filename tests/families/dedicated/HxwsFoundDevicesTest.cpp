// The dedicated page's store: repeats recognised by the key prefix rule, the
// rest in ip text order, and the records copied whole.
#include "HxwsFoundDevices.h"
#include "HxwsRecordBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

struct Arrival {
    std::string key;
    std::string ip;
};

struct StoreCase {
    const char *what;
    std::vector<Arrival> arrivals;
    std::vector<std::string> storedKeys; // in stored order
};

// Lists the keys in the store's iteration order, so one comparison checks both which records were
// kept and where they went.
std::vector<std::string> StoredKeys(const HxwsFoundDevices &found)
{
    std::vector<std::string> keys;
    for (const HxwsDeviceInfo &record : found)
        keys.emplace_back(HxwsFieldText(record.deviceKey));
    return keys;
}

const std::string kKey33(33, 'K'); // fills the field: no terminator

// A new key repeats a stored one when it equals the start of it, over the new key's length. "AB"
// after "ABC" matches two bytes and is dropped, while "ABC" after "AB" differs at the third byte,
// where the stored key has its terminator. The rule is not symmetric, so the arrival order in each
// case matters.
TEST(InsertDevice, RepeatsByKeyPrefixAndOrderByIpText)
{
    const StoreCase cases[] = {
        {"ABC after AB is new", {{"AB", "10.0.0.1"}, {"ABC", "10.0.0.2"}}, {"AB", "ABC"}},
        {"AB after ABC repeats", {{"ABC", "10.0.0.1"}, {"AB", "10.0.0.2"}}, {"ABC"}},
        {"the same key repeats", {{"AB", "10.0.0.1"}, {"AB", "10.0.0.9"}}, {"AB"}},
        {"first empty key stored, the next dropped",
         {{"", "10.0.0.1"}, {"", "10.0.0.2"}, {"X", "10.0.0.3"}},
         {"", "X"}},
        {"an empty key repeats any stored record", {{"X", "10.0.0.1"}, {"", "10.0.0.2"}}, {"X"}},
        {"a key without terminator is stored first", {{kKey33, "10.0.0.1"}}, {kKey33}},
        {"a key without terminator is dropped later",
         {{"A", "10.0.0.1"}, {kKey33, "10.0.0.2"}},
         {"A"}},
        {"ip text order",
         {{"a", "192.168.1.9"}, {"b", "192.168.1.10"}, {"c", "10.0.0.5"}},
         {"c", "b", "a"}},
        {"an equal ip goes after the stored ones",
         {{"a", "10.0.0.5"}, {"b", "10.0.0.4"}, {"c", "10.0.0.5"}},
         {"b", "a", "c"}},
        {"bytes compare unsigned", {{"a", "\xB0"}, {"b", "9"}, {"c", "10"}}, {"c", "b", "a"}},
    };
    for (const StoreCase &c : cases) {
        // A fresh store for each case, because the first record is accepted under looser rules
        // than the later ones.
        HxwsFoundDevices found;
        for (const Arrival &a : c.arrivals)
            found.InsertDevice(HxwsRecordBuilder().Key(a.key).Ip(a.ip));
        EXPECT_EQ(StoredKeys(found), c.storedKeys) << c.what;
    }
}

TEST(InsertDevice, EveryArrivalOrderGivesTheSameIpOrder)
{
    std::vector<std::string> ips = {"10.0.0.5", "192.168.1.10", "192.168.1.9"};
    do {
        HxwsFoundDevices found;
        // The ip is part of the key to keep the keys distinct, and none of the three is a prefix
        // of another, so no arrival order makes one a repeat.
        for (const std::string &ip : ips)
            ASSERT_TRUE(found.InsertDevice(HxwsRecordBuilder().Key("k" + ip).Ip(ip)).has_value());
        ASSERT_EQ(found.size(), 3u);
        EXPECT_EQ(HxwsFieldText(found[0].ip), "10.0.0.5");
        EXPECT_EQ(HxwsFieldText(found[1].ip), "192.168.1.10");
        EXPECT_EQ(HxwsFieldText(found[2].ip), "192.168.1.9");
    } while (std::next_permutation(ips.begin(), ips.end()));
}

TEST(InsertDevice, AnIpFillingItsFieldIsComparedNoFurther)
{
    // Equal within the field, different if a read ran on into netmask.
    HxwsRecordBuilder a, b;
    // Sixteen characters leave no room for a terminator. Equal ips keep arrival order, a then b; a
    // comparison that ran on would see "0" before "5" and put b first.
    a.Key("a").Ip(std::string(16, '1')).Set(a.record.netmask, "5");
    b.Key("b").Ip(std::string(16, '1')).Set(b.record.netmask, "0");
    HxwsFoundDevices found;
    found.InsertDevice(a);
    found.InsertDevice(b);
    EXPECT_EQ(StoredKeys(found), (std::vector<std::string>{"a", "b"}));
}

TEST(InsertDevice, ReportsDropsAndKeepsEveryByteOfAStoredRecord)
{
    HxwsDeviceInfo record = HxwsRecordBuilder().Key("HX1").Ip("10.0.0.1");
    // Non-zero patterns in fields that a copy made field by field could miss; the memcmp at the
    // end would show the loss.
    std::memset(record.unread1, 0xA5, sizeof record.unread1);
    std::memset(record.unread2, 0x5A, sizeof record.unread2);
    HxwsFoundDevices found;
    EXPECT_TRUE(found.InsertDevice(record).has_value());
    EXPECT_FALSE(found.InsertDevice(record).has_value());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::memcmp(&found[0], &record, sizeof record), 0);
}

// The rule written out as a walk over every stored record, as a reference
// for the hashed store: the same verdict, position, order and look-ups for
// 1,024 replies whose keys are often prefixes of each other and whose IPs
// repeat.
struct ReferenceStore {
    std::vector<HxwsDeviceInfo> records;

    // Returns the position the record was given, or nullopt for a repeat. An empty store skips the
    // key checks, so an empty key or one without terminator can only enter as the first record.
    std::optional<std::size_t> Insert(const HxwsDeviceInfo &r)
    {
        const std::string_view key = HxwsFieldText(r.deviceKey);
        if (!records.empty()) {
            if (key.size() > 32)
                return std::nullopt;
            for (const HxwsDeviceInfo &s : records) {
                // Comparing zero bytes yields equality, so an empty key counts as a repeat of
                // whichever record is stored first.
                if (std::memcmp(s.deviceKey, key.data(), key.size()) == 0)
                    return std::nullopt;
            }
        }
        std::size_t at = 0;
        // The <= steps past records with the same ip, which places a newcomer behind them.
        while (at < records.size() && HxwsFieldText(records[at].ip) <= HxwsFieldText(r.ip))
            ++at;
        records.insert(records.begin() + std::ptrdiff_t(at), r);
        return at;
    }
};

TEST(InsertDevice, AThousandRepliesGiveTheVerdictsAndOrderOfAWalkOverEveryRecord)
{
    constexpr int kReplies = 1024;
    // A fixed seed gives the same replies on every run, so a failing reply number can be
    // reproduced.
    std::mt19937 random(11);
    const auto pick = [&](unsigned n) { return random() % n; };
    HxwsFoundDevices found;
    ReferenceStore reference;
    for (int i = 0; i < kReplies; ++i) {
        // Keys from a small alphabet, 1 to 6 letters, so prefixes are common.
        std::string key(1 + pick(6), 'a');
        for (char &c : key)
            c = char('a' + pick(4));
        // About one reply in 64 gets an edge-case key instead, either empty or filling the whole
        // field.
        if (pick(64) == 0)
            key = pick(2) ? std::string() : std::string(33, 'z');
        // Only 160 different ips (4 * 40) and 50 macs, so equal ips and shared mac and ip pairs
        // can turn up among the stored records.
        const std::string ip = "10.0." + std::to_string(pick(4)) + "." + std::to_string(pick(40));
        const std::string mac = "00-48-" + std::to_string(pick(50));
        const HxwsDeviceInfo record = HxwsRecordBuilder().Key(key).Ip(ip).Mac(mac);
        // Compares verdict and position together. It stops at the first difference, because once
        // the stores diverge the later replies say nothing more.
        ASSERT_EQ(found.InsertDevice(record), reference.Insert(record)) << "reply " << i;
    }
    ASSERT_EQ(found.size(), reference.records.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        ASSERT_EQ(std::memcmp(&found[i], &reference.records[i], sizeof(HxwsDeviceInfo)), 0);
        const HxwsDeviceInfo &record = reference.records[i];
        const QString mac = QString::fromLatin1(HxwsFieldText(record.mac));
        const QString ip = QString::fromLatin1(HxwsFieldText(record.ip));
        // Several stored records may share mac and ip; the first in stored order is the expected
        // answer. The search cannot come up empty, as record itself matches.
        const auto first = std::find_if(
            reference.records.begin(), reference.records.end(), [&](const HxwsDeviceInfo &s) {
                return HxwsFieldText(s.mac) == HxwsFieldText(record.mac) &&
                       HxwsFieldText(s.ip) == HxwsFieldText(record.ip);
            });
        const HxwsDeviceInfo *lookedUp = found.FindDevice(mac, ip);
        ASSERT_NE(lookedUp, nullptr);
        // Compared by content, since the two stores hold separate copies at different addresses.
        EXPECT_EQ(std::memcmp(lookedUp, &*first, sizeof(HxwsDeviceInfo)), 0);
    }
    // Generated macs end in a number, so this one cannot be stored.
    EXPECT_EQ(found.FindDevice(u"00-48-none"_qs, u"10.0.0.1"_qs), nullptr);
    found.Clear();
    EXPECT_TRUE(found.empty());
    // An empty key is accepted only by an empty store, so this fails if Clear leaves anything
    // behind that the repeat check still consults.
    EXPECT_TRUE(found.InsertDevice(HxwsRecordBuilder().Key("").Ip("10.0.0.1")).has_value());
}

} // namespace
