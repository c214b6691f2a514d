#include "AnsiCodePage.h"

#include "CodePageConverter.h"

#include <QList>

#include <cstring>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform
{
namespace
{

constexpr unsigned kUtf8CodePage = 65001;

QByteArray PlatformDefault()
{
#ifdef _WIN32
    return "CP" + QByteArray::number(GetACP());
#else
    return QByteArrayLiteral("CP936");
#endif
}

QByteArray CharsetOf(const QString &nameOrNumber)
{
    const QString setting = nameOrNumber.trimmed();
    if (setting.isEmpty())
        return PlatformDefault();
    bool isNumber = false;
    const unsigned number = setting.toUInt(&isNumber);
    if (!isNumber)
        return setting.toLatin1().toUpper();
    if (number == kUtf8CodePage)
        return QByteArrayLiteral("UTF-8");
    return "CP" + QByteArray::number(number);
}

std::mutex &CodePageLock()
{
    static std::mutex lock;
    return lock;
}

QByteArray &CurrentCharset()
{
    static QByteArray charset = PlatformDefault();
    return charset;
}

QByteArray Charset()
{
    std::lock_guard guard(CodePageLock());
    return CurrentCharset();
}

} // namespace

void SetAnsiCodePage(const QString &nameOrNumber)
{
    QByteArray charset = CharsetOf(nameOrNumber);
    if (!CodePageConverter(charset).isValid())
        charset = PlatformDefault();
    std::lock_guard guard(CodePageLock());
    CurrentCharset() = charset;
}

QByteArray AnsiCodePageName()
{
    return Charset();
}

QString AnsiToUnicode(const char *bytes, std::size_t width)
{
    if (!bytes)
        return {};
    const char *end = static_cast<const char *>(std::memchr(bytes, '\0', width));
    const std::size_t length = end ? std::size_t(end - bytes) : width;
    CodePageConverter converter(Charset());
    return converter.decode(bytes, length);
}

std::size_t UnicodeToAnsi(const QString &text, char *field, std::size_t width, bool terminate)
{
    if (!field || width == 0)
        return 0;
    const std::size_t capacity = terminate ? width - 1 : width;
    CodePageConverter converter(Charset());
    std::size_t written = 0;
    for (const char32_t codePoint : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (codePoint == 0)
            break;
        char bytes[CodePageConverter::kMaxCharBytes];
        const std::size_t length = converter.encode(codePoint, bytes);
        if (written + length > capacity)
            break;
        std::memcpy(field + written, bytes, length);
        written += length;
    }
    std::memset(field + written, 0, width - written);
    return written;
}

QByteArray UnicodeToAnsi(const QString &text)
{
    CodePageConverter converter(Charset());
    QByteArray bytes;
    for (const char32_t codePoint : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (codePoint == 0)
            break;
        char one[CodePageConverter::kMaxCharBytes];
        bytes.append(one, qsizetype(converter.encode(codePoint, one)));
    }
    return bytes;
}

} // namespace platform
