/*
 * Keeps one character set name for the whole process and converts texts through a converter cached
 * per thread. SetAnsiCodePage stores a new name under the lock and raises a generation counter;
 * ThreadConverter compares that counter with the one it last saw and takes the lock only when they
 * differ or it has no converter yet.
 */
#include "AnsiCodePage.h"

#include "CodePageConverter.h"

#include <QList>

#include <atomic>
#include <cstring>
#include <memory>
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

// Gives "CP936" for " 936 ", "UTF-8" for "65001" and "GBK" for "gbk". Whether such a character set
// exists is left to the caller to test.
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

// Returns a reference to shared state, so callers hold CodePageLock() while they use it.
QByteArray &CurrentCharset()
{
    static QByteArray charset = PlatformDefault();
    return charset;
}

// Counts the changes of the code page, so that a thread sees with one atomic read whether the
// converter it keeps is still the right one. Written under CodePageLock().
std::atomic<unsigned> &CharsetGeneration()
{
    static std::atomic<unsigned> generation = 0;
    return generation;
}

QByteArray Charset()
{
    std::lock_guard guard(CodePageLock());
    return CurrentCharset();
}

// The calling thread's converter for the code page in use. Opening a converter costs far more
// than a field's conversion, so each thread keeps one and opens a new one only after the code page
// changed to another character set.
CodePageConverter &ThreadConverter()
{
    struct Cache {
        unsigned generation = 0;
        QByteArray charset;
        std::unique_ptr<CodePageConverter> converter;
    };
    thread_local Cache cache;
    // The acquire load pairs with the release in SetAnsiCodePage. The returned reference holds
    // until this thread's next call, which may replace the converter.
    if (cache.converter && cache.generation == CharsetGeneration().load(std::memory_order_acquire))
        return *cache.converter;
    QByteArray charset;
    {
        std::lock_guard guard(CodePageLock());
        charset = CurrentCharset();
        // Read under the same lock as the name, so the two belong together; the lock gives the
        // ordering, so a relaxed load is enough.
        cache.generation = CharsetGeneration().load(std::memory_order_relaxed);
    }
    // Setting the same code page again moves only the counter, and the converter is kept.
    if (!cache.converter || charset != cache.charset) {
        cache.converter = std::make_unique<CodePageConverter>(charset);
        cache.charset = charset;
    }
    return *cache.converter;
}

} // namespace

void SetAnsiCodePage(const QString &nameOrNumber)
{
    QByteArray charset = CharsetOf(nameOrNumber);
    // Tried out on a temporary converter before the lock is taken, so other threads never see an
    // unusable name.
    if (!CodePageConverter(charset).isValid())
        charset = PlatformDefault();
    std::lock_guard guard(CodePageLock());
    CurrentCharset() = charset;
    CharsetGeneration().fetch_add(1, std::memory_order_release);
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
    // A full field need not hold a NUL; then all of its width is text.
    const std::size_t length = end ? std::size_t(end - bytes) : width;
    return ThreadConverter().decode(bytes, length);
}

std::size_t UnicodeToAnsi(const QString &text, char *field, std::size_t width, bool terminate)
{
    if (!field || width == 0)
        return 0;
    // With width 4 and terminate, 3 bytes are free: one two-byte character fits, a second would
    // need 4, so 2 bytes are written and 2 NULs follow.
    const std::size_t capacity = terminate ? width - 1 : width;
    CodePageConverter &converter = ThreadConverter();
    std::size_t written = 0;
    // UCS-4 joins surrogate pairs, so each step encodes one whole character.
    for (const char32_t codePoint : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (codePoint == 0)
            break;
        char bytes[CodePageConverter::kMaxCharBytes];
        const std::size_t length = converter.encode(codePoint, bytes);
        // Stops instead of skipping, so a shorter character further on cannot slip in behind a
        // dropped one.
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
    CodePageConverter &converter = ThreadConverter();
    QByteArray bytes;
    for (const char32_t codePoint : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (codePoint == 0)
            break;
        char one[CodePageConverter::kMaxCharBytes];
        // Arguments are evaluated before the call, so the buffer is filled by the time append
        // reads it.
        bytes.append(one, qsizetype(converter.encode(codePoint, one)));
    }
    return bytes;
}

} // namespace platform
