// The MPEG4 page's found devices: one entry per MAC and whole address text, in
// order of first arrival, and the look-ups by address and by IP.
#include "ImagiaFoundDevices.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

ImagiaDeviceInfo Record(const QString &mac, const QString &address)
{
    ImagiaDeviceInfo record;
    std::copy_n(mac.utf16(), mac.size(), record.mac);
    std::copy_n(address.utf16(), address.size(), record.address);
    return record;
}

TEST(ImagiaFoundDevices, OneEntryPerMacAndWholeAddressText)
{
    const struct {
        const char *what;
        QString mac;
        QString address;
        bool added;
    } arrivals[] = {
        {"first", u"00-11"_s, u"192.168.1.20:80"_s, true},
        {"the same again", u"00-11"_s, u"192.168.1.20:80"_s, false},
        {"another port", u"00-11"_s, u"192.168.1.20:81"_s, true},
        {"the port written 080", u"00-11"_s, u"192.168.1.20:080"_s, true},
        {"another MAC", u"00-12"_s, u"192.168.1.20:80"_s, true},
        {"MAC compared with case", u"00-aa"_s, u"192.168.1.21:80"_s, true},
        {"MAC compared with case", u"00-AA"_s, u"192.168.1.21:80"_s, true},
    };
    ImagiaFoundDevices found;
    for (const auto &arrival : arrivals)
        EXPECT_EQ(found.Add(Record(arrival.mac, arrival.address)), arrival.added) << arrival.what;
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(ImagiaText(found[2].address), u"192.168.1.20:080"_s);

    EXPECT_EQ(found.Find(u"00-11"_s, u"192.168.1.20:81"_s), &found[1]);
    EXPECT_EQ(found.Find(u"00-11"_s, u"192.168.1.20"_s), nullptr);
    // A row shows the IP alone: the first entry with that MAC and IP.
    EXPECT_EQ(found.FindByIp(u"00-11"_s, u"192.168.1.20"_s), &found[0]);
    EXPECT_EQ(found.FindByIp(u"00-12"_s, u"192.168.1.20"_s), &found[3]);
    EXPECT_EQ(found.FindByIp(u"00-13"_s, u"192.168.1.20"_s), nullptr);

    found.Clear();
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(found.FindByIp(u"00-11"_s, u"192.168.1.20"_s), nullptr);
    EXPECT_TRUE(found.Add(Record(u"00-11"_s, u"192.168.1.20:80"_s)));
}

// 1,024 devices, each answering twice, as a search and its re-send bring them.
TEST(ImagiaFoundDevices, AThousandDevicesAnsweringTwiceAreEachStoredOnceInArrivalOrder)
{
    constexpr int kDevices = 1024;
    ImagiaFoundDevices found;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kDevices; ++i) {
            const QString mac = u"00-22-44-00-%1"_s.arg(i, 4, 16, QChar(u'0'));
            const QString address = u"10.79.%1.%2:80"_s.arg(i / 256).arg(i % 256);
            EXPECT_EQ(found.Add(Record(mac, address)), round == 0);
        }
    }
    ASSERT_EQ(found.size(), std::size_t(kDevices));
    for (int i = 0; i < kDevices; i += 97) {
        const QString ip = u"10.79.%1.%2"_s.arg(i / 256).arg(i % 256);
        EXPECT_EQ(found.FindByIp(u"00-22-44-00-%1"_s.arg(i, 4, 16, QChar(u'0')), ip), &found[i]);
    }
}

} // namespace
