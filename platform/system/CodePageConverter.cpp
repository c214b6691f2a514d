/*
 * Converts between the bytes of one code page and Unicode, with two implementations of one class
 * chosen at compile time. On Windows the state is a code page number given to the Win32 calls;
 * elsewhere it is a pair of iconv descriptors, one for each direction, with UTF-8 as the other
 * side. A descriptor remembers its shift state between calls, so the iconv versions of decode and
 * encode reset theirs before they convert.
 */
#include "CodePageConverter.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace platform
{
namespace
{

constexpr char kDefaultChar = '?';
constexpr char16_t kReplacement = u'\uFFFD';

} // namespace

#ifdef _WIN32

struct CodePageConverter::State {
    UINT codePage = 0;
};

// Cuts off the first two letters and keeps the number: "CP1252" gives 1252.
CodePageConverter::CodePageConverter(const QByteArray &charset) : state_(std::make_unique<State>())
{
    // The charset is "CP<number>" or "UTF-8" (see AnsiCodePage.cpp).
    state_->codePage = charset == "UTF-8" ? CP_UTF8 : charset.mid(2).toUInt();
}

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::isValid() const
{
    CPINFO info;
    return GetCPInfo(state_->codePage, &info) != 0;
}

QString CodePageConverter::decode(const char *bytes, std::size_t count)
{
    if (count == 0)
        return {};
    const int n = int(count);
    // The first call has no output buffer and only counts the UTF-16 units; the second fills a
    // string of that size.
    const int units = MultiByteToWideChar(state_->codePage, 0, bytes, n, nullptr, 0);
    QString text(units, Qt::Uninitialized);
    MultiByteToWideChar(state_->codePage, 0, bytes, n, reinterpret_cast<wchar_t *>(text.data()),
                        units);
    return text;
}

std::size_t CodePageConverter::encode(char32_t codePoint, char *out)
{
    // A code point above U+FFFF becomes two UTF-16 units, so the length passed on is one.size()
    // and not 1.
    const QString one = QString::fromUcs4(&codePoint, 1);
    const int n =
        WideCharToMultiByte(state_->codePage, 0, reinterpret_cast<const wchar_t *>(one.utf16()),
                            int(one.size()), out, int(kMaxCharBytes), nullptr, nullptr);
    if (n > 0)
        return std::size_t(n);
    out[0] = kDefaultChar;
    return 1;
}

#else

struct CodePageConverter::State {
    // iconv_open reports failure as -1, not null, so -1 also serves as the "not open" mark that
    // the destructor checks.
    iconv_t toUtf8 = reinterpret_cast<iconv_t>(-1);
    iconv_t fromUtf8 = reinterpret_cast<iconv_t>(-1);
};

namespace
{

bool IsOpen(iconv_t cd)
{
    return cd != reinterpret_cast<iconv_t>(-1);
}

} // namespace

CodePageConverter::CodePageConverter(const QByteArray &charset) : state_(std::make_unique<State>())
{
    state_->toUtf8 = iconv_open("UTF-8", charset.constData());
    state_->fromUtf8 = iconv_open(charset.constData(), "UTF-8");
}

CodePageConverter::~CodePageConverter()
{
    if (IsOpen(state_->toUtf8))
        iconv_close(state_->toUtf8);
    if (IsOpen(state_->fromUtf8))
        iconv_close(state_->fromUtf8);
}

bool CodePageConverter::isValid() const
{
    return IsOpen(state_->toUtf8) && IsOpen(state_->fromUtf8);
}

QString CodePageConverter::decode(const char *bytes, std::size_t count)
{
    QString text;
    char *in = const_cast<char *>(bytes);
    std::size_t inLeft = count;
    char chunk[256];
    iconv(state_->toUtf8, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char *out = chunk;
        std::size_t outLeft = sizeof chunk;
        const std::size_t rc = iconv(state_->toUtf8, &in, &inLeft, &out, &outLeft);
        // Saved at once, because the string work below may change errno.
        const int error = errno;
        text += QString::fromUtf8(chunk, out - chunk);
        if (rc != std::size_t(-1) || error == E2BIG)
            continue;
        // EILSEQ (a byte that starts no sequence) or EINVAL (a sequence cut off by the end).
        text += QChar(kReplacement);
        // Skips a single byte and tries again from the next: for a UTF-8 charset, 41 FF 42 gives
        // "A", U+FFFD, "B". When only the chunk was full (E2BIG), nothing is skipped and the loop
        // goes on where iconv stopped.
        ++in;
        --inLeft;
        iconv(state_->toUtf8, nullptr, nullptr, nullptr, nullptr);
    }
    return text;
}

std::size_t CodePageConverter::encode(char32_t codePoint, char *out)
{
    const QByteArray utf8 = QString::fromUcs4(&codePoint, 1).toUtf8();
    char *in = const_cast<char *>(utf8.constData());
    std::size_t inLeft = std::size_t(utf8.size());
    char *cursor = out;
    std::size_t outLeft = kMaxCharBytes;
    iconv(state_->fromUtf8, nullptr, nullptr, nullptr, nullptr);
    // The second call, without input, writes the bytes a stateful code page needs to return to its
    // initial state; they count towards the length.
    if (iconv(state_->fromUtf8, &in, &inLeft, &cursor, &outLeft) == std::size_t(-1) ||
        iconv(state_->fromUtf8, nullptr, nullptr, &cursor, &outLeft) == std::size_t(-1)) {
        out[0] = kDefaultChar;
        return 1;
    }
    return std::size_t(cursor - out);
}

#endif

} // namespace platform
