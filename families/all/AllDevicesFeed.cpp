#include "AllDevicesFeed.h"

#include "MainAllDevices.h"

AllDeviceItem AllDeviceItemOf(const DeviceRecord &record)
{
    AllDeviceItem item;
    item.name = record.Text(RecordKey::kName);
    item.mac = record.Text(RecordKey::kMac);
    item.ip = record.Text(RecordKey::kIp);
    item.netmask = record.Text(RecordKey::kNetmask);
    item.gateway = record.Text(RecordKey::kGateway);
    const RecordValue *port = record.Value(RecordKey::kHttpPort);
    if (port)
        item.httpPort = port->number ? int(*port->number) : port->text.toInt();
    item.familyCode = record.familyCode;
    return item;
}

bool FeedAllDevices(const Family &family, const DeviceRecord &record)
{
    const std::shared_ptr<AllDeviceList> allDevices = MainAllDevices();
    if (!allDevices)
        return false;
    return allDevices->Add(AllDeviceItemOf(record), family.sameDevice,
                           family.SameDeviceKeysOf(record));
}
