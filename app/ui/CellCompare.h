// The comparison by which a header click orders two cells of one column. The
// first rule that fits both texts decides:
//   1. both complete unsigned hexadecimal numbers (so 80 < 554 < 1024, FF == ff);
//   2. both decimal numbers, each with nothing or exactly one "%" after it;
//   3. both dotted IPv4 addresses, compared as 32-bit numbers (10.0.0.9 <
//      10.0.0.10), which no other rule reads;
//   4. both dates or times (DateReader);
//   5. ordinal comparison of the UTF-16 code units, case-sensitive.
// Rules 1 and 2 apply only when the first text is not empty.
#pragma once

#include <QStringView>

namespace CellCompare
{

// -1, 0 or 1 as a sorts before, with or after b.
int CompareCellTexts(QStringView a, QStringView b);

} // namespace CellCompare
