#include "DhSearchEngine.h"

#include "DhDatagrams.h"
#include "DhLocalSockets.h"
#include "DhWire.h"
#include "net/Ipv4Text.h"
#include "net/ReadableWait.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace dhnetsdk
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
// The receive thread also looks at the stop flag this often without a wake-up.
constexpr int kWaitMs = 250;

// The first octet of the loopback, multicast and reserved ranges, none of
// which a search by unicast is sent to.
constexpr Ipv4Address kFirstMulticast = 0xE0000000u;
constexpr Ipv4Address kThisNetworkMask = 0xFF000000u;

bool IsUnicast(Ipv4Address address)
{
    return (address & kThisNetworkMask) != 0 && address < kFirstMulticast;
}

} // namespace

struct DhSearchEngine::Shared {
    // Bound to the any address, for searches by unicast; fixed once the thread runs.
    UdpSocket unicast;
    UdpSocket wake;
    Ipv4Endpoint wakeEndpoint;

    // Guards senders. Never held during a callback, so that a callback may
    // start a search.
    std::mutex socketsLock;
    AdapterSockets senders;

    std::mutex lock; // guards everything below
    std::condition_variable callbackDone;
    DhSearchCallback callback = nullptr;
    void *context = nullptr;
    std::uintptr_t token = 0;
    bool closing = false;
    bool inCallback = false;
    std::thread::id receiverId;

    bool Closing()
    {
        std::lock_guard guard(lock);
        return closing;
    }

    void Deliver(const DhDeviceInfo &record)
    {
        DhSearchCallback call = nullptr;
        void *callContext = nullptr;
        {
            std::lock_guard guard(lock);
            if (closing || !callback)
                return;
            call = callback;
            callContext = context;
            inCallback = true;
        }
        call(&record, callContext);
        {
            std::lock_guard guard(lock);
            inCallback = false;
        }
        callbackDone.notify_all();
    }

    void ReadOne(UdpSocket &socket)
    {
        unsigned char datagram[kReceiveCapacity];
        const long length = socket.ReceiveFrom(datagram, sizeof datagram, nullptr);
        if (length < 0 || static_cast<std::size_t>(length) > sizeof datagram)
            return;
        DhDeviceInfo record;
        if (!DecodeReply(datagram, static_cast<std::size_t>(length), &record))
            return;
        StampRecord(&record, SteadyMilliseconds());
        Ipv4Endpoint local;
        if (socket.LocalEndpoint(&local))
            portico::net::FormatDottedQuad(local.address, record.localIp);
        Deliver(record);
    }

    void Wake()
    {
        const unsigned char wakeByte = 0;
        wake.SendTo(&wakeByte, sizeof wakeByte, wakeEndpoint);
    }

    void DrainWake()
    {
        unsigned char byte[kReceiveCapacity];
        wake.ReceiveFrom(byte, sizeof byte, nullptr);
    }

    AdapterSockets Senders()
    {
        std::lock_guard guard(socketsLock);
        return senders;
    }

    // Re-reads the adapter list and, when it changed, wakes the receive
    // thread so that it waits on the new sockets at once.
    AdapterSockets RefreshSenders()
    {
        AdapterSockets current = Senders();
        AdapterSockets refreshed = RefreshAdapterSockets(current);
        if (refreshed != current) {
            {
                std::lock_guard guard(socketsLock);
                senders = refreshed;
            }
            Wake();
        }
        return refreshed;
    }

    // The wait takes the sockets of this turn; a socket dropped from the list
    // meanwhile stays open until the turn ends.
    void Receive()
    {
        ReadableWait wait;
        while (!Closing()) {
            const AdapterSockets listening = Senders();
            wait.Clear();
            wait.Add(wake);
            wait.Add(unicast);
            for (const std::shared_ptr<AdapterSocket> &sender : listening)
                wait.Add(sender->socket);
            if (wait.Wait(kWaitMs) <= 0)
                continue;
            if (wait.IsReadable(wake))
                DrainWake();
            if (wait.IsReadable(unicast) && !Closing())
                ReadOne(unicast);
            for (const std::shared_ptr<AdapterSocket> &sender : listening) {
                if (wait.IsReadable(sender->socket) && !Closing())
                    ReadOne(sender->socket);
            }
        }
    }

