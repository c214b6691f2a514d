// A scripted stand-in for the NexoSdk exports that the smart page and its
// settings dialog call: it records every call and the records handed over,
// serves a device table the test fills, and posts notifications to the
// page's target from a thread of its own, as the service thread does.
#pragma once

#include "NexoSdk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fakenexo
{

struct State {
    NexoWindowHandle target = nullptr;
    unsigned int message = 0;
    // The exports called, in order, by name without the "Nexo" prefix.
    std::vector<std::string> calls;
    // Slots in use, walked in this order.
    std::vector<LumoDeviceRecord> table;
    // Copies of the records of the last command.
    LumoDeviceRecord current{};
    LumoDeviceRecord desired{};
};

// Window thread, like the exports.
State &Fake();
void Reset();
// Posts `message` with wParam to the target from another thread and returns
// once the post call has returned.
void PostFromServiceThread(std::uintptr_t wParam);

// A record as the library returns it: size stamp, inUse set, credentials empty.
LumoDeviceRecord Device(const std::string &name, const std::string &ip, const std::string &mac,
                        std::uint16_t httpPort = 80);

} // namespace fakenexo
