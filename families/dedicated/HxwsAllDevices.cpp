#include "HxwsAllDevices.h"

#include "AnsiCodePage.h"
#include "CRuntimeReaders.h"

namespace
{

template <std::size_t Width> QString FieldToUnicode(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

} // namespace

AllDeviceItem ToAllDeviceItem(const HxwsDeviceInfo &record)
{
    AllDeviceItem item;
    item.name = FieldToUnicode(record.name);
    item.mac = FieldToUnicode(record.mac);
    item.ip = FieldToUnicode(record.ip);
    item.netmask = FieldToUnicode(record.netmask);
    item.gateway = FieldToUnicode(record.gateway);
    // The view ends at the field's width, so a port text without a terminator is not read past its
    // 16 bytes.
    item.httpPort = platform::atoi(HxwsFieldText(record.httpPort));
    item.familyCode = FamilyCode::kDedicated;
    return item;
}

bool AddAllDeviceItem(AllDeviceList *allDevices, const HxwsDeviceInfo &record)
{
    return allDevices->Add(ToAllDeviceItem(record), {SameDeviceTest::kMacAndIp});
}
