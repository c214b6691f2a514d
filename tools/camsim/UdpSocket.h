// A non-blocking IPv4 UDP socket, closed with its owner. It never enables
// broadcast sending: camsim only answers its peers by unicast.
#pragma once

#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <string_view>

class UdpSocket
{
public:
    enum class SendResult { Sent, WouldBlock, Failed };

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket &) = delete;
    UdpSocket &operator=(const UdpSocket &) = delete;

    bool Bind(std::uint32_t address, std::uint16_t port, std::string *error);
    int fd() const { return socketFd; }

    // Takes one waiting datagram of at most `capacity` bytes; false when none
    // waits. `truncated` tells that the datagram was longer and was cut.
    bool Receive(std::size_t capacity, std::string *datagram, sockaddr_in *peer, bool *truncated);
    SendResult SendTo(std::string_view bytes, const sockaddr_in &peer);

private:
    int socketFd = -1;
};
