/*
 * Reads decimal integers from UTF-16 or byte texts through one cursor template. wtoi and atoi
 * share ReadCInteger, which ignores whatever follows the digits and clamps values out of range.
 * ReadDlgItemInt is stricter: only spaces may surround the number, and a value out of range is a
 * failure, not a clamp.
 */
#include "CRuntimeReaders.h"

#include <climits>
#include <cstdint>
#include <optional>

namespace platform
{
namespace
{

// Large enough to hold any saturated 32-bit value while digits keep coming.
constexpr std::int64_t kSaturationBound = std::int64_t{UINT_MAX} + 1;

bool IsCSpace(char32_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(char32_t c)
{
    return c >= u'0' && c <= u'9';
}

char32_t CodeUnit(QChar c)
{
    return c.unicode();
}

char32_t CodeUnit(char c)
{
    // Without the cast a signed char would be sign-extended, and byte 0xE9 would become
    // 0xFFFFFFE9.
    return static_cast<unsigned char>(c);
}

// Walks a text of either code unit type; peek() gives 0 past the end.
template <typename Text> class Cursor
{
public:
    explicit Cursor(Text text) : text_(text) {}

    // The 0 is no space, sign or digit, so the loops stop at the end by themselves; atEnd() tells
    // it from a real NUL in the text.
    char32_t peek() const { return pos_ < std::size_t(text_.size()) ? CodeUnit(text_[pos_]) : 0; }
    void next() { ++pos_; }
    void skipSpaces()
    {
        while (IsCSpace(peek()))
            next();
    }
    bool atEnd() const { return pos_ >= std::size_t(text_.size()); }

    // Reads decimal digits; the magnitude stops growing at kSaturationBound.
    std::optional<std::int64_t> digits()
    {
        if (!IsDigit(peek()))
            return std::nullopt;
        std::int64_t value = 0;
        while (IsDigit(peek())) {
            value = value * 10 + (peek() - u'0');
            // The bound times ten plus nine fits 64 bits easily, so no run of digits overflows,
            // and it lies above UINT_MAX, so a capped value still counts as out of range.
            if (value > kSaturationBound)
                value = kSaturationBound;
            next();
        }
        return value;
    }

private:
    Text text_;
    std::size_t pos_ = 0;
};

int Saturate(std::int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

template <typename Text> int ReadCInteger(Text text)
{
    Cursor<Text> cursor(text);
    cursor.skipSpaces();
    bool negative = false;
    if (cursor.peek() == u'+' || cursor.peek() == u'-') {
        negative = cursor.peek() == u'-';
        cursor.next();
    }
    const std::optional<std::int64_t> magnitude = cursor.digits();
    if (!magnitude)
        return 0;
    // The sign is applied before clamping, so "-2147483648" comes out exactly and "-99999999999"
    // gives INT_MIN.
    return Saturate(negative ? -*magnitude : *magnitude);
}

} // namespace

int wtoi(QStringView text)
{
    return ReadCInteger(text);
}

int atoi(std::string_view text)
{
    // Without a NUL, find() returns npos and substr() takes the whole text.
    return ReadCInteger(text.substr(0, text.find('\0')));
}

unsigned int ReadDlgItemInt(QStringView text, bool *translated, bool isSigned)
{
    if (translated)
        *translated = false;
    Cursor<QStringView> cursor(text);
    cursor.skipSpaces();
    // A "+", or a "-" when unsigned, is not consumed, so digits() finds nothing and the read
    // fails.
    const bool negative = isSigned && cursor.peek() == u'-';
    if (negative)
        cursor.next();
    const std::optional<std::int64_t> magnitude = cursor.digits();
    cursor.skipSpaces();
    if (!magnitude || !cursor.atEnd())
        return 0;
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    const std::int64_t low = isSigned ? INT_MIN : 0;
    const std::int64_t high = isSigned ? INT_MAX : UINT_MAX;
    // "2147483648" fails as signed but passes as unsigned.
    if (value < low || value > high)
        return 0;
    if (translated)
        *translated = true;
    // A negative value comes back as its unsigned bit pattern, -1 as 4294967295. A returned 0 can
    // be a number or a failure; only the flag tells which.
    return static_cast<unsigned int>(value);
}

} // namespace platform
