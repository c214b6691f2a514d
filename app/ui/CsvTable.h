// A table of texts as a CSV file (RFC 4180) that spreadsheet programs open
// with its Chinese texts intact: UTF-8 after a byte order mark, one record
// per row, every record ended by CR LF, fields separated by commas. A field
// that holds a comma, a double quote, a CR or an LF is enclosed in double
// quotes, each of its quotes doubled; every other field is written as it is.
// The texts are never altered otherwise.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace CsvTable
{

QByteArray Write(const QList<QStringList> &rows);

} // namespace CsvTable
