#include "LumoReplyDecoder.h"

#include "DecimalText.h"
#include "LumoItemCode.h"
#include "LumoItemReader.h"

#include <cstring>

namespace nexo
{

namespace
{

constexpr std::int32_t kKvraKind = 2;
// Compared with its terminating NUL: the 9 bytes of the line buffer must match,
// so "KVRA_001" followed by anything but a NUL byte is not this type.
constexpr char kKvraTypeTag[] = "KVRA_001";
constexpr std::size_t kKvraTextLength = sizeof kKvraTypeTag - 1;

bool IsDeviceDescription(std::uint32_t code)
{
    return code == static_cast<std::uint32_t>(LumoItemCode::DeviceInfo) ||
           code == static_cast<std::uint32_t>(LumoItemCode::DeviceInfoAlt);
}

// The 16-bit ports keep the low 16 bits of the decimal value.
std::uint16_t ReadPort(const char *line)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(ReadDecimal(line)));
}

bool IsKvraTypeTag(const char *line, std::size_t length)
{
    return length >= kKvraTextLength && std::memcmp(line, kKvraTypeTag, sizeof kKvraTypeTag) == 0;
}

void ApplyField(LumoItemCode code, const char *line, std::size_t length, LumoDeviceRecord *record)
{
    switch (code) {
    case LumoItemCode::Name:
        return SetField(record->name, line);
    case LumoItemCode::Ip:
        return SetField(record->ip, line);
    case LumoItemCode::HttpPort:
        record->httpPort = ReadPort(line);
        return;
    case LumoItemCode::RtspPort:
        record->rtspPort = ReadPort(line);
        return;
    case LumoItemCode::Gateway:
        return SetField(record->gateway, line);
    case LumoItemCode::Netmask:
        return SetField(record->netmask, line);
    case LumoItemCode::Dns1:
        return SetField(record->dns1, line);
    case LumoItemCode::Dns2:
        return SetField(record->dns2, line);
    case LumoItemCode::Mac:
        return SetField(record->mac, line);
    case LumoItemCode::Value510:
        record->value510 = ReadDecimal(line);
        return;
    case LumoItemCode::TypeTag:
        SetField(record->typeTag, line);
        if (IsKvraTypeTag(line, length))
            record->kind = kKvraKind;
        return;
    case LumoItemCode::Kind:
        record->kind = ReadDecimal(line);
        return;
    default:
        return;
    }
}

} // namespace

bool DecodeReply(const std::uint8_t *data, std::size_t length, LumoDeviceRecord *record)
{
    LumoItem item;
    if (!ReadItem(data, length, &item))
        return false;
    std::size_t offset = item.size;
    if (!ReadItem(data + offset, length - offset, &item) || !IsDeviceDescription(item.code))
        return false;
    offset += item.size;

    *record = StampedRecord();
    record->kind = kDefaultKind;
    // Each text is decoded from a NUL-terminated copy; the buffer holds the
    // longest text an item may carry.
    char line[kMaxItemText + 1];
    while (ReadItem(data + offset, length - offset, &item)) {
        std::memcpy(line, item.text, item.textLength);
        line[item.textLength] = '\0';
        ApplyField(static_cast<LumoItemCode>(item.code), line, item.textLength, record);
        offset += item.size;
    }
    record->inUse = 1;
    return true;
}

} // namespace nexo
