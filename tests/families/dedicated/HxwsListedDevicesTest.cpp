// The dedicated page's records per row: each listed at the place it is given,
// at one address while listed, and found by MAC and IP as the first listed
// with them, also after a replacement or a removal.
#include "HxwsListedDevices.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

DeviceRecord Record(const QString &name, const QString &mac, const QString &ip)
{
    DeviceRecord record;
    record.Set(RecordKey::kName, name);
    record.Set(RecordKey::kMac, mac);
    record.Set(RecordKey::kIp, ip);
    return record;
}

QStringList Names(const HxwsListedDevices &listed)
{
    QStringList names;
    for (std::size_t at = 0; at < listed.size(); ++at)
        names.append(listed[at].Text(RecordKey::kName));
    return names;
}

QString FoundName(const HxwsListedDevices &listed, const QString &mac, const QString &ip)
{
    const DeviceRecord *found = listed.Find(mac, ip);
    return found ? found->Text(RecordKey::kName) : u"none"_s;
}

TEST(HxwsListedDevices, RecordsKeepTheirPlacesAndAddressesAndTheFirstTwinIsFound)
{
    HxwsListedDevices listed;
    const DeviceRecord *c = &listed.Insert(0, Record(u"c"_s, u"M3"_s, u"10.0.0.3"_s));
    listed.Insert(0, Record(u"a"_s, u"M1"_s, u"10.0.0.1"_s));
    listed.Insert(1, Record(u"twin"_s, u"M1"_s, u"10.0.0.1"_s));
    EXPECT_EQ(Names(listed), (QStringList{u"a"_s, u"twin"_s, u"c"_s}));
    EXPECT_EQ(&listed[2], c);
    EXPECT_EQ(FoundName(listed, u"M1"_s, u"10.0.0.1"_s), u"a"_s);
    EXPECT_EQ(FoundName(listed, u"M1"_s, u"10.0.0.3"_s), u"none"_s);

    // The first twin gone, the second is found; a replaced record is found
    // under its new MAC and IP only, at the same address.
    listed.Remove(0);
    EXPECT_EQ(FoundName(listed, u"M1"_s, u"10.0.0.1"_s), u"twin"_s);
    EXPECT_EQ(&listed.Replace(1, Record(u"c2"_s, u"M4"_s, u"10.0.0.4"_s)), c);
    EXPECT_EQ(FoundName(listed, u"M3"_s, u"10.0.0.3"_s), u"none"_s);
    EXPECT_EQ(FoundName(listed, u"M4"_s, u"10.0.0.4"_s), u"c2"_s);
    listed.Replace(0, Record(u"twin2"_s, u"M1"_s, u"10.0.0.1"_s));
    EXPECT_EQ(FoundName(listed, u"M1"_s, u"10.0.0.1"_s), u"twin2"_s);

    listed.Clear();
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(FoundName(listed, u"M4"_s, u"10.0.0.4"_s), u"none"_s);
}

} // namespace
