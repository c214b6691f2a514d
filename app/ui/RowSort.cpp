#include "RowSort.h"

#include <utility>

namespace RowSort
{

void QuickSortRows(std::vector<int> &rows, int low, int high, bool ascending,
                   const CompareRows &compare)
{
    // The pivot row itself stops both walks, and every exchange leaves an
    // entry behind that stops them again, so i and j stay inside low..high.
    const auto before = [&](int row, int pivot) {
        const int order = compare(row, pivot);
        return ascending ? order < 0 : order > 0;
    };
    const auto after = [&](int row, int pivot) {
        const int order = compare(row, pivot);
        return ascending ? order > 0 : order < 0;
    };
    while (low < high) {
        const int pivot = rows[(low + high) / 2];
        int i = low;
        int j = high;
        do {
            while (before(rows[i], pivot))
                ++i;
            while (after(rows[j], pivot))
                --j;
            if (j < i)
                break;
            if (i != j)
                std::swap(rows[i], rows[j]);
            ++i;
            --j;
        } while (i <= j);
        if (low < j)
            QuickSortRows(rows, low, j, ascending, compare);
        low = i;
    }
}

} // namespace RowSort
