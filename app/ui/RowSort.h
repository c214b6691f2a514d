// The quicksort by which a header click orders the rows of a list: an array
// of row indexes is sorted while the rows themselves stay in place. Rows that
// compare equal end where the partitioning leaves them (no secondary key), so
// the order below is part of the control's behaviour.
#pragma once

#include <functional>
#include <vector>

namespace RowSort
{

// -1, 0 or 1 as row a sorts before, with or after row b. It must give the
// same answer for the same pair throughout one sort.
using CompareRows = std::function<int(int rowA, int rowB)>;

// Sorts positions low..high of rows: the pivot is the row at position
// (low + high) / 2; i and j walk inwards and exchange out-of-place entries;
// the left part is sorted by a nested call, the right part by the next pass.
void QuickSortRows(std::vector<int> &rows, int low, int high, bool ascending,
                   const CompareRows &compare);

} // namespace RowSort
