/*
 * Keeps the sockets that send to the group and runs the thread that reads what comes back to them.
 * Open builds a Shared state and starts the thread on it; each received datagram then goes through
 * ReadOne, which checks and stamps it, to Deliver, which calls the callback. The owner's thread
 * changes senders, callback and the closing flag under one lock, and a datagram to the loopback
 * socket makes the receive thread notice new senders or a close without waiting out its timeout.
 * Command sockets are opened with the same settings but are not added to that thread's list.
 */
#include "MulticastEndpoint.h"

#include "SearchLibReply.h"
#include "SearchLibWire.h"
#include "net/Multicast.h"
#include "net/ReadableWait.h"
#include "net/SocketLayer.h"
#include "net/UdpSocket.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

namespace searchlib
{

using portico::net::Ipv4Address;
using portico::net::Ipv4Endpoint;
using portico::net::ReadableWait;
using portico::net::UdpSocket;

namespace
{

// Larger than any datagram of the protocol, so that an over-long one shows
// its true length and is dropped.
constexpr std::size_t kReceiveCapacity = 2048;
// The receive thread also looks at the stop flag this often when no wake-up
// datagram arrives.
constexpr int kWaitMs = 250;
constexpr int kMaxHops = 255;

using SocketList = std::vector<std::shared_ptr<UdpSocket>>;

// Port 0 lets the system choose a free port. An address of kAnyAddress leaves the multicast
// interface to the default route. The receive buffer size is the one step whose failure does not
// fail the socket.
bool OpenSocket(Ipv4Address local, int hopLimit, UdpSocket *socket)
{
    if (!socket->Open() || !socket->Bind({local, 0}))
        return false;
    socket->SetReceiveBuffer(portico::net::kDiscoveryReceiveBuffer);
    if (local != portico::net::kAnyAddress && !portico::net::SetMulticastInterface(*socket, local))
        return false;
    return portico::net::SetMulticastHops(*socket, hopLimit) &&
           portico::net::SetMulticastLoopback(*socket, false);
}

std::shared_ptr<UdpSocket> OpenSender(Ipv4Address local, int hopLimit)
{
    auto socket = std::make_shared<UdpSocket>();
    return OpenSocket(local, hopLimit, socket.get()) ? socket : nullptr;
}

} // namespace

// Owned jointly by the endpoint and the receive thread. The members above the lock are set in Open
// before the thread starts and stay unchanged until destruction, so both threads read them without
// locking.
struct MulticastEndpoint::Shared {
    Ipv4Endpoint group;
    int hopLimit = 0;
    SearchLibHandle handle = nullptr;
    UdpSocket wake;
    Ipv4Endpoint wakeEndpoint;
    bool socketLayerStarted = false;

    std::mutex lock; // guards everything below
    SocketList senders;
    SearchLibCallback callback = nullptr;
    void *context = nullptr;
    bool closing = false;
    bool inCallback = false;
    std::thread::id receiverId;

    ~Shared()
    {
        // The sockets are closed by hand because members are destroyed only after this body, which
        // would be after Cleanup.
        wake.Close();
        senders.clear();
        if (socketLayerStarted)
            portico::net::SocketLayer::Cleanup();
    }

    SocketList Senders()
    {
        // The copy shares ownership, so a socket that SetLocalAddresses replaces stays open while
        // another thread still waits on it or sends from it.
        std::lock_guard guard(lock);
        return senders;
    }

    bool Closing()
    {
        std::lock_guard guard(lock);
        return closing;
    }

    void Deliver(unsigned int source, const unsigned char *record)
    {
        SearchLibCallback call = nullptr;
        void *callContext = nullptr;
        {
            // Testing closing and setting inCallback under one lock leaves StopReceiver two cases:
            // it sees the callback running, or no callback starts any more.
            std::lock_guard guard(lock);
            if (closing || !callback)
                return;
            call = callback;
            callContext = context;
            inCallback = true;
        }
        // Called without the lock, so that the callback may itself call SetCallback or close the
        // endpoint, both of which take this mutex.
        call(handle, source, record, callContext);
        std::lock_guard guard(lock);
        inCallback = false;
    }

    void ReadOne(UdpSocket &socket)
    {
        unsigned char datagram[kReceiveCapacity];
        Ipv4Endpoint from;
        const long length = socket.ReceiveFrom(datagram, sizeof datagram, &from);
        if (length < 0 || static_cast<std::size_t>(length) > sizeof datagram)
            return;
        const unsigned char *checked = CheckReply(datagram, static_cast<std::size_t>(length));
        if (!checked)
            return;
        // The callback gets a pointer to this local buffer, so it must copy whatever it wants to
        // keep after it returns.
        unsigned char record[kRecordSize];
        std::memcpy(record, checked, sizeof record);
        StampRecord(record, SteadyMilliseconds());
        Deliver(from.address, record);
    }

    void Wake()
    {
        const unsigned char wakeByte = 0;
        wake.SendTo(&wakeByte, sizeof wakeByte, wakeEndpoint);
    }

    void DrainWake()
    {
        unsigned char byte[kReceiveCapacity];
        // Takes one datagram per pass. If several wake-ups have piled up, the next wait returns at
        // once and takes another.
        wake.ReceiveFrom(byte, sizeof byte, nullptr);
    }

