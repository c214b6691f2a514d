#include "ToyFamily.h"

#include "ListSession.h"
#include "UiText.h"

using namespace Qt::StringLiterals;

namespace
{

constexpr int kNameWidth = 140;
constexpr int kAddressWidth = 120;

DeviceRecord ToyDevice(const QString &name, const QString &ip, const QString &mac, int httpPort)
{
    DeviceRecord record;
    record.familyCode = kToyFamilyCode;
    record.identity = mac;
    record.Set(RecordKey::kName, name);
    record.Set(RecordKey::kIp, ip);
    record.Set(RecordKey::kMac, mac);
    record.SetNumber(RecordKey::kHttpPort, httpPort);
    return record;
}

} // namespace

std::vector<DeviceRecord> ToyDevices()
{
    return {ToyDevice(u"toy-a"_s, u"127.0.0.21"_s, u"00:70:79:00:00:01"_s, 8021),
            ToyDevice(u"toy-b"_s, u"127.0.0.22"_s, u"00:70:79:00:00:02"_s, 8022)};
}

Family ToyFamily()
{
    const std::vector<SchemaColumn> columns{
        {RecordKey::kName, PORTICO_TRANSLATE_NOOP("ToyFamily", "设备名称"), kNameWidth,
         ColumnSort::kText, false, 0},
        {RecordKey::kIp, PORTICO_TRANSLATE_NOOP("ToyFamily", "IP地址"), kAddressWidth,
         ColumnSort::kIpv4, false, 1},
        {RecordKey::kMac, PORTICO_TRANSLATE_NOOP("ToyFamily", "MAC地址"), kAddressWidth,
         ColumnSort::kText, false, 2},
        {RecordKey::kHttpPort, {}, 0, ColumnSort::kNumber, true, -1},
    };
    Family family =
        ListFamily(u"toy"_s, kToyFamilyCode, columns, {ToyDevices(), std::nullopt, false}, nullptr);
    family.caption = PORTICO_TRANSLATE_NOOP("PageTable", "玩具设备");
    family.headingContext = "ToyFamily";
    family.credentials = {
        {kToyPasswordKey, PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "玩具设备密码"), true, {}}};
    return family;
}
