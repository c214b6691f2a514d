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
// encoding. A UTF-16LE file of odd length (cut inside its last code unit) loses that dangling
// byte: it is no character, is not read, and is not written back. Names compare
// case-insensitively and blanks around names and values are ignored.
class IniDocument
{
public:
    static IniDocument FromBytes(const QByteArray &bytes);

    // Whether setValue may take these: no line break or NUL in any of them (which would add
    // lines), and, blanks trimmed, a non-empty section without ']' and a non-empty key without
    // '=' that does not start with '['.
    static bool CanWrite(const QString &section, const QString &key, const QString &value);

    // The value of the first `key` in the first [section], blanks trimmed and one pair of
    // surrounding quotes removed; nullopt when the section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Replaces the value of the key's line in place, or adds the key at the end of its section,
    // or adds the section at the end of the file. Takes names that CanWrite accepts, trimmed.
    void setValue(const QString &section, const QString &key, const QString &value);

    QByteArray toBytes() const;

private:
    enum class Encoding { Utf8, Utf8Bom, Utf16Le };

    struct Line {
        QString text;       // decoded, without the line end
        QByteArray bytes;   // encoded text, exactly as read unless this line was edited
        QByteArray lineEnd; // encoded "\r\n", "\n" or empty on the last line
    };

    // Views into the line's text; valid while the line is unchanged.
    struct KeyLine {
        QStringView key;
        qsizetype afterEquals; // index in the line's text just after the '='
        qsizetype valueStart;  // index in the line's text where the value begins
    };

    static std::optional<QStringView> SectionName(QStringView text);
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
