/*
 * Wraps a native UDP socket handle in a move-only owner and translates between host-order
 * endpoints and the network-order sockaddr_in of the system calls. Open creates the handle, the
 * option calls and Bind prepare it, SendTo and ReceiveFrom carry single datagrams, and Close or
 * the destructor ends it. Whatever takes the handle out of an object leaves kInvalidSocket behind,
 * so that object has nothing left to close. ReceiveFrom has a Windows body and a POSIX body, which
 * both report an oversized datagram as a length above the capacity.
 */
#include "net/UdpSocket.h"

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace portico::net
{

namespace
{

sockaddr_in ToSockaddr(Ipv4Endpoint endpoint)
{
    sockaddr_in address;
    // Also clears the sin_zero padding, which the assignments below do not touch.
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

Ipv4Endpoint FromSockaddr(const sockaddr_in &address)
{
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

void CloseNative(NativeSocket handle)
{
#ifdef _WIN32
    closesocket(handle);
#else
    ::close(handle);
#endif
}

} // namespace

UdpSocket::~UdpSocket()
{
    Close();
}

UdpSocket::UdpSocket(UdpSocket &&other) noexcept
    : handle(std::exchange(other.handle, kInvalidSocket))
{
}

UdpSocket &UdpSocket::operator=(UdpSocket &&other) noexcept
{
    // Without this test a self-move would close the very handle it is about to keep.
    if (this != &other) {
        Close();
        handle = std::exchange(other.handle, kInvalidSocket);
    }
    return *this;
}

bool UdpSocket::Open()
{
    // Opening again drops the earlier handle together with its options and binding; if the new
    // socket cannot be created, the object stays invalid.
    Close();
#if defined(_WIN32)
    handle = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
#elif defined(SOCK_CLOEXEC)
    // Sets close-on-exec in the same step as the creation, so no program started by another thread
    // in between can inherit the handle.
    handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
#else
    handle = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
#endif
    return IsValid();
}

void UdpSocket::Close()
{
    if (!IsValid())
        return;
    // The member becomes invalid before the system call, so a later Close or the destructor stops
    // at the check above.
    CloseNative(std::exchange(handle, kInvalidSocket));
}

bool UdpSocket::Shutdown()
{
#ifdef _WIN32
    return ::shutdown(handle, SD_BOTH) == 0;
#else
    // Linux reports ENOTCONN for an unconnected datagram socket but shuts it down all the same.
    return ::shutdown(handle, SHUT_RDWR) == 0 || errno == ENOTCONN;
#endif
}

UdpSocket UdpSocket::Adopt(NativeSocket handle)
{
    UdpSocket socket;
    // The new socket holds no handle yet, so nothing is lost by overwriting. The caller must have
    // given up ownership, or the handle would be closed twice.
    socket.handle = handle;
    return socket;
}

NativeSocket UdpSocket::Release()
{
    return std::exchange(handle, kInvalidSocket);
}

bool UdpSocket::SetBroadcast(bool enabled)
{
    const int value = enabled ? 1 : 0;
    return ::setsockopt(handle, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char *>(&value),
                        sizeof value) == 0;
}

int UdpSocket::SetReceiveBuffer(int bytes)
{
    if (::setsockopt(handle, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char *>(&bytes),
                     sizeof bytes) != 0)
        return -1;
    // Read back because setsockopt also succeeds when the system grants less than was asked.
    int granted = 0;
    char *grantedBytes = reinterpret_cast<char *>(&granted);
    socklen_t length = sizeof granted;
    if (::getsockopt(handle, SOL_SOCKET, SO_RCVBUF, grantedBytes, &length) != 0)
        return -1;
#ifdef __linux__
    // Linux doubles the granted size to leave room for its own bookkeeping, and reports the double.
    granted /= 2;
#endif
    return granted;
}

bool UdpSocket::Bind(Ipv4Endpoint local)
{
    const sockaddr_in address = ToSockaddr(local);
    return ::bind(handle, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

// After a Bind to port 0 this tells which port the system picked. On failure *local keeps its
// value.
bool UdpSocket::LocalEndpoint(Ipv4Endpoint *local) const
{
    sockaddr_in address;
    socklen_t length = sizeof address;
    if (::getsockname(handle, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    *local = FromSockaddr(address);
    return true;
}

long UdpSocket::SendTo(const void *data, std::size_t length, Ipv4Endpoint to)
{
    const sockaddr_in address = ToSockaddr(to);
#ifdef _WIN32
    return ::sendto(handle, static_cast<const char *>(data), static_cast<int>(length), 0,
                    reinterpret_cast<const sockaddr *>(&address), sizeof address);
#else
    return static_cast<long>(::sendto(
        handle, data, length, 0, reinterpret_cast<const sockaddr *>(&address), sizeof address));
#endif
}

#ifdef _WIN32

long UdpSocket::ReceiveFrom(void *buffer, std::size_t capacity, Ipv4Endpoint *from)
{
    sockaddr_in address;
    int addressLength = sizeof address;
    const int received = ::recvfrom(handle, static_cast<char *>(buffer), static_cast<int>(capacity),
                                    0, reinterpret_cast<sockaddr *>(&address), &addressLength);
    if (received == SOCKET_ERROR) {
        // Winsock reports a datagram that did not fit as an error; its true
        // length is not known, only that it exceeds the buffer.
        if (WSAGetLastError() != WSAEMSGSIZE)
            return -1;
        if (from)
            *from = FromSockaddr(address);
        // With a capacity of 2048 this gives 2049, so a caller comparing the length with its
        // capacity notices the cut.
        return static_cast<long>(capacity) + 1;
    }
    if (from)
        *from = FromSockaddr(address);
    return received;
}

#else

long UdpSocket::ReceiveFrom(void *buffer, std::size_t capacity, Ipv4Endpoint *from)
{
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    iovec part{buffer, capacity};
    msghdr message;
    std::memset(&message, 0, sizeof message);
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
#ifdef __linux__
    // With MSG_TRUNC Linux returns the datagram's real length.
    constexpr int kFlags = MSG_TRUNC;
#else
    constexpr int kFlags = 0;
#endif
    // recvmsg is used because its msg_flags report a truncated datagram even where the returned
    // length does not.
    ssize_t received = ::recvmsg(handle, &message, kFlags);
    if (received < 0)
        return -1;
    // Covers systems that return only the stored length: 3000 bytes sent into a 2048-byte buffer
    // come back as 2048 and become 2049. Where the real length 3000 was returned, it already
    // exceeds the capacity and is kept.
    if ((message.msg_flags & MSG_TRUNC) && static_cast<std::size_t>(received) <= capacity)
        received = static_cast<ssize_t>(capacity) + 1;
    if (from)
        *from = FromSockaddr(address);
    // An empty datagram gives 0, which is a successful receive and not an error.
    return static_cast<long>(received);
}

#endif

} // namespace portico::net
