// The search side of the SDK: one broadcast socket per local adapter address
// (or one by the default route), re-read at every search so that adapters
// that came or went since count; one socket for searches by unicast; a
// loopback socket that wakes the receive thread; and the receive thread that
// checks every datagram and calls the search callback.
//
// The receive thread shares the state through a shared pointer, so that the
// engine can be destroyed from inside a callback: the thread then frees the
// state when that callback returns.
#pragma once

#include "dhnetsdk.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

namespace dhnetsdk
{

class DhSearchEngine
{
public:
    struct Shared;

    // Null when no socket or the thread cannot be created.
    static std::unique_ptr<DhSearchEngine> Open();
    // No callback begins afterwards; a running one is waited for, unless
    // this runs on the receive thread itself.
    ~DhSearchEngine();
    DhSearchEngine(const DhSearchEngine &) = delete;
    DhSearchEngine &operator=(const DhSearchEngine &) = delete;

    // Replaces the callback; `token` names this search for StopSearch.
    void SetCallback(DhSearchCallback callback, void *context, std::uintptr_t token);
    // Clears the callback when `token` is the current search, then waits for
    // a running callback as the destructor does. True when it was current.
    bool ClearCallback(std::uintptr_t token);
    // Brings the broadcast sockets in line with the adapter list, then sends
    // one search from every one; returns how many it left from.
    int SendSearch();
    // Sends one search by unicast to each of the `count` addresses (host
    // order) that is a unicast address; returns how many went out.
    int SendSearchTo(const unsigned int *addresses, std::size_t count);

private:
    DhSearchEngine(std::shared_ptr<Shared> shared, std::thread receiver);

    std::shared_ptr<Shared> shared;
    std::thread receiver;
};

// The steady clock in milliseconds, as records are stamped with it.
std::uint64_t SteadyMilliseconds();

} // namespace dhnetsdk
