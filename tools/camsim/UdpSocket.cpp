/*
 * Creates one non-blocking UDP descriptor in Bind, which has to come before Receive and SendTo,
 * and closes it in the destructor.
 */
#include "UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

UdpSocket::~UdpSocket()
{
    if (socketFd >= 0)
        close(socketFd);
}

bool UdpSocket::Bind(std::uint32_t address, std::uint16_t port, std::string *error)
{
    socketFd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socketFd < 0) {
        *error = std::string("cannot create a UDP socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    local.sin_port = htons(port);
    // On failure the descriptor stays in socketFd, where the destructor finds and closes it.
    if (bind(socketFd, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
        *error = "cannot bind UDP port " + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool UdpSocket::Receive(std::size_t capacity, std::string *datagram, sockaddr_in *peer,
                        bool *truncated)
{
    datagram->resize(capacity);
    socklen_t peerSize = sizeof *peer;
    // MSG_TRUNC makes recvfrom return the datagram's real length even when the buffer is smaller:
    // with a capacity of 1000, a datagram of 1400 bytes returns 1400, so `truncated` is set and
    // the first 1000 bytes are kept.
    const ssize_t length = recvfrom(socketFd, datagram->data(), capacity, MSG_TRUNC,
                                    reinterpret_cast<sockaddr *>(peer), &peerSize);
    // Zero is a valid, empty datagram, so only a negative length counts as nothing received.
    if (length < 0)
        return false;
    *truncated = static_cast<std::size_t>(length) > capacity;
    datagram->resize(*truncated ? capacity : static_cast<std::size_t>(length));
    return true;
}

UdpSocket::SendResult UdpSocket::SendTo(std::string_view bytes, const sockaddr_in &peer)
{
    const ssize_t sent = sendto(socketFd, bytes.data(), bytes.size(), 0,
                                reinterpret_cast<const sockaddr *>(&peer), sizeof peer);
    if (sent >= 0)
        return SendResult::Sent;
    // A full buffer is a passing state, kept apart from Failed so that the caller can try the same
    // datagram again.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS)
        return SendResult::WouldBlock;
    return SendResult::Failed;
}
