/*
 * Writes the found records as a table, CSV or JSON, picked by the format in the options. Table and
 * CSV share one layout: the value columns are worked out from the registry and the records, and
 * the header and every row follow that list, so cells belong together by index. The table replaces
 * unprintable characters and measures its cells before it pads them, while CSV and JSON keep the
 * device texts. JSON does without the shared columns and writes just the values each record holds.
 */
#include "ScanOutput.h"

#include "ScanVersion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

constexpr char32_t kReplacement = U'\uFFFD';
constexpr double kMsPerSecond = 1000.0;
constexpr int kColumnGap = 2;

// The first code point and one past the last of each block of wide characters.
struct WideRange {
    char32_t first;
    char32_t end;
};
constexpr std::array<WideRange, 9> kWideRanges{{
    {0x1100, 0x1160},   // Hangul Jamo
    {0x2E80, 0x303F},   // CJK radicals, symbols and punctuation
    {0x3041, 0xA4D0},   // kana, CJK ideographs, Yi
    {0xAC00, 0xD7A4},   // Hangul syllables
    {0xF900, 0xFB00},   // CJK compatibility ideographs
    {0xFE30, 0xFE50},   // CJK compatibility forms
    {0xFF00, 0xFF61},   // full-width forms
    {0xFFE0, 0xFFE7},   // full-width signs
    {0x20000, 0x3FFFE}, // supplementary ideographs
}};

// The end of a range is not part of it: U+303F closes the second range and counts as narrow, while
// U+3041 opens the third and is wide.
bool IsWide(char32_t codePoint)
{
    return std::any_of(kWideRanges.begin(), kWideRanges.end(), [codePoint](const WideRange &r) {
        return codePoint >= r.first && codePoint < r.end;
    });
}

// The result points into the registry passed in and is valid only as long as that is; it is null
// when no family has the record's code.
const Family *FamilyOf(const Families &families, const DeviceRecord &record)
{
    const auto found = std::find_if(families.begin(), families.end(), [&record](const Family &f) {
        return f.familyCode == record.familyCode;
    });
    return found == families.end() ? nullptr : &*found;
}

// A record with an unknown code is labelled with the code itself, so it still appears in the
// output.
QString StemOf(const Families &families, const DeviceRecord &record)
{
    const Family *family = FamilyOf(families, record);
    return family ? family->stem : record.familyCode;
}

// The value columns of csv and table: every schema column of the registry,
// family by family, each key once where it first appears; then any key a
// record holds beyond its schema, so that no reported value is dropped.
QStringList FieldColumns(const std::vector<DeviceRecord> &records, const Families &families)
{
    QStringList keys;
    QSet<QString> seen;
    // The set answers whether a key was seen, the list keeps the order of first appearance; both
    // have to be updated together.
    const auto add = [&keys, &seen](const QString &key) {
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    };
    for (const Family &family : families) {
        for (const SchemaColumn &column : family.columns)
            add(column.key);
    }
    for (const DeviceRecord &record : records) {
        for (const RecordValue &value : record.values)
            add(value.key);
    }
    return keys;
}

QStringList ColumnNames(const QStringList &fieldColumns)
{
    // RowTexts starts with the same three cells in the same order, and FormatTable counts on them
    // being first; a change here has to be made in all three places.
    return QStringList{u"family"_s, u"adapter"_s, u"adapterAddress"_s} + fieldColumns;
}

QStringList RowTexts(const DeviceRecord &record, const Families &families,
                     const QStringList &fieldColumns)
{
    QStringList texts{StemOf(families, record), record.adapter.name, record.adapter.address};
    // One text is added for every column, so a row is as long as the header; FormatTable indexes
    // its rows by column and relies on that.
    for (const QString &key : fieldColumns)
        texts.append(record.Text(key));
    return texts;
}

QString CsvField(const QString &text)
{
    static const QString kNeedsQuotes = u",\"\r\n"_s;
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return kNeedsQuotes.contains(c); }))
        return text;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled as
    // well: a"b becomes "a""b".
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

// A number when the family's column holds one (a value outside the schema:
// when the record holds it as one); the text otherwise.
QJsonValue JsonValue(const RecordValue &value, const Family *family)
{
    // The schema goes before the record: a column declared as text stays text even if the record
    // holds a number for it.
    const SchemaColumn *column = family ? family->Column(value.key) : nullptr;
    const bool number = column ? column->number : value.number.has_value();
    if (!number)
        return QJsonValue(value.text);
    // JSON numbers go through double here, which is exact for whole numbers up to 2 to the power
    // of 53.
    if (value.number)
        return QJsonValue(static_cast<double>(*value.number));
    // A numeric column whose record holds only text: "80" is written as the number 80, while an
    // empty text or one such as "n/a" stays a string, so the value is not lost.
    bool isNumber = false;
    const qint64 parsed = value.text.toLongLong(&isNumber);
    return isNumber ? QJsonValue(static_cast<double>(parsed)) : QJsonValue(value.text);
}

QJsonValue JsonAdapter(const RecordAdapter &adapter)
{
    // An empty name stands for an adapter that is not known, and readers of the JSON get null for
    // it in place of an object with empty texts.
    if (adapter.name.isEmpty())
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{u"name"_s, adapter.name}, {u"address"_s, adapter.address}};
}

} // namespace

