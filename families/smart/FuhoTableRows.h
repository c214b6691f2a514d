// What the smart page's rows show: the records of the library's in-use slots,
// in slot order, as the last walk of the table listed them. The page lists
// the whole table on every change; comparing each record with the one its row
// shows lets it touch only the rows whose device changed, so a walk costs one
// comparison per unchanged device. Window thread only.
#pragma once

#include "NexoSdk.h"

#include <cstddef>
#include <vector>

class FuhoTableRows
{
public:
    enum class Change { kUnchanged, kChanged, kAdded };

    // The record that row `row` of the current walk shows (rows are visited
    // from 0 up, each once): whether the row is new, shows another record
    // than before, or stays as it was.
    Change Show(std::size_t row, const LumoDeviceRecord &record);
    // Ends a walk that listed `count` rows; the rows after them are gone.
    void EndWalk(std::size_t count);
    void Clear() { shown.clear(); }
    std::size_t size() const { return shown.size(); }

private:
    std::vector<LumoDeviceRecord> shown;
};
