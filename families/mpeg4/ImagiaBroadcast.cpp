/*
 * Sends a ready-made request to the query port by three routes: the shared socket to the limited
 * broadcast address, the shared socket to one given address, and a fresh socket for each adapter.
 * The shared socket is only wrapped for the length of a call, while the sockets of the adapter
 * route close themselves at the end of each loop pass.
 */
#include "ImagiaBroadcast.h"

#include "CSearchChannels.h"
#include "ImagiaRequest.h"
#include "net/AdapterAddresses.h"

#include <cstddef>

namespace
{

using portico::net::Ipv4Address;
using portico::net::UdpSocket;

// More adapters than a camera installer's computer has.
constexpr std::size_t kMaxAdapters = 16;

bool SendWhole(UdpSocket &socket, const char *data, int length, Ipv4Address to)
{
    return socket.SendTo(data, static_cast<std::size_t>(length), {to, imagia::kQueryPort}) ==
           length;
}

} // namespace

bool BroadcastQuery(CSearchChannels *channels, const char *data, int length)
{
    // A negative length has to stop here, since the cast to std::size_t below would turn it into a
    // huge count.
    if (!channels || !data || length < 0)
        return false;
    // The channels keep the plain handle; it is borrowed for the send and left open.
    portico::net::UdpSocket socket = portico::net::UdpSocket::Adopt(channels->broadcastSocket);
    const long sent = socket.SendTo(data, static_cast<std::size_t>(length),
                                    {portico::net::kLimitedBroadcast, imagia::kQueryPort});
    // Gives the handle up before the wrapper is destroyed; otherwise its destructor would close
    // the socket that the channels still hold.
    socket.Release();
    return sent == length;
}

int BroadcastFromAdapters(const char *data, int length)
{
    if (!data || length < 0)
        return 0;
    portico::net::AdapterNetwork networks[kMaxAdapters];
    const std::size_t count = portico::net::ListAdapterNetworks(networks, kMaxAdapters);
    int sent = 0;
    for (std::size_t i = 0; i < count; ++i) {
        UdpSocket socket;
        // Port 0 lets the system pick a free port. An adapter that fails here is skipped and the
        // others still send.
        if (!socket.Open() || !socket.SetBroadcast(true) || !socket.Bind({networks[i].address, 0}))
            continue;
        sent += SendWhole(socket, data, length, portico::net::kLimitedBroadcast);
        const Ipv4Address directed = networks[i].DirectedBroadcast();
        if (directed != networks[i].address && directed != portico::net::kLimitedBroadcast)
            sent += SendWhole(socket, data, length, directed);
    }
    return sent;
}

bool QueryAddress(CSearchChannels *channels, const char *data, int length, Ipv4Address address)
{
    if (!channels || !data || length < 0)
        return false;
    UdpSocket socket = UdpSocket::Adopt(channels->broadcastSocket);
    const bool sent = SendWhole(socket, data, length, address);
    socket.Release();
    return sent;
}
