#include "ProfileIni.h"

#include "IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace platform
{
namespace
{

std::function<void()> &WriteHook()
{
    static std::function<void()> hook;
    return hook;
}

bool HasLineBreakOrNul(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0));
}

bool IsWritable(const QString &section, const QString &key)
{
    if (section.isEmpty() || key.isEmpty())
        return false;
    return !section.contains(u']') && !key.contains(u'=') && !key.startsWith(u'[');
}

// Cuts to at most `units` UTF-16 code units without splitting a surrogate pair.
QString Truncated(const QString &text, int units)
{
    if (units <= 0)
        return {};
    if (text.size() <= units)
        return text;
    qsizetype cut = units;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}

QString WithoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

// The file's bytes; empty when it does not exist, nullopt when it exists but cannot be read.
std::optional<QByteArray> ReadExisting(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool ReplaceFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (WriteHook())
        WriteHook()();
    return file.commit();
}

} // namespace

QString GetPrivateProfileStringW(const QString &section, const QString &key,
                                 const QString &defaultValue, int bufferChars, const QString &file)
{
    const int units = bufferChars - 1;
    const QString fallback = Truncated(WithoutTrailingBlanks(defaultValue), units);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return fallback;
    const std::optional<QString> value =
        IniDocument::FromBytes(input.readAll()).value(section, key);
    return value ? Truncated(*value, units) : fallback;
}

bool WritePrivateProfileStringW(const QString &section, const QString &key, const QString &value,
                                const QString &file)
{
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value))
        return false;
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (!IsWritable(sectionName, keyName))
        return false;
    const std::optional<QByteArray> existing = ReadExisting(file);
    if (!existing)
        return false;
    IniDocument document = IniDocument::FromBytes(*existing);
    document.setValue(sectionName, keyName, value);
    return ReplaceFile(file, document.toBytes());
}

void SetProfileWriteHook(std::function<void()> beforeRename)
{
    WriteHook() = std::move(beforeRename);
}

} // namespace platform
