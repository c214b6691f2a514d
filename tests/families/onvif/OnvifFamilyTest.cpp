// The ONVIF family's description and its records: the values follow the
// schema's keys in order whatever the camera told, the identity is the MAC
// once read, and the schema carries the list's headings and the ONVIF login.
#include "OnvifFamily.h"
#include "CaseName.h"
#include "CredentialStore.h"
#include "OnvifCredentials.h"
#include "OnvifDeviceRecord.h"
#include "OnvifFamilyCode.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

OnvifDeviceInfo Discovered()
{
    OnvifDeviceInfo device;
    device.endpoint = u"urn:uuid:00000000-0000-4000-8000-000000000001"_s;
    device.xaddr = u"http://10.77.1.2:8080/onvif/device_service"_s;
    device.sourceIp = u"10.77.1.2"_s;
    device.scopeName = u"gate"_s;
    device.scopeHardware = u"CS-100"_s;
    return device;
}

OnvifDeviceInfo Read()
{
    OnvifDeviceInfo device = Discovered();
    device.manufacturer = u"camsim"_s;
    device.model = u"CS-100"_s;
    device.firmware = u"1.0.0"_s;
    device.serialNumber = u"SN1"_s;
    device.hardwareId = u"camsim-1"_s;
    device.hostname = u"gate-host"_s;
    device.mac = u"00:11:22:33:44:01"_s;
    device.ip = u"10.77.1.101"_s;
    device.prefixLength = 24;
    device.dhcp = true;
    device.gateway = u"10.77.1.1"_s;
    device.dns = {u"10.77.1.53"_s, u"10.77.1.54"_s, u"10.77.1.55"_s};
    device.httpPort = 8080;
    device.described = true;
    return device;
}

OnvifDeviceInfo Refused()
{
    OnvifDeviceInfo device = Discovered();
    device.needsPassword = true;
    return device;
}

std::vector<QString> Keys(const DeviceRecord &record)
{
    std::vector<QString> keys;
    for (const RecordValue &value : record.values)
        keys.push_back(value.key);
    return keys;
}

std::vector<QString> Keys(const Family &family)
{
    std::vector<QString> keys;
    for (const SchemaColumn &column : family.columns)
        keys.push_back(column.key);
    return keys;
}

struct RecordCase {
    const char *name;
    OnvifDeviceInfo device;
    QString identity;
    // key -> text, for the values this case decides.
    std::vector<std::pair<QString, QString>> texts;
};

class OnvifRecordTest : public testing::TestWithParam<RecordCase>
{
};