    void Receive()
    {
        ReadableWait wait;
        while (!Closing()) {
            // Read anew on each pass, which is how replaced senders come into use.
            const SocketList sockets = Senders();
            wait.Clear();
            wait.Add(wake);
            for (const auto &socket : sockets)
                wait.Add(*socket);
            if (wait.Wait(kWaitMs) <= 0)
                continue;
            if (wait.IsReadable(wake))
                DrainWake();
            for (const auto &socket : sockets) {
                // Closing is asked again before each socket, since the callback run for the
                // previous one may have closed the endpoint.
                if (wait.IsReadable(*socket) && !Closing())
                    ReadOne(*socket);
            }
        }
    }
};

std::unique_ptr<MulticastEndpoint> MulticastEndpoint::Open(Ipv4Endpoint group, int hopLimit,
                                                           SearchLibHandle handle)
{
    if (!portico::net::IsMulticastAddress(group.address) || group.port == 0 || hopLimit < 1 ||
        hopLimit > kMaxHops)
        return nullptr;
    // From here on an early return needs no cleanup of its own: dropping the last pointer runs
    // ~Shared, which undoes Startup only if it succeeded.
    auto shared = std::make_shared<Shared>();
    shared->socketLayerStarted = portico::net::SocketLayer::Startup();
    if (!shared->socketLayerStarted)
        return nullptr;
    shared->group = group;
    shared->hopLimit = hopLimit;
    shared->handle = handle;
    if (!shared->wake.Open() || !shared->wake.Bind({portico::net::kLoopbackAddress, 0}) ||
        !shared->wake.LocalEndpoint(&shared->wakeEndpoint))
        return nullptr;
    auto sender = OpenSender(portico::net::kAnyAddress, hopLimit);
    if (!sender)
        return nullptr;
    shared->senders.push_back(std::move(sender));
    std::thread receiver;
    try {
        // The thread holds its own pointer to the state, which therefore outlives the endpoint if
        // the thread is detached.
        receiver = std::thread([shared] { shared->Receive(); });
    } catch (...) {
        return nullptr;
    }
    {
        std::lock_guard guard(shared->lock);
        shared->receiverId = receiver.get_id();
    }
    return std::unique_ptr<MulticastEndpoint>(
        new MulticastEndpoint(std::move(shared), std::move(receiver)));
}

MulticastEndpoint::MulticastEndpoint(std::shared_ptr<Shared> shared, std::thread receiver)
    : shared(std::move(shared)), receiver(std::move(receiver))
{
}

MulticastEndpoint::~MulticastEndpoint()
{
    StopReceiver();
}

void MulticastEndpoint::StopReceiver()
{
    bool callbackRunning = false;
    {
        std::lock_guard guard(shared->lock);
        shared->closing = true;
        // The thread comparison recognises a close made from the receive thread itself, which must
        // not join itself.
        callbackRunning = shared->inCallback || std::this_thread::get_id() == shared->receiverId;
    }
    shared->Wake();
    // A running callback may be waiting for this very thread: leave it, and
    // let the receive thread end by itself when the callback returns.
    if (callbackRunning)
        receiver.detach();
    else
        receiver.join();
}

int MulticastEndpoint::SetLocalAddresses(const Ipv4Address *addresses, std::size_t count)
{
    SocketList senders;
    localAddresses.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto socket = OpenSender(addresses[i], shared->hopLimit)) {
            senders.push_back(std::move(socket));
            localAddresses.push_back(addresses[i]);
        }
    }
    // Counted before the fallback is added: if none of the addresses can be opened, the result is
    // 0 although one socket still sends by the default route.
    const int inUse = static_cast<int>(senders.size());
    if (senders.empty()) {
        auto fallback = OpenSender(portico::net::kAnyAddress, shared->hopLimit);
        if (fallback)
            senders.push_back(std::move(fallback));
    }
    {
        std::lock_guard guard(shared->lock);
        shared->senders = std::move(senders);
    }
    // The receive thread then waits on the new sockets at once.
    shared->Wake();
    return inUse;
}

void MulticastEndpoint::SetCallback(SearchLibCallback callback, void *context)
{
    // Callback and context change together, so Deliver never pairs one with the other's
    // predecessor. A call that Deliver has already begun still runs with the old pair, so the old
    // context must outlive it.
    std::lock_guard guard(shared->lock);
    shared->callback = callback;
    shared->context = context;
}

int MulticastEndpoint::SendToGroup(const unsigned char *datagram, std::size_t length)
{
    int sent = 0;
    for (const auto &socket : shared->Senders()) {
        if (socket->SendTo(datagram, length, shared->group) == static_cast<long>(length))
            ++sent;
    }
    return sent;
}

std::vector<UdpSocket> MulticastEndpoint::OpenCommandSockets() const
{
    std::vector<UdpSocket> sockets;
    const auto open = [&](Ipv4Address local) {
        UdpSocket socket;
        if (OpenSocket(local, shared->hopLimit, &socket))
            sockets.push_back(std::move(socket));
    };
    for (const Ipv4Address local : localAddresses)
        open(local);
    // localAddresses holds only addresses that opened a sender, so this branch also covers the
    // case where SetLocalAddresses had to fall back.
    if (localAddresses.empty())
        open(portico::net::kAnyAddress);
    return sockets;
}

Ipv4Endpoint MulticastEndpoint::Group() const
{
    return shared->group;
}

std::uint64_t SteadyMilliseconds()
{
    // The clock's starting point is unspecified, so these values mean something only when compared
    // with each other.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace searchlib
