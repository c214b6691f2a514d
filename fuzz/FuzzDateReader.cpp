// Feeds every input to the date reader as the text of a list cell, read as
// UTF-8 and as Latin-1, and checks what a read date must always be: within
// the years the reader accepts, and the same for the text with blanks around.
#include "DateReader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// 1 January 1000 and 31 December 9999, 23:59:59, in seconds from 30 December 1899.
constexpr qint64 kEarliest = -28'401'062'400LL;
constexpr qint64 kLatest = 255'611'462'399LL;
constexpr qsizetype kMaxCellUnits = 1024;

void Check(const QString &text)
{
    if (text.size() > kMaxCellUnits)
        return;
    const std::optional<qint64> read = DateReader::ReadDate(text);
    if (!read)
        return;
    if (*read < kEarliest || *read > kLatest)
        std::abort();
    if (DateReader::ReadDate(u' ' + text + u'\t') != read)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    Check(QString::fromUtf8(bytes, qsizetype(size)));
    Check(QString::fromLatin1(bytes, qsizetype(size)));
    return 0;
}
