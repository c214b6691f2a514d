/*
 * Joins the rows into one UTF-16 text, quoting only where needed, and encodes it once at the end
 * behind the byte order mark.
 */
#include "CsvTable.h"

namespace CsvTable
{
namespace
{

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr QStringView kRecordEnd = u"\r\n";

bool NeedsQuotes(const QString &field)
{
    for (const QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

void AppendField(QString &text, const QString &field)
{
    if (!NeedsQuotes(field)) {
        text += field;
        return;
    }
    text += u'"';
    for (const QChar c : field) {
        // The field 5" pipe is written as "5"" pipe": each inner quote is preceded by a second
        // one.
        if (c == u'"')
            text += u'"';
        text += c;
    }
    text += u'"';
}

} // namespace

QByteArray Write(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        for (qsizetype field = 0; field < row.size(); ++field) {
            if (field > 0)
                text += u',';
            AppendField(text, row[field]);
        }
        // A row without fields still yields its record end, an empty line.
        text += kRecordEnd;
    }
    return QByteArray(kByteOrderMark) + text.toUtf8();
}

} // namespace CsvTable
