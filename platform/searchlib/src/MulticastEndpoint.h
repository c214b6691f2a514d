// One endpoint of the library: the sockets that send to the group (one per
// local address handed over, or one by the default route), a loopback socket
// that wakes the receive thread, and the receive thread that checks every
// datagram and calls the callback.
//
// The receive thread shares the endpoint's state through a shared pointer,
// so that Close can leave a running callback alone: the thread frees the
// state when that callback returns.
#pragma once

#include "SearchLib.h"
#include "net/Ipv4Endpoint.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace portico::net
{
class UdpSocket;
}

namespace searchlib
{

class MulticastEndpoint
{
public:
    struct Shared;

    // Null for a bad group or hop limit, or when a socket or the thread
    // cannot be created.
    static std::unique_ptr<MulticastEndpoint> Open(portico::net::Ipv4Endpoint group, int hopLimit,
                                                   SearchLibHandle handle);
    ~MulticastEndpoint();
    MulticastEndpoint(const MulticastEndpoint &) = delete;
    MulticastEndpoint &operator=(const MulticastEndpoint &) = delete;

    // Returns the number of addresses in use.
    int SetLocalAddresses(const portico::net::Ipv4Address *addresses, std::size_t count);
    void SetCallback(SearchLibCallback callback, void *context);
    // The sequence of the next command: 1, 2, ... Owner's thread.
    std::uint32_t NextSequence() { return ++commandSequence; }
    // Sends the datagram to the group from every socket; returns how many it left from.
    int SendToGroup(const unsigned char *datagram, std::size_t length);
    // New sockets for one command, bound like the senders (one per local
    // address in use, or one by the default route), so that the command's
    // answers and its re-search's replies reach the caller's thread and never
    // meet the receive thread. Empty when none can be opened.
    std::vector<portico::net::UdpSocket> OpenCommandSockets() const;
    portico::net::Ipv4Endpoint Group() const;

private:
    MulticastEndpoint(std::shared_ptr<Shared> shared, std::thread receiver);
    void StopReceiver();

    std::shared_ptr<Shared> shared;
    std::thread receiver;
    std::uint32_t commandSequence = 0;
    std::vector<portico::net::Ipv4Address> localAddresses; // those in use; owner's thread
};

// The steady clock in milliseconds, as records are stamped with it.
std::uint64_t SteadyMilliseconds();

} // namespace searchlib
