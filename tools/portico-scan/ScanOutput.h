// What portico-scan prints, as UTF-8 bytes. The value columns are the
// schema columns of the registry's families, each key once, in the
// registry's order; the family of a record is named by its stem.
//   table  aligned columns for a terminal, the columns that any record fills;
//          control and bidirectional-format characters of device texts are
//          shown as U+FFFD, so no device text can reach the terminal as an
//          escape sequence or reorder the line;
//   csv    RFC 4180: a header line and one line per device, every column
//          always present, CRLF line ends, a field quoted (quotes doubled)
//          when it holds a comma, a quote, CR or LF; texts otherwise exact;
//   json   one object, described in docs/portico-scan.md.
#pragma once

#include "DeviceRecord.h"
#include "Family.h"
#include "ScanOptions.h"

#include <QByteArray>
#include <QString>
#include <vector>

QByteArray FormatScan(const std::vector<DeviceRecord> &records, const Families &families,
                      const ScanOptions &options);

QByteArray FormatTable(const std::vector<DeviceRecord> &records, const Families &families);
QByteArray FormatCsv(const std::vector<DeviceRecord> &records, const Families &families);
QByteArray FormatJson(const std::vector<DeviceRecord> &records, const Families &families,
                      const ScanOptions &options);

// The text with every control or bidirectional-format character replaced by U+FFFD.
QString TerminalSafe(const QString &text);
// Columns a text takes on a terminal: wide East Asian characters take two.
int TerminalWidth(const QString &text);
