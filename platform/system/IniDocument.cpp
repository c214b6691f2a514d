/*
 * Splits INI bytes into lines, looks values up in them and edits them one line at a time.
 * FromBytes settles the encoding from the byte order mark before split runs, because split and
 * decode depend on it. Lookups go from a section's header index to a key's line index, and an
 * insertion shifts the indexes behind it. An edit must renew a line's text and bytes together:
 * lookups read the text, toBytes writes the bytes.
 */
#include "IniDocument.h"

namespace platform
{
namespace
{

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom = QByteArrayLiteral("\xFF\xFE");

#ifdef _WIN32
const QString kNativeLineEnd = QStringLiteral("\r\n");
#else
const QString kNativeLineEnd = QStringLiteral("\n");
#endif

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool HasLineBreakOrNul(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0));
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Strips one pair only, and only when both ends are the same quote character: a lone quote or "a'
// stays as it is. The size check keeps a single quote from counting as both ends.
QString Unquoted(const QString &value)
{
    if (value.size() < 2 || value.front() != value.back())
        return value;
    if (value.front() != u'"' && value.front() != u'\'')
        return value;
    return value.mid(1, value.size() - 2);
}

} // namespace

IniDocument IniDocument::FromBytes(const QByteArray &bytes)
{
    IniDocument document;
    QByteArray body = bytes;
    if (bytes.startsWith(kUtf16LeBom)) {
        document.encoding_ = Encoding::Utf16Le;
        body = bytes.mid(kUtf16LeBom.size());
        // Only whole code units: a dangling last byte would put every later unit out of step.
        if (body.size() % 2 != 0)
            body.chop(1);
    } else if (bytes.startsWith(kUtf8Bom)) {
        document.encoding_ = Encoding::Utf8Bom;
        body = bytes.mid(kUtf8Bom.size());
    }
    document.split(body);
    return document;
}

bool IniDocument::CanWrite(const QString &section, const QString &key, const QString &value)
{
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value))
        return false;
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;
    // Each refused character would make the written line read back differently: key "a=b" with
    // value "c" would return as key "a" with value "b=c", and a key starting with '[' would turn
    // into a section header.
    return !sectionName.contains(u']') && !keyName.contains(u'=') && !keyName.startsWith(u'[');
}

void IniDocument::split(const QByteArray &body)
{
    const qsizetype unit = encoding_ == Encoding::Utf16Le ? 2 : 1;
    // In UTF-16LE a 0A byte is a line feed only when 00 follows; U+010A is stored as 0A 01 and
    // must not end a line.
    const auto isUnit = [&](qsizetype at, char c) {
        return body[at] == c && (unit == 1 || body[at + 1] == '\0');
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i + unit <= body.size(); i += unit) {
        if (!isUnit(i, '\n'))
            continue;
        qsizetype contentEnd = i;
        // The comparison with start keeps the search for '\r' inside the current line. For
        // "a\r\nb" the feed is at 2, so the content is "a", the line end "\r\n" and the next start
        // 3.
        if (contentEnd - unit >= start && isUnit(contentEnd - unit, '\r'))
            contentEnd -= unit;
        const QByteArray content = body.mid(start, contentEnd - start);
        lines_.push_back(
            Line{decode(content), content, body.mid(contentEnd, i + unit - contentEnd)});
        start = i + unit;
    }
    // Text after the last line break becomes a line with an empty line end. A body that ends in a
    // break adds no extra line, so toBytes gives back the same bytes.
    if (start < body.size()) {
        const QByteArray content = body.mid(start);
        lines_.push_back(Line{decode(content), content, {}});
    }
}

QString IniDocument::decode(const QByteArray &bytes) const
{
    if (encoding_ != Encoding::Utf16Le)
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size() / 2);
    // The uchar casts stop bytes from 0x80 up from being sign-extended into the other half: 3D 4E
    // gives U+4E3D.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8));
    return text;
}

