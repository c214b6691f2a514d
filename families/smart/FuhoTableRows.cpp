/*
 * Keeps a copy of each row's record; Show updates it as it compares, and EndWalk cuts off rows the
 * walk no longer reached.
 */
#include "FuhoTableRows.h"

#include <cstring>

FuhoTableRows::Change FuhoTableRows::Show(std::size_t row, const LumoDeviceRecord &record)
{
    if (row >= shown.size()) {
        shown.resize(row + 1);
        shown[row] = record;
        return Change::kAdded;
    }
    // Compares raw bytes, so a difference behind a text's NUL also counts as a change.
    if (std::memcmp(&shown[row], &record, sizeof record) == 0)
        return Change::kUnchanged;
    shown[row] = record;
    return Change::kChanged;
}

void FuhoTableRows::EndWalk(std::size_t count)
{
    if (count < shown.size())
        shown.resize(count);
}
