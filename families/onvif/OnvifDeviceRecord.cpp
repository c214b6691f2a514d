#include "OnvifDeviceRecord.h"

#include "OnvifFamilyCode.h"
#include "OnvifFoundDevices.h"
#include "OnvifSoap.h"

namespace
{

// A record carries the first two DNS servers; a longer list stays in the raw record.
constexpr qsizetype kFirstDns = 0;
constexpr qsizetype kSecondDns = 1;

QString ShownName(const OnvifDeviceInfo &device)
{
    return device.scopeName.isEmpty() ? device.hostname : device.scopeName;
}

QString ShownModel(const OnvifDeviceInfo &device)
{
    if (!device.described)
        return device.scopeHardware;
    return device.model.isEmpty() ? device.manufacturer : device.manufacturer + u'/' + device.model;
}

// A number the camera reported, or an empty value before it was read.
void SetReadNumber(DeviceRecord &record, const QString &key, bool read, qint64 number)
{
    if (read)
        record.SetNumber(key, number);
    else
        record.Set(key, QString());
}

} // namespace

QString OnvifIdentity(const OnvifDeviceInfo &device)
{
    return device.mac.isEmpty() ? device.endpoint : device.mac;
}

DeviceRecord OnvifDeviceRecord(const OnvifDeviceInfo &device)
{
    const bool read = device.described;
    DeviceRecord record;
    record.familyCode = kOnvifFamilyCode;
    record.identity = OnvifIdentity(device);
    record.Set(RecordKey::kName, ShownName(device));
    record.Set(RecordKey::kIp, OnvifShownIp(device));
    SetReadNumber(record, RecordKey::kHttpPort, device.httpPort > 0, device.httpPort);
    record.Set(RecordKey::kMac, device.mac);
    record.Set(RecordKey::kGateway, device.gateway);
    record.Set(RecordKey::kNetmask, read ? onvif::PrefixToNetmask(device.prefixLength) : QString());
    record.Set(OnvifRecordKey::kManufacturerModel, ShownModel(device));
    record.Set(RecordKey::kFirmware, device.firmware);

    record.Set(RecordKey::kManufacturer, device.manufacturer);
    record.Set(RecordKey::kModel, device.model);
    record.Set(RecordKey::kSerialNumber, device.serialNumber);
    record.Set(OnvifRecordKey::kHardwareId, device.hardwareId);
    record.Set(OnvifRecordKey::kHostname, device.hostname);
    record.Set(RecordKey::kDns1, device.dns.value(kFirstDns));
    record.Set(RecordKey::kDns2, device.dns.value(kSecondDns));
    record.Set(OnvifRecordKey::kEndpoint, device.endpoint);
    record.Set(OnvifRecordKey::kXAddr, device.xaddr);
    SetReadNumber(record, OnvifRecordKey::kPrefixLength, read, device.prefixLength);
    SetReadNumber(record, OnvifRecordKey::kDhcp, read, device.dhcp ? 1 : 0);
    record.SetNumber(OnvifRecordKey::kNeedsPassword, device.needsPassword ? 1 : 0);
    record.raw = device;
    return record;
}
