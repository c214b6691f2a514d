// Reads back what an export wrote, by the rules of RFC 4180 alone, written
// apart from the writer so that a quoting mistake on either side shows: a
// UTF-8 byte order mark, then records each ended by CR LF, fields split by
// commas, a quoted field with its quotes doubled. Anything else is no CSV.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

inline std::optional<QList<QStringList>> ReadCsv(const QByteArray &bytes)
{
    const QByteArray bom("\xEF\xBB\xBF");
    if (!bytes.startsWith(bom))
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes.sliced(bom.size()));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    qsizetype at = 0;
    const auto atRecordEnd = [&] {
        return at + 1 < text.size() && text[at] == u'\r' && text[at + 1] == u'\n';
    };
    while (at < text.size()) {
        if (text[at] == u'"') {
            ++at;
            for (;;) {
                if (at >= text.size())
                    return std::nullopt;
                if (text[at] == u'"') {
                    if (at + 1 < text.size() && text[at + 1] == u'"') {
                        field += u'"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at++];
            }
        } else {
            while (at < text.size() && text[at] != u',' && text[at] != u'"' && !atRecordEnd()) {
                if (text[at] == u'\r' || text[at] == u'\n')
                    return std::nullopt;
                field += text[at++];
            }
        }
        row.append(field);
        field.clear();
        if (at < text.size() && text[at] == u',') {
            ++at;
            if (at == text.size())
                return std::nullopt;
        } else if (atRecordEnd()) {
            at += 2;
            rows.append(row);
            row.clear();
        } else {
            return std::nullopt;
        }
    }
    if (!row.isEmpty())
        return std::nullopt;
    return rows;
}
