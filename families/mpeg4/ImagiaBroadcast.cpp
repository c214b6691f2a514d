#include "ImagiaBroadcast.h"

#include "CSearchChannels.h"
#include "ImagiaRequest.h"

bool BroadcastQuery(CSearchChannels *channels, const char *data, int length)
{
    if (!channels || !data || length < 0)
        return false;
    // The channels keep the plain handle; it is borrowed for the send and left open.
    portico::net::UdpSocket socket = portico::net::UdpSocket::Adopt(channels->broadcastSocket);
    const long sent = socket.SendTo(data, static_cast<std::size_t>(length),
                                    {portico::net::kLimitedBroadcast, imagia::kQueryPort});
    socket.Release();
    return sent == length;
}
