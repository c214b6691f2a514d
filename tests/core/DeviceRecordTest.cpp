// The family contract's record: values by key in the family's order, and the
// one reading of an "ip:port" text.
#include "DeviceRecord.h"
#include "CaseName.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

TEST(DeviceRecord, KeepsValuesInTheirOrderAndReplacesByKey)
{
    DeviceRecord record;
    record.Set(RecordKey::kName, u"gate"_s);
    record.SetNumber(RecordKey::kHttpPort, 8080);
    // Setting a key again overwrites the value where it stands: the record still has two values,
    // and the name stays at index 0, ahead of the port.
    record.Set(RecordKey::kName, u"door"_s);
    ASSERT_EQ(record.values.size(), 2u);
    EXPECT_EQ(record.values[0].key, RecordKey::kName);
    EXPECT_EQ(record.Text(RecordKey::kName), u"door"_s);
    // Set leaves the number empty, while SetNumber fills both forms: the text "8080" and the
    // number 8080.
    EXPECT_FALSE(record.values[0].number);
    EXPECT_EQ(record.Text(RecordKey::kHttpPort), u"8080"_s);
    EXPECT_EQ(record.Value(RecordKey::kHttpPort)->number, 8080);
    // A key that was never set gives a null pointer from Value but an empty text from Text, so
    // only Value can tell absent from empty.
    EXPECT_EQ(record.Value(RecordKey::kMac), nullptr);
    EXPECT_TRUE(record.Text(RecordKey::kMac).isEmpty());
}

TEST(DeviceRecord, HoldsTheFamilysOwnRecord)
{
    struct OwnRecord {
        int code = 7;
    };
    DeviceRecord record;
    record.raw = OwnRecord{};
    ASSERT_NE(record.RawAs<OwnRecord>(), nullptr);
    EXPECT_EQ(record.RawAs<OwnRecord>()->code, 7);
    // The type must match exactly: asking for int gives null although the stored struct holds just
    // one int.
    EXPECT_EQ(record.RawAs<int>(), nullptr);
}

// An expected value of nullopt means that the text must be refused.
struct AddressCase {
    const char *what;
    QString text;
    std::optional<HostAndPort> expected;
};

class HostAndPortTest : public testing::TestWithParam<AddressCase>
{
};

TEST_P(HostAndPortTest, ReadsOnlyAnIpv4AddressAndADecimalPort)
{
    const AddressCase &c = GetParam();
    const std::optional<HostAndPort> read = ParseHostAndPort(c.text);
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    // Both sides are empty here, so the text was refused as expected.
    if (!read)
        return;
    EXPECT_EQ(read->ip, c.expected->ip);
    EXPECT_EQ(read->port, c.expected->port);
}

// Ports run from 1 to 65535, so 0 and 65536 are refused on either side of the range. The wide
// digits are U+FF18 and U+FF10, which Unicode counts as decimal digits, so a general digit test
// would let them through. The descriptions contain spaces, which test names may not, hence
// CaseName.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostAndPortTest,
    testing::Values(AddressCase{"plain", u"10.1.2.3:80"_s, HostAndPort{u"10.1.2.3"_s, 80}},
                    AddressCase{"highest port", u"10.1.2.3:65535"_s,
                                HostAndPort{u"10.1.2.3"_s, 65535}},
                    AddressCase{"port 0", u"10.1.2.3:0"_s, std::nullopt},
                    AddressCase{"port too high", u"10.1.2.3:65536"_s, std::nullopt},
                    AddressCase{"no colon", u"10.1.2.3"_s, std::nullopt},
                    AddressCase{"empty port", u"10.1.2.3:"_s, std::nullopt},
                    AddressCase{"signed port", u"10.1.2.3:+80"_s, std::nullopt},
                    AddressCase{"wide digits", u"10.1.2.3:\uFF18\uFF10"_s, std::nullopt},
                    AddressCase{"three parts", u"10.1.2:80"_s, std::nullopt},
                    AddressCase{"host name", u"camera.local:80"_s, std::nullopt},
                    AddressCase{"octet too big", u"10.1.2.300:80"_s, std::nullopt},
                    AddressCase{"empty", QString(), std::nullopt}),
    [](const testing::TestParamInfo<AddressCase> &info) { return CaseName(info.param.what); });

} // namespace
