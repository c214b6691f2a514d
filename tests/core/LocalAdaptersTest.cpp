// This host's adapters, and how a session traces an answer to the one it came in on.
#include "LocalAdapters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

TEST(LocalAdapters, AnswersAreTracedByLocalAddressOrBySubnet)
{
    constexpr quint32 kEth0 = 0x0A4D0101; // 10.77.1.1/24
    constexpr quint32 kEth1 = 0x0A4D0201; // 10.77.2.1/24
    constexpr quint32 kMask24 = 0xFFFFFF00;
    const LocalAdapters adapters({{u"eth0"_s, kEth0, kMask24}, {u"eth1"_s, kEth1, kMask24}});
    EXPECT_EQ(adapters.ByLocalAddress(kEth1)->name, u"eth1"_s);
    EXPECT_FALSE(adapters.ByLocalAddress(kEth1 + 1));
    EXPECT_FALSE(adapters.ByLocalAddress(0));
    EXPECT_EQ(adapters.BySubnet(0x0A4D0202)->name, u"eth1"_s);
    EXPECT_FALSE(adapters.BySubnet(0x0A510A01)); // 10.81.10.1: no local subnet
    EXPECT_FALSE(adapters.BySubnet(0));
    EXPECT_EQ(ReportedAdapter(adapters.BySubnet(0x0A4D0102)).address, u"10.77.1.1"_s);
    EXPECT_EQ(adapters.AddressesOf({u"eth1"_s, u"wlan0"_s}), std::vector<quint32>{kEth1});
}

} // namespace