// Lone surrogates become U+FFFD on the way to UCS-4.
QString TerminalSafe(const QString &text)
{
    // Works on code points and not on UTF-16 units, so a character made of a surrogate pair is
    // judged and copied whole. Escape and line feed fall under Other_Control, the direction
    // override U+202E under Other_Format. Each code point gives exactly one, so nothing vanishes
    // without a trace.
    QString safe;
    safe.reserve(text.size());
    for (const auto codePoint : text.toUcs4()) {
        const QChar::Category category = QChar::category(char32_t(codePoint));
        const bool replaced = category == QChar::Other_Control || category == QChar::Other_Format;
        const char32_t shown = replaced ? kReplacement : char32_t(codePoint);
        safe.append(QString::fromUcs4(&shown, 1));
    }
    return safe;
}

// Two ideographs and one Latin letter take 2 + 2 + 1 = 5 columns.
int TerminalWidth(const QString &text)
{
    int width = 0;
    for (const auto codePoint : text.toUcs4())
        width += IsWide(char32_t(codePoint)) ? 2 : 1;
    return width;
}

QByteArray FormatTable(const std::vector<DeviceRecord> &records, const Families &families)
{
    const QStringList fieldColumns = FieldColumns(records, families);
    const QStringList names = ColumnNames(fieldColumns);
    // The header is row 0, so its names take part in the column widths like every other cell.
    std::vector<QStringList> rows{names};
    for (const DeviceRecord &record : records) {
        QStringList texts = RowTexts(record, families, fieldColumns);
        // Done before the widths are measured, because the padding must fit the text that is
        // printed.
        for (QString &text : texts)
            text = TerminalSafe(text);
        rows.push_back(std::move(texts));
    }
    // A column that no record fills is left out; family and adapter always stay.
    constexpr int kAlwaysShown = 3;
    std::vector<int> shown;
    std::vector<int> widths;
    for (int column = 0; column < int(names.size()); ++column) {
        int width = 0;
        bool filled = column < kAlwaysShown;
        // Every row counts for the width, but only rows after the header can mark a column as
        // filled, since the header has a name in each. Without records just the three fixed
        // columns remain.
        for (std::size_t row = 0; row < rows.size(); ++row) {
            width = std::max(width, TerminalWidth(rows[row][column]));
            filled = filled || (row > 0 && !rows[row][column].isEmpty());
        }
        if (filled) {
            shown.push_back(column);
            widths.push_back(width);
        }
    }
    QString out;
    for (const QStringList &row : rows) {
        QString line;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QString &text = row[shown[i]];
            line += text;
            // The last column gets no padding, so lines do not end in fill spaces. A text of width
            // 4 in a column of width 7 is followed by 7 - 4 + 2 = 5 spaces; the count cannot fall
            // below the gap, as the width is the largest in the column.
            if (i + 1 < shown.size())
                line += QString(widths[i] - TerminalWidth(text) + kColumnGap, u' ');
        }
        out += line + u'\n';
    }
    return out.toUtf8();
}

QByteArray FormatCsv(const std::vector<DeviceRecord> &records, const Families &families)
{
    const QStringList fieldColumns = FieldColumns(records, families);
    // Header and records go through the same quoting and line end, so the last line ends in CR LF
    // too.
    const auto line = [](const QStringList &texts) {
        QStringList fields;
        for (const QString &text : texts)
            fields.append(CsvField(text));
        return fields.join(u',') + u"\r\n"_s;
    };
    QString out = line(ColumnNames(fieldColumns));
    for (const DeviceRecord &record : records)
        out += line(RowTexts(record, families, fieldColumns));
    return out.toUtf8();
}

QByteArray FormatJson(const std::vector<DeviceRecord> &records, const Families &families,
                      const ScanOptions &options)
{
    QJsonArray devices;
    for (const DeviceRecord &record : records) {
        const Family *family = FamilyOf(families, record);
        QJsonObject device{{u"family"_s, StemOf(families, record)},
                           {u"adapter"_s, JsonAdapter(record.adapter)}};
        for (const RecordValue &value : record.values)
            device.insert(value.key, JsonValue(value, family));
        devices.append(device);
    }
    // QJsonObject keeps its members sorted by key, so they are not printed in the order written
    // here. A time of 2500 ms is written as 2.5 seconds.
    const QJsonObject scan{
        {u"tool"_s, u"portico-scan"_s},
        {u"version"_s, QString::fromUtf16(kScanVersion)},
        {u"seconds"_s, static_cast<double>(options.time.count()) / kMsPerSecond},
        {u"families"_s, QJsonArray::fromStringList(options.families)},
        {u"interfaces"_s, QJsonArray::fromStringList(options.interfaces)},
        {u"count"_s, static_cast<qint64>(records.size())},
        {u"devices"_s, devices},
    };
    return QJsonDocument(scan).toJson(QJsonDocument::Indented);
}

QByteArray FormatScan(const std::vector<DeviceRecord> &records, const Families &families,
                      const ScanOptions &options)
{
    switch (options.format) {
    case ScanFormat::kTable:
        return FormatTable(records, families);
    case ScanFormat::kCsv:
        return FormatCsv(records, families);
    case ScanFormat::kJson:
        return FormatJson(records, families, options);
    }
    // Reached only by a value outside the enumeration. Without a default case the compiler can
    // warn when a new format is not handled above.
    return {};
}
