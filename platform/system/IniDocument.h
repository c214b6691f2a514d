#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace platform
{

// An INI file held line by line with each line's original bytes, so that an edit changes only
// the line it touches (or adds lines) and every other byte, line end and comment survives.
// Reads UTF-8 with or without a byte order mark and UTF-16LE with one; writes back in the same
// encoding. Names compare case-insensitively and blanks around names and values are ignored.
class IniDocument
{
public:
    static IniDocument FromBytes(const QByteArray &bytes);

    // The value of the first `key` in the first [section], blanks trimmed and one pair of
    // surrounding quotes removed; nullopt when the section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Replaces the value of the key's line in place, or adds the key at the end of its section,
    // or adds the section at the end of the file.
    void setValue(const QString &section, const QString &key, const QString &value);

    QByteArray toBytes() const;

private:
    enum class Encoding { Utf8, Utf8Bom, Utf16Le };

    struct Line {
        QString text;       // decoded, without the line end
        QByteArray bytes;   // encoded text, exactly as read unless this line was edited
        QByteArray lineEnd; // encoded "\r\n", "\n" or empty on the last line
    };

    struct KeyLine {
        QString key;
        qsizetype valueStart; // index in the line's text where the value begins
    };

    static std::optional<QString> SectionName(const QString &text);
    static std::optional<KeyLine> ParseKeyLine(const QString &text);

    void split(const QByteArray &body);
    QString decode(const QByteArray &bytes) const;
    QByteArray encode(const QString &text) const;
    QByteArray newLineEnd() const;
    Line makeLine(const QString &text) const;

    std::optional<std::size_t> findSection(const QString &section) const;
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::size_t header, const QString &key) const;
    void replaceValue(std::size_t index, const QString &value);
    void insertLine(std::size_t index, const QString &text);
    void appendSection(const QString &section, const QString &key, const QString &value);

    Encoding encoding_ = Encoding::Utf8;
    std::vector<Line> lines_;
};

} // namespace platform
