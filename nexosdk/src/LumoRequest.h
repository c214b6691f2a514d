#pragma once

namespace nexo
{

// Work that callers hand to the service thread. The number is the priority:
// the lowest pending request is served first.
enum LumoRequest : int {
    LumoRequestNone = 0,
    LumoRequestClear = 1,
    LumoRequestQuery = 2,
    LumoRequestUpdate = 3,
    LumoRequestReboot = 4,
    LumoRequestRestore = 5,
    LumoRequestDefault = 6,
};

inline constexpr int kFirstRequest = LumoRequestClear;
inline constexpr int kLastRequest = LumoRequestDefault;

} // namespace nexo
