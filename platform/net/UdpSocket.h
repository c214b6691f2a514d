#pragma once

#include "net/Ipv4Endpoint.h"

#include <cstddef>
#include <cstdint>

namespace portico::net
{

// The receive buffer of every socket that takes discovery answers. Up to 512 devices of a family
// answer one search at once, many more answers than the system's default buffer (about 200 KiB on
// Linux) holds while the receiving thread is busy with earlier ones.
inline constexpr int kDiscoveryReceiveBuffer = 4 * 1024 * 1024;

#ifdef _WIN32
using NativeSocket = std::uintptr_t; // SOCKET
inline constexpr NativeSocket kInvalidSocket = ~NativeSocket{0};
#else
using NativeSocket = int;
inline constexpr NativeSocket kInvalidSocket = -1;
#endif

// One IPv4 UDP socket. Owns its handle and closes it on destruction; a
// default-constructed or closed socket holds the invalid handle. Not shared
// between threads except that the owner may close it after the user stopped.
class UdpSocket
{
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket &&other) noexcept;
    UdpSocket &operator=(UdpSocket &&other) noexcept;
    UdpSocket(const UdpSocket &) = delete;
    UdpSocket &operator=(const UdpSocket &) = delete;

    bool Open();
    void Close();
    // Ends receiving and sending without closing the handle. On Linux a receive blocked in
    // another thread returns, and every later receive returns at once; Winsock under wine wakes
    // no blocked receive, so a receive thread that must stop promptly waits in bounded slices
    // (ReadableWait) and checks its stop flag between them.
    bool Shutdown();

    // Takes over a handle that Release() gave up, for a handle kept as a plain value in a shared
    // place; the invalid handle gives an invalid socket.
    static UdpSocket Adopt(NativeSocket handle);
    // Gives up the handle without closing it and leaves this socket invalid.
    NativeSocket Release();
    bool IsValid() const { return handle != kInvalidSocket; }
    NativeSocket Native() const { return handle; }

    bool SetBroadcast(bool enabled);
    // Asks for a receive buffer of `bytes`, where datagrams wait until they are read instead of
    // being dropped. The system may grant less: Linux caps the request at net.core.rmem_max.
    // Returns the bytes granted, or -1.
    int SetReceiveBuffer(int bytes);
    bool Bind(Ipv4Endpoint local);
    bool LocalEndpoint(Ipv4Endpoint *local) const;

    // Returns the number of bytes sent, or -1.
    long SendTo(const void *data, std::size_t length, Ipv4Endpoint to);

    // Receives one datagram into buffer. Returns its length, or -1 on error.
    // A datagram that did not fit (only capacity bytes are stored) gives a
    // length above capacity: its true length, or capacity + 1 on Windows,
    // where Winsock does not tell it. *from may be null.
    long ReceiveFrom(void *buffer, std::size_t capacity, Ipv4Endpoint *from);

private:
    NativeSocket handle = kInvalidSocket;
};

} // namespace portico::net