    // Waits until no callback runs, unless the caller is that callback.
    void WaitForCallback(std::unique_lock<std::mutex> &guard)
    {
        if (std::this_thread::get_id() == receiverId)
            return;
        callbackDone.wait(guard, [this] { return !inCallback; });
    }
};

std::unique_ptr<DhSearchEngine> DhSearchEngine::Open()
{
    auto shared = std::make_shared<Shared>();
    shared->senders = RefreshAdapterSockets({});
    if (shared->senders.empty())
        return nullptr;
    if (shared->unicast.Open() && shared->unicast.Bind({portico::net::kAnyAddress, 0}))
        shared->unicast.SetReceiveBuffer(portico::net::kDiscoveryReceiveBuffer);
    if (!shared->wake.Open() || !shared->wake.Bind({portico::net::kLoopbackAddress, 0}) ||
        !shared->wake.LocalEndpoint(&shared->wakeEndpoint))
        return nullptr;
    std::thread receiver;
    try {
        receiver = std::thread([shared] { shared->Receive(); });
    } catch (...) {
        return nullptr;
    }
    {
        std::lock_guard guard(shared->lock);
        shared->receiverId = receiver.get_id();
    }
    return std::unique_ptr<DhSearchEngine>(
        new DhSearchEngine(std::move(shared), std::move(receiver)));
}

DhSearchEngine::DhSearchEngine(std::shared_ptr<Shared> shared, std::thread receiver)
    : shared(std::move(shared)), receiver(std::move(receiver))
{
}

DhSearchEngine::~DhSearchEngine()
{
    bool onReceiver = false;
    {
        std::unique_lock guard(shared->lock);
        shared->closing = true;
        onReceiver = std::this_thread::get_id() == shared->receiverId;
        shared->WaitForCallback(guard);
    }
    shared->Wake();
    // From inside a callback the thread cannot be joined: it ends by itself
    // when the callback returns, and frees the shared state then.
    if (onReceiver)
        receiver.detach();
    else
        receiver.join();
}

void DhSearchEngine::SetCallback(DhSearchCallback callback, void *context, std::uintptr_t token)
{
    std::lock_guard guard(shared->lock);
    shared->callback = callback;
    shared->context = context;
    shared->token = token;
}

bool DhSearchEngine::ClearCallback(std::uintptr_t token)
{
    std::unique_lock guard(shared->lock);
    if (shared->token != token || !shared->callback)
        return false;
    shared->callback = nullptr;
    shared->context = nullptr;
    shared->WaitForCallback(guard);
    return true;
}

int DhSearchEngine::SendSearch()
{
    const AdapterSockets senders = shared->RefreshSenders();
    unsigned char datagram[kHeaderSize];
    const std::size_t length = BuildSearch(datagram);
    int sent = 0;
    for (const std::shared_ptr<AdapterSocket> &sender : senders) {
        if (sender->socket.SendTo(datagram, length,
                                  {portico::net::kLimitedBroadcast, kDevicePort}) ==
            static_cast<long>(length))
            ++sent;
    }
    return sent;
}

int DhSearchEngine::SendSearchTo(const unsigned int *addresses, std::size_t count)
{
    unsigned char datagram[kHeaderSize];
    const std::size_t length = BuildSearch(datagram);
    int sent = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (IsUnicast(addresses[i]) &&
            shared->unicast.SendTo(datagram, length, {addresses[i], kDevicePort}) ==
                static_cast<long>(length))
            ++sent;
    }
    return sent;
}

std::uint64_t SteadyMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace dhnetsdk
