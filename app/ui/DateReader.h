// Reads the dates and times that people put in device lists, the way the
// user-default locale of a US system reads them, as a point in time.
//
// Accepted, with white space around the whole text ignored and letters in any
// case:
//   date  2024-01-31, 2024/1/31         year first (four digits), then month, day
//         1/31/2024, 1-31-2024          month first, four-digit year last
//         Jan 31 2024, January 31, 2024 month name, day, year
//         31 Jan 2024, 31 January, 2024 day, month name, year
//         (month names in English, in full or by their first three letters)
//   time  12:30, 12:30:45               hours 0-23
//         12:30 PM, 9:05:10am           hours 1-12 with AM or PM
// A date, a time, or a date followed by white space and a time. A text with
// only a time is that time on 30 December 1899. Day and month must exist in
// the proleptic Gregorian calendar; years run from 1000 to 9999.
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace DateReader
{

// Seconds since 30 December 1899 00:00, negative before it, so that every
// earlier moment gives a smaller value.
std::optional<qint64> ReadDate(QStringView text);

} // namespace DateReader
