// The dedicated feed into the all-devices list: the merged list's item of a
// reply's record, added by the family's same-device rule.
#include "AllDeviceList.h"
#include "AllDevicesFeed.h"
#include "AnsiCodePage.h"
#include "HxwsDeviceRecord.h"
#include "HxwsFamily.h"
#include "HxwsFoundDevices.h"
#include "HxwsRecordBuilder.h"

#include <gtest/gtest.h>

namespace
{

// Takes the same two steps as the page, record to DeviceRecord to list item, so the field checks
// below cover both conversions.
AllDeviceItem ToAllDeviceItem(const HxwsDeviceInfo &record)
{
    return AllDeviceItemOf(HxwsDeviceRecord(record));
}

bool AddAllDeviceItem(AllDeviceList *allDevices, const HxwsDeviceInfo &record)
{
    const Family family = HxwsFamily();
    const DeviceRecord device = HxwsDeviceRecord(record);
    // The rule says which fields to compare, and the keys are taken from the full device record,
    // not from the list item.
    return allDevices->Add(AllDeviceItemOf(device), family.sameDevice,
                           family.SameDeviceKeysOf(device));
}

TEST(AddAllDeviceItem, TwoKeysWithTheSameMacAndIpAreTwoRecordsAndOneItem)
{
    const HxwsDeviceInfo first = HxwsRecordBuilder().Key("HX1").Ip("10.0.0.1").Mac("00-11");
    const HxwsDeviceInfo twin = HxwsRecordBuilder().Key("HX2").Ip("10.0.0.1").Mac("00-11");
    const HxwsDeviceInfo otherMac = HxwsRecordBuilder().Key("HX3").Ip("10.0.0.1").Mac("00-12");
    HxwsFoundDevices found;
    AllDeviceList allDevices;
    // HX2 repeats both the MAC and the IP of HX1 and adds no item. HX3 shares only the IP, so it
    // becomes the second item: three records, two items.
    for (const HxwsDeviceInfo &record : {first, twin, otherMac}) {
        ASSERT_TRUE(found.InsertDevice(record).has_value());
        AddAllDeviceItem(&allDevices, record);
    }
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(allDevices.Count(), 2);
}

TEST(AddAllDeviceItem, ConvertsTheFieldsAndReadsThePortAsANumber)
{
    // Set before any conversion, since the name's bytes below stand for these characters only in
    // this code page.
    platform::SetAnsiCodePage(QStringLiteral("936"));
    const struct {
        const char *text;
        int port;
    } ports[] = {{"81", 81}, {"", 0}, {" +8080x", 8080}, {"abc", 0}};
    // Leading space and a plus sign are accepted and reading stops at the first non-digit, so "
    // +8080x" gives 8080. Text without a leading number gives 0.
    for (const auto &p : ports) {
        HxwsRecordBuilder builder;
        builder.Key("HX1").Ip("10.77.1.100").Mac("00-48-58-00-00-01").Port(p.text);
        builder.Name("\xC9\xE8\xB1\xB8"); // "设备" in code page 936
        builder.Set(builder.record.netmask, "255.255.255.0");
        // With no room for a terminator, the conversion has to stop at the field's end: exactly 16
        // characters are expected back.
        builder.Set(builder.record.gateway, std::string(16, '1')); // fills its field
        const AllDeviceItem item = ToAllDeviceItem(builder);
        EXPECT_EQ(item.httpPort, p.port) << p.text;
        EXPECT_EQ(item.name, QStringLiteral(u"设备"));
        EXPECT_EQ(item.ip, QStringLiteral("10.77.1.100"));
        EXPECT_EQ(item.mac, QStringLiteral("00-48-58-00-00-01"));
        EXPECT_EQ(item.netmask, QStringLiteral("255.255.255.0"));
        EXPECT_EQ(item.gateway, QString(16, u'1'));
        EXPECT_EQ(item.familyCode, QStringLiteral("10"));
    }
}

} // namespace
