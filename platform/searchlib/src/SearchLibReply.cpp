#include "SearchLibReply.h"

#include "SearchLibWire.h"

#include <cstring>

namespace searchlib
{

bool IsTerminated(const unsigned char *bytes, std::size_t width)
{
    return std::memchr(bytes, 0, width) != nullptr;
}

namespace
{

bool IsReplyHeader(const unsigned char *datagram)
{
    return std::memcmp(datagram, kMagic, sizeof kMagic) == 0 && datagram[4] == kVersion &&
           datagram[kTypeOffset] == static_cast<unsigned char>(DatagramType::Reply) &&
           datagram[kCodeOffset] == 0 && datagram[kHeaderSize - 1] == 0;
}

} // namespace

const unsigned char *CheckReply(const unsigned char *datagram, std::size_t length)
{
    if (length != kReplySize || !IsReplyHeader(datagram))
        return nullptr;
    const unsigned char *record = datagram + kHeaderSize;
    for (const RecordField &field : kRecordTexts) {
        if (!IsTerminated(record + field.offset, field.width))
            return nullptr;
    }
    return record;
}

} // namespace searchlib
