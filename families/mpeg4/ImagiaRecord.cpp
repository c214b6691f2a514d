#include "ImagiaRecord.h"

#include "ImagiaFamilyCode.h"

DeviceRecord ImagiaDeviceRecord(const ImagiaDeviceInfo &device, const RecordAdapter &adapter)
{
    DeviceRecord record;
    record.familyCode = kImagiaFamilyCode;
    record.identity = ImagiaText(device.mac);
    record.adapter = adapter;
    record.Set(RecordKey::kName, ImagiaText(device.name));
    record.Set(RecordKey::kIp, ImagiaAddressIp(device));
    record.SetNumber(RecordKey::kHttpPort, device.httpPort);
    record.Set(RecordKey::kMac, record.identity);
    record.Set(RecordKey::kNetmask, ImagiaText(device.netmask));
    record.Set(RecordKey::kGateway, ImagiaText(device.gateway));
    record.Set(ImagiaKey::kAddress, ImagiaText(device.address));
    record.raw = device;
    return record;
}
