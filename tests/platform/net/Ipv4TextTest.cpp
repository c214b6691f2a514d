/*
 * Checks the conversion between dotted-quad text and a 32-bit address, whose top byte is the first
 * octet.
 */
#include "net/Ipv4Text.h"

#include <gtest/gtest.h>

namespace
{

using portico::net::Ipv4Address;

TEST(Ipv4TextTest, ParsesDottedQuads)
{
    // Leading zeros are read as decimal, so 010 gives 10 and not 8, but a fourth digit is refused,
    // as in 0004.
    const struct {
        const char *text;
        bool ok;
        Ipv4Address address;
    } cases[] = {
        {"192.168.1.10", true, 0xC0A8010A},
        {"0.0.0.0", true, 0},
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"010.1.1.1", true, 0x0A010101},
        {"256.1.1.1", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"1..3.4", false, 0},
        {" 1.2.3.4", false, 0},
        {"1.2.3.4 ", false, 0},
        {"1.2.3.0004", false, 0},
        {"", false, 0},
    };
    for (const auto &c : cases) {
        // Preset so that a refused text can be seen to leave the output untouched.
        Ipv4Address address = 0x12345678;
        EXPECT_EQ(portico::net::ParseDottedQuad(c.text, &address), c.ok) << c.text;
        EXPECT_EQ(address, c.ok ? c.address : 0x12345678u) << c.text;
    }
}

TEST(Ipv4TextTest, FormatsDottedQuads)
{
    char text[portico::net::kDottedQuadCapacity];
    portico::net::FormatDottedQuad(0xFFFFFFFF, text);
    EXPECT_STREQ(text, "255.255.255.255");
    portico::net::FormatDottedQuad(0x0A4D0102, text);
    EXPECT_STREQ(text, "10.77.1.2");
}

} // namespace
