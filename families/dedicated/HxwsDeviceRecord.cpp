#include "HxwsDeviceRecord.h"

#include "AnsiCodePage.h"
#include "CRuntimeReaders.h"
#include "HxwsFamilyCode.h"

namespace
{

template <std::size_t Width> QString FieldToUnicode(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

} // namespace

DeviceRecord HxwsDeviceRecord(const HxwsDeviceInfo &device, const RecordAdapter &adapter)
{
    DeviceRecord record;
    record.familyCode = kHxwsFamilyCode;
    record.identity = FieldToUnicode(device.mac);
    record.adapter = adapter;
    record.Set(RecordKey::kName, FieldToUnicode(device.name));
    record.Set(RecordKey::kIp, FieldToUnicode(device.ip));
    record.Set(RecordKey::kHttpPort, FieldToUnicode(device.httpPort));
    record.values.back().number = platform::atoi(HxwsFieldText(device.httpPort));
    record.Set(RecordKey::kMac, record.identity);
    record.Set(RecordKey::kNetmask, FieldToUnicode(device.netmask));
    record.Set(RecordKey::kGateway, FieldToUnicode(device.gateway));
    record.Set(HxwsKey::kDeviceKey, FieldToUnicode(device.deviceKey));
    record.raw = device;
    return record;
}
