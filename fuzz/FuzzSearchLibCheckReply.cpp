// Feeds every input to SearchLib's checks of a received datagram: as a reply,
// whose text fields are then read the way the callback's reader would (up to
// their terminators, which the check promised lie inside each field), and as
// the answer to a fixed command.
#include "SearchLibReply.h"
#include "SearchLibWire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

// A port command's bytes up to its user field: all an answer is matched against.
const unsigned char *FixedCommand()
{
    static unsigned char command[searchlib::kPortCommandSize] = {'H', 'X', 'S', 'L', 1, 3, 2, 0};
    return command;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const unsigned char key[searchlib::kDeviceKeySize] = {};
    searchlib::CheckAnswer(data, size, FixedCommand(), key);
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
