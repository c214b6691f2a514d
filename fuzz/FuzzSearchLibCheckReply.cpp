// Feeds every input to SearchLib's check of a received datagram, then reads
// each text field of an accepted record the way the callback's reader would:
// up to its terminator, which the check promised lies inside the field.
#include "SearchLibReply.h"
#include "SearchLibWire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const unsigned char *record = searchlib::CheckReply(data, size);
    if (!record)
        return 0;
    std::size_t total = 0;
    for (const searchlib::RecordField &field : searchlib::kRecordTexts)
        total += std::strlen(reinterpret_cast<const char *>(record + field.offset));
    if (total >= searchlib::kRecordSize)
        __builtin_trap();
    return 0;
}
