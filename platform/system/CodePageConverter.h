#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>

namespace platform
{

// One conversion session for one code page, used by a single thread at a time. Wraps iconv off
// Windows and the Win32 code page calls on Windows.
class CodePageConverter
{
public:
    // The most bytes one character takes in any supported code page (GB18030 uses 4).
    static constexpr std::size_t kMaxCharBytes = 8;

    explicit CodePageConverter(const QByteArray &charset);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter &) = delete;
    CodePageConverter &operator=(const CodePageConverter &) = delete;

    bool isValid() const;

    // Decodes `count` bytes; every byte that starts no valid sequence becomes U+FFFD.
    QString decode(const char *bytes, std::size_t count);

    // Encodes one code point into `out` (room for kMaxCharBytes); returns its length. A code
    // point the code page lacks gives '?'.
    std::size_t encode(char32_t codePoint, char *out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