TEST_P(OnvifRecordTest, ValuesFollowTheSchema)
{
    const RecordCase &c = GetParam();
    const DeviceRecord record = OnvifDeviceRecord(c.device);
    const Family family = OnvifFamily();
    EXPECT_EQ(Keys(record), Keys(family));
    EXPECT_EQ(record.familyCode, kOnvifFamilyCode);
    EXPECT_EQ(record.identity, c.identity);
    EXPECT_EQ(family.SameDeviceKeysOf(record).familyKey, record.Text(OnvifRecordKey::kEndpoint));
    ASSERT_NE(record.RawAs<OnvifDeviceInfo>(), nullptr);
    EXPECT_EQ(*record.RawAs<OnvifDeviceInfo>(), c.device);
    for (const auto &[key, text] : c.texts)
        EXPECT_EQ(record.Text(key), text) << key.toStdString();
    // Every value the schema holds as a number is one, or empty.
    for (const RecordValue &value : record.values) {
        if (!family.Column(value.key)->number)
            continue;
        EXPECT_EQ(value.number.has_value(), !value.text.isEmpty()) << value.key.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    OnvifDeviceRecord, OnvifRecordTest,
    testing::Values(RecordCase{"discovered only",
                               Discovered(),
                               Discovered().endpoint,
                               {{RecordKey::kName, u"gate"_s},
                                {RecordKey::kIp, u"10.77.1.2"_s},
                                {RecordKey::kHttpPort, QString()},
                                {RecordKey::kNetmask, QString()},
                                {OnvifRecordKey::kManufacturerModel, u"CS-100"_s},
                                {OnvifRecordKey::kXAddr, Discovered().xaddr},
                                {OnvifRecordKey::kPrefixLength, QString()},
                                {OnvifRecordKey::kDhcp, QString()},
                                {OnvifRecordKey::kNeedsPassword, u"0"_s}}},
                    RecordCase{"read",
                               Read(),
                               u"00:11:22:33:44:01"_s,
                               {{RecordKey::kName, u"gate"_s},
                                {RecordKey::kIp, u"10.77.1.101"_s},
                                {RecordKey::kHttpPort, u"8080"_s},
                                {RecordKey::kMac, u"00:11:22:33:44:01"_s},
                                {RecordKey::kGateway, u"10.77.1.1"_s},
                                {RecordKey::kNetmask, u"255.255.255.0"_s},
                                {OnvifRecordKey::kManufacturerModel, u"camsim/CS-100"_s},
                                {RecordKey::kFirmware, u"1.0.0"_s},
                                {RecordKey::kManufacturer, u"camsim"_s},
                                {RecordKey::kModel, u"CS-100"_s},
                                {RecordKey::kSerialNumber, u"SN1"_s},
                                {OnvifRecordKey::kHardwareId, u"camsim-1"_s},
                                {OnvifRecordKey::kHostname, u"gate-host"_s},
                                {RecordKey::kDns1, u"10.77.1.53"_s},
                                {RecordKey::kDns2, u"10.77.1.54"_s},
                                {OnvifRecordKey::kEndpoint, Discovered().endpoint},
                                {OnvifRecordKey::kPrefixLength, u"24"_s},
                                {OnvifRecordKey::kDhcp, u"1"_s},
                                {OnvifRecordKey::kNeedsPassword, u"0"_s}}},
                    RecordCase{"login refused",
                               Refused(),
                               Discovered().endpoint,
                               {{RecordKey::kName, u"gate"_s},
                                {RecordKey::kMac, QString()},
                                {OnvifRecordKey::kManufacturerModel, u"CS-100"_s},
                                {OnvifRecordKey::kNeedsPassword, u"1"_s}}}),
    [](const testing::TestParamInfo<RecordCase> &info) { return CaseName(info.param.name); });

TEST(OnvifFamily, DescribesTheListAndTheLogin)
{
    const Family family = OnvifFamily();
    EXPECT_EQ(family.stem, u"onvif"_s);
    EXPECT_EQ(family.caption, u"ONVIF设备");
    EXPECT_EQ(family.familyCode, kOnvifFamilyCode);

    const std::vector<std::pair<QStringView, int>> shown{
        {u"设备名称", 140}, {u"IP地址", 110},   {u"HTTP端口", 70},   {u"MAC地址", 130},
        {u"网关", 110},     {u"子网掩码", 110}, {u"厂商/型号", 150}, {u"固件版本", 110},
    };
    ASSERT_GT(family.columns.size(), shown.size());
    for (std::size_t i = 0; i < family.columns.size(); ++i) {
        const SchemaColumn &column = family.columns[i];
        if (i < shown.size()) {
            EXPECT_EQ(column.heading, shown[i].first) << i;
            EXPECT_EQ(column.width, shown[i].second) << i;
            EXPECT_EQ(column.listColumn, int(i));
        } else {
            EXPECT_EQ(column.listColumn, -1) << column.key.toStdString();
            EXPECT_TRUE(column.heading.isEmpty()) << column.key.toStdString();
        }
    }
    EXPECT_EQ(family.Column(RecordKey::kIp)->sort, ColumnSort::kIpv4);
    EXPECT_EQ(family.Column(RecordKey::kHttpPort)->sort, ColumnSort::kNumber);
    EXPECT_EQ(family.Column(RecordKey::kName)->sort, ColumnSort::kText);

    ASSERT_EQ(family.credentials.size(), 2u);
    const CredentialField &user = family.credentials[0];
    const CredentialField &password = family.credentials[1];
    EXPECT_EQ(user.storeKey, QString::fromUtf16(platform::kOnvifDeviceUserKey));
    EXPECT_EQ(user.label, u"ONVIF用户名：");
    EXPECT_FALSE(user.secret);
    EXPECT_EQ(user.emptyMeans, u"admin"_s);
    EXPECT_EQ(password.storeKey, QString::fromUtf16(platform::kOnvifDevicePasswordKey));
    EXPECT_EQ(password.label, u"ONVIF密码：");
    EXPECT_TRUE(password.secret);
    EXPECT_TRUE(password.emptyMeans.isEmpty());
    EXPECT_TRUE(family.createSession);
}

} // namespace