QByteArray IniDocument::encode(const QString &text) const
{
    if (encoding_ != Encoding::Utf16Le)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

QByteArray IniDocument::newLineEnd() const
{
    // Takes the first line end found in the document, so that added lines match it; the platform's
    // own is used only when there is none.
    for (const Line &line : lines_) {
        if (!line.lineEnd.isEmpty())
            return line.lineEnd;
    }
    return encode(kNativeLineEnd);
}

IniDocument::Line IniDocument::makeLine(const QString &text) const
{
    return Line{text, encode(text), newLineEnd()};
}

std::optional<QStringView> IniDocument::SectionName(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    // Text behind the ']' is ignored: "[net] x" has close at 4 and gives "net". Without a ']' the
    // length -1 takes the whole rest.
    const qsizetype close = trimmed.indexOf(u']');
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

std::optional<IniDocument::KeyLine> IniDocument::ParseKeyLine(const QString &text)
{
    const qsizetype equals = text.indexOf(u'=');
    // A header such as "[a=b]" also contains '=', so it is ruled out here. For "port = 80" the '='
    // is at 5, afterEquals is 6 and valueStart 7.
    if (equals < 0 || SectionName(text))
        return std::nullopt;
    qsizetype valueStart = equals + 1;
    while (valueStart < text.size() && IsBlank(text[valueStart]))
        ++valueStart;
    return KeyLine{QStringView(text).left(equals).trimmed(), equals + 1, valueStart};
}

std::optional<std::size_t> IniDocument::findSection(const QString &section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::optional<QStringView> name = SectionName(lines_[i].text);
        if (name && SameName(*name, section))
            return i;
    }
    return std::nullopt;
}

// Gives the index one past the section's last line: the next header, or the line count for the
// last section.
std::size_t IniDocument::sectionEnd(std::size_t header) const
{
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i].text))
            return i;
    }
    return lines_.size();
}

std::optional<std::size_t> IniDocument::findKey(std::size_t header, const QString &key) const
{
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const std::optional<KeyLine> line = ParseKeyLine(lines_[i].text);
        if (line && SameName(line->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const std::optional<std::size_t> header = findSection(section.trimmed());
    if (!header)
        return std::nullopt;
    const std::optional<std::size_t> index = findKey(*header, key.trimmed());
    if (!index)
        return std::nullopt;
    const QString &text = lines_[*index].text;
    // findKey returns only lines that parse, so the dereference holds. Trimming comes before
    // unquoting, which keeps blanks inside the quotes.
    return Unquoted(text.mid(ParseKeyLine(text)->valueStart).trimmed());
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const std::optional<std::size_t> header = findSection(section);
    if (!header) {
        appendSection(section, key, value);
        return;
    }
    if (const std::optional<std::size_t> index = findKey(*header, key)) {
        replaceValue(*index, value);
        return;
    }
    // Ends up just behind the section's last non-blank line, so blank lines before the next header
    // stay below the new key. With the header at 0, a key at 1, a blank at 2 and the next header
    // at 3, the key goes in at 2.
    std::size_t insertAt = *header + 1;
    const std::size_t end = sectionEnd(*header);
    for (std::size_t i = insertAt; i < end; ++i) {
        if (!lines_[i].text.trimmed().isEmpty())
            insertAt = i + 1;
    }
    insertLine(insertAt, key + u'=' + value);
}

void IniDocument::replaceValue(std::size_t index, const QString &value)
{
    Line &line = lines_[index];
    // The line's blanks before its value stay, unless the new value brings blanks of its own:
    // keeping both would add blanks with every write.
    const KeyLine key = *ParseKeyLine(line.text);
    // "port = 80" becomes "port = 81" both for "81", which keeps the old blank, and for " 81",
    // which is joined straight after the '='.
    const bool ownBlanks = !value.isEmpty() && IsBlank(value.front());
    line.text = line.text.left(ownBlanks ? key.afterEquals : key.valueStart) + value;
    line.bytes = encode(line.text);
}

void IniDocument::insertLine(std::size_t index, const QString &text)
{
    const Line line = makeLine(text);
    // A last line without a line end gets one first; otherwise "a=1" and a new "b=2" would be
    // written as "a=1b=2".
    if (index > 0 && lines_[index - 1].lineEnd.isEmpty())
        lines_[index - 1].lineEnd = line.lineEnd;
    lines_.insert(lines_.begin() + std::ptrdiff_t(index), line);
}

void IniDocument::appendSection(const QString &section, const QString &key, const QString &value)
{
    // Sets the new section off with an empty line, unless the document is empty or already ends in
    // a blank one.
    if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty())
        insertLine(lines_.size(), QString());
    insertLine(lines_.size(), u'[' + section + u']');
    insertLine(lines_.size(), key + u'=' + value);
}

QByteArray IniDocument::toBytes() const
{
    QByteArray bytes;
    if (encoding_ == Encoding::Utf16Le)
        bytes = kUtf16LeBom;
    else if (encoding_ == Encoding::Utf8Bom)
        bytes = kUtf8Bom;
    for (const Line &line : lines_)
        bytes += line.bytes + line.lineEnd;
    return bytes;
}

} // namespace platform
