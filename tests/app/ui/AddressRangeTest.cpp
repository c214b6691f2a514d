// The field of the "按IP搜索" box: which texts give which addresses, and why
// the others are refused.
#include "AddressRange.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace
{

using Error = AddressRange::Error;

constexpr quint32 Ip(quint32 a, quint32 b, quint32 c, quint32 d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// For Malformed and Reversed the last two fields are not compared and stay 0; for the other errors
// they must match as well.
struct Case {
    const char *what;
    const char16_t *text;
    Error error;
    quint32 first;
    quint32 count;
};

const Case kCases[] = {
    {"one address", u"10.77.2.2", Error::None, Ip(10, 77, 2, 2), 1},
    {"spaces around", u"  10.77.2.2 ", Error::None, Ip(10, 77, 2, 2), 1},
    {"range", u"10.77.2.1-10.77.2.10", Error::None, Ip(10, 77, 2, 1), 10},
    {"range with spaces", u"10.77.2.1 - 10.77.2.10", Error::None, Ip(10, 77, 2, 1), 10},
    {"range of one", u"10.77.2.5-10.77.2.5", Error::None, Ip(10, 77, 2, 5), 1},
    {"range across octets", u"10.0.0.250-10.0.1.5", Error::None, Ip(10, 0, 0, 250), 12},
    {"range of 1024", u"10.0.0.0-10.0.3.255", Error::None, Ip(10, 0, 0, 0), 1024},
    {"range of 1025", u"10.0.0.0-10.0.4.0", Error::TooMany, Ip(10, 0, 0, 0), 1024},
    {"whole space", u"1.0.0.0-223.255.255.255", Error::TooMany, Ip(1, 0, 0, 0), 1024},
    {"reversed range", u"10.77.2.10-10.77.2.1", Error::Reversed, 0, 0},
    {"network 24 without its ends", u"192.168.1.0/24", Error::None, Ip(192, 168, 1, 1), 254},
    {"network from a host address", u"192.168.1.77/24", Error::None, Ip(192, 168, 1, 1), 254},
    {"network 22", u"192.168.4.0/22", Error::None, Ip(192, 168, 4, 1), 1022},
    {"network 21", u"192.168.0.0/21", Error::TooMany, Ip(192, 168, 0, 1), 1024},
    {"network 30", u"10.1.1.4/30", Error::None, Ip(10, 1, 1, 5), 2},
    {"network 31 keeps both", u"10.1.1.4/31", Error::None, Ip(10, 1, 1, 4), 2},
    {"network 32", u"10.1.1.4/32", Error::None, Ip(10, 1, 1, 4), 1},
    {"network 0", u"10.1.1.4/0", Error::TooMany, Ip(0, 0, 0, 1), 1024},
    {"prefix over 32", u"10.1.1.4/33", Error::Malformed, 0, 0},
    {"prefix missing", u"10.1.1.4/", Error::Malformed, 0, 0},
    {"empty", u"", Error::Malformed, 0, 0},
    {"three octets", u"10.77.2", Error::Malformed, 0, 0},
    {"five octets", u"10.77.2.2.2", Error::Malformed, 0, 0},
    {"octet over 255", u"10.77.2.256", Error::Malformed, 0, 0},
    {"signed octet", u"10.77.+2.2", Error::Malformed, 0, 0},
    {"empty octet", u"10..2.2", Error::Malformed, 0, 0},
    {"letters", u"camera", Error::Malformed, 0, 0},
    {"range end missing", u"10.77.2.1-", Error::Malformed, 0, 0},
    {"two dashes", u"10.77.2.1-10.77.2.2-10.77.2.3", Error::Malformed, 0, 0},
    {"multicast", u"239.255.255.250", Error::NotUnicast, Ip(239, 255, 255, 250), 1},
    {"limited broadcast", u"255.255.255.255", Error::NotUnicast, Ip(255, 255, 255, 255), 1},
    {"range into multicast", u"223.255.255.250-224.0.0.5", Error::NotUnicast,
     Ip(223, 255, 255, 250), 12},
    {"this network", u"0.0.0.7", Error::NotUnicast, Ip(0, 0, 0, 7), 1},
};

class AddressRangeTest : public testing::TestWithParam<Case>
{
};

TEST_P(AddressRangeTest, ReadsTheField)
{
    const Case &c = GetParam();
    const AddressRange range = ParseAddressRange(QString::fromUtf16(c.text));
    EXPECT_EQ(range.error, c.error);
    // These two refusals give no addresses to compare, so the check ends with the error.
    if (c.error == Error::Malformed || c.error == Error::Reversed)
        return;
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(Texts, AddressRangeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name and needs each to be unique, so the description goes through
                             // CaseName and no two rows may end up with the same name.
                             return CaseName(info.param.what);
                         });

TEST(AddressRangeList, ListsTheAddressesInOrderAndNothingForARefusal)
{
    const QList<quint32> addresses = ParseAddressRange(u"10.0.0.254-10.0.1.1").Addresses();
    EXPECT_EQ(addresses, (QList<quint32>{Ip(10, 0, 0, 254), Ip(10, 0, 0, 255), Ip(10, 0, 1, 0),
                                         Ip(10, 0, 1, 1)}));
    // A TooMany range still carries a first address and a count of 1024, yet it must list nothing,
    // so a cut-off range is never returned as if it were whole.
    EXPECT_TRUE(ParseAddressRange(u"192.168.0.0/21").Addresses().isEmpty());
    EXPECT_EQ(ParseAddressRange(u"192.168.4.0/22").Addresses().size(), 1022);
}

} // namespace
