// The local address list handed to the library: 10 slots of 16 bytes.
#include "HxwsMulticastSearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Checks that FillAddressSlots writes terminated text into fixed slots, stops at the tenth, and
// treats the count as both the first free slot and the result.
TEST(FillAddressSlots, WritesDottedTextPerSlotAndDropsAddressesPastTheTenth)
{
    portico::net::Ipv4Address addresses[12];
    for (unsigned i = 0; i < 12; ++i)
        addresses[i] = 0xC0A80100u + 250 + i; // 192.168.1.250 ...
    addresses[0] = 0xFFFFFFFFu;               // the longest text: 15 characters
    char buffer[160];
    std::memset(buffer, 0, sizeof buffer);
    int count = 0;
    FillAddressSlots(addresses, 12, buffer, &count);
    ASSERT_EQ(count, 10);
    EXPECT_EQ(std::string(buffer), "255.255.255.255");
    EXPECT_EQ(std::string(buffer + 16), "192.168.1.251");
    EXPECT_EQ(std::string(buffer + 9 * 16), "192.168.2.3");
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_NE(std::memchr(buffer + slot * 16, 0, 16), nullptr) << slot;
}

TEST(FillAddressSlots, ContinuesAfterTheSlotsAlreadyCounted)
{
    const portico::net::Ipv4Address addresses[] = {0x0A4D0101u, 0x0A4D0201u};
    char buffer[160] = {};
    int count = 9;
    // Starting at 9 leaves room for one address: the second is dropped and slot 0 stays untouched.
    FillAddressSlots(addresses, 2, buffer, &count);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(std::string(buffer + 9 * 16), "10.77.1.1");
    EXPECT_EQ(std::string(buffer), "");
}

} // namespace
