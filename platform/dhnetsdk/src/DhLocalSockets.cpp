/*
 * Opens broadcast sockets on the local adapter addresses, with one on the any address as the
 * fallback when none of those opens. OpenAdapterSockets hands its caller fresh sockets to use with
 * SendToDevices, while RefreshAdapterSockets builds a new list out of the previous one's shared
 * sockets and leaves that list unchanged.
 */
#include "DhLocalSockets.h"

#include "DhWire.h"
#include "net/AdapterAddresses.h"

namespace dhnetsdk
{

using portico::net::Ipv4Address;
using portico::net::UdpSocket;

namespace
{

constexpr std::size_t kMaxAdapters = 16;

bool OpenBroadcastSocket(Ipv4Address local, UdpSocket *socket)
{
    // Port 0 lets the system choose a free port.
    return socket->Open() && socket->SetBroadcast(true) && socket->Bind({local, 0});
}

} // namespace

std::vector<UdpSocket> OpenAdapterSockets()
{
    Ipv4Address addresses[kMaxAdapters];
    const std::size_t count = portico::net::ListAdapterAddresses(addresses, kMaxAdapters);
    std::vector<UdpSocket> sockets;
    for (std::size_t i = 0; i < count; ++i) {
        UdpSocket socket;
        if (OpenBroadcastSocket(addresses[i], &socket))
            sockets.push_back(std::move(socket));
    }
    if (!sockets.empty())
        return sockets;
    UdpSocket fallback;
    if (OpenBroadcastSocket(portico::net::kAnyAddress, &fallback))
        sockets.push_back(std::move(fallback));
    return sockets;
}

namespace
{

std::shared_ptr<AdapterSocket> OpenSearchSocket(Ipv4Address local)
{
    auto opened = std::make_shared<AdapterSocket>();
    opened->local = local;
    if (!OpenBroadcastSocket(local, &opened->socket))
        return nullptr;
    opened->socket.SetReceiveBuffer(portico::net::kDiscoveryReceiveBuffer);
    return opened;
}

} // namespace

AdapterSockets RefreshAdapterSockets(const AdapterSockets &current)
{
    Ipv4Address addresses[kMaxAdapters];
    const std::size_t count = portico::net::ListAdapterAddresses(addresses, kMaxAdapters);
    AdapterSockets refreshed;
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<AdapterSocket> kept;
        for (const std::shared_ptr<AdapterSocket> &socket : current) {
            // With sockets on A and B and adapters B and C listed, the result is B's old socket
            // and a new one for C. Keeping the same pointer matters: RefreshSenders compares the
            // lists by pointer and wakes the receive thread only on a difference.
            if (socket->local == addresses[i])
                kept = socket;
        }
        if (!kept)
            kept = OpenSearchSocket(addresses[i]);
        if (kept)
            refreshed.push_back(std::move(kept));
    }
    if (!refreshed.empty())
        return refreshed;
    // An existing default-route socket is reused, so its port stays the same.
    for (const std::shared_ptr<AdapterSocket> &socket : current) {
        if (socket->local == portico::net::kAnyAddress)
            return {socket};
    }
    if (std::shared_ptr<AdapterSocket> fallback = OpenSearchSocket(portico::net::kAnyAddress))
        refreshed.push_back(std::move(fallback));
    return refreshed;
}

int SendToDevices(std::vector<UdpSocket> &sockets, const unsigned char *datagram,
                  std::size_t length)
{
    int sent = 0;
    for (UdpSocket &socket : sockets) {
        // A failed or short send does not count; three sockets with one failure give 2.
        if (socket.SendTo(datagram, length, {portico::net::kLimitedBroadcast, kDevicePort}) ==
            static_cast<long>(length))
            ++sent;
    }
    return sent;
}

} // namespace dhnetsdk
