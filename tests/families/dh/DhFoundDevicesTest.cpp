// The DH page's found devices: one per MAC, compared byte by byte within its
// field, in order of first arrival.
#include "DhFoundDevices.h"
#include "DhRecord.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace
{

TEST(DhFoundDevices, OneDevicePerMacWhateverItsIp)
{
    DhFoundDevices found;
    EXPECT_TRUE(found.Add(DhRecord("00:44:66:00:00:01", "10.81.0.10", "B")));
    EXPECT_TRUE(found.Add(DhRecord("00:44:66:00:00:00", "10.81.0.9", "A")));
    // The MAC alone decides, so a new IP and name do not make a new device, and the first record
    // stays.
    EXPECT_FALSE(found.Add(DhRecord("00:44:66:00:00:01", "10.81.0.99", "B again")));
    EXPECT_TRUE(found.Add(DhRecord("00:44:66:00:00:0a", "10.81.0.11", "C")));
    // Bytes are compared, so 0a and 0A are two devices, which brings the total to four.
    EXPECT_TRUE(found.Add(DhRecord("00:44:66:00:00:0A", "10.81.0.11", "C upper")));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_STREQ(found[0].name, "B");
    EXPECT_STREQ(found[1].name, "A");
    EXPECT_EQ(found.Find(u"00:44:66:00:00:00"_s, u"10.81.0.9"_s), &found[1]);
    EXPECT_EQ(found.Find(u"00:44:66:00:00:01"_s, u"10.81.0.99"_s), nullptr);
    found.Clear();
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(found.Add(DhRecord("00:44:66:00:00:01", "10.81.0.10", "B")));
}

// A MAC that fills its field has no terminator; the bytes after the field
// never count.
TEST(DhFoundDevices, AMacFillingItsFieldIsComparedNoFurther)
{
    DhDeviceInfo a = DhRecord("", "10.81.0.1", "a");
    DhDeviceInfo b = DhRecord("", "10.81.0.2", "b");
    std::memset(a.mac, 'M', sizeof a.mac);
    std::memset(b.mac, 'M', sizeof b.mac);
    // Comparing past the end of the MAC field would meet these different bytes and take the two
    // for separate devices.
    a.reserved1[0] = 1;
    b.reserved1[0] = 2;
    DhFoundDevices found;
    EXPECT_TRUE(found.Add(a));
    EXPECT_FALSE(found.Add(b));
}

// The first round must add all the devices and the second none.
TEST(DhFoundDevices, AThousandDevicesReportedTwiceAreEachStoredOnceInArrivalOrder)
{
    constexpr int kDevices = 1024;
    DhFoundDevices found;
    char mac[20];
    char ip[20];
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kDevices; ++i) {
            std::snprintf(mac, sizeof mac, "00:44:66:00:%02X:%02X", i / 256, i % 256);
            std::snprintf(ip, sizeof ip, "10.81.%d.%d", i / 256, i % 256);
            EXPECT_EQ(found.Add(DhRecord(mac, ip, "dh")), round == 0);
        }
    }
    ASSERT_EQ(found.size(), std::size_t(kDevices));
    EXPECT_STREQ(found[kDevices - 1].ip, "10.81.3.255");
    EXPECT_EQ(found.Find(u"00:44:66:00:02:00"_s, u"10.81.2.0"_s), &found[512]);
}

} // namespace
