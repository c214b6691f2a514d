/*
 * Sends Probes and passes the decoded messages that pass its checks to one callback. Open fills
 * adapters and listeners side by side, so each Probe socket has the same position as its adapter
 * and the group socket, when there is one, comes last; Send and ProbeAddresses rely on that order.
 * Remember records a Probe's MessageID before the Probe goes out, and ReadAll looks up the answers
 * there. With no adapter open, sending does nothing.
 */
#include "OnvifDiscovery.h"

#include "OnvifProbe.h"
#include "net/AdapterAddresses.h"
#include "net/Ipv4Text.h"
#include "net/Multicast.h"
#include "net/ReadableWait.h"

#include <QRandomGenerator>
#include <QSocketNotifier>

namespace
{

portico::net::Ipv4Address GroupAddress()
{
    portico::net::Ipv4Address group = 0;
    portico::net::ParseDottedQuad(onvif::kDiscoveryGroup, &group);
    return group;
}

QString AddressText(portico::net::Ipv4Address address)
{
    char text[portico::net::kDottedQuadCapacity];
    portico::net::FormatDottedQuad(address, text);
    return QString::fromLatin1(text);
}

} // namespace

// The buffer is one byte larger than the largest accepted datagram, so a length of 65537 can be
// told from 65536 and ReadAll can skip it.
OnvifDiscovery::OnvifDiscovery(Heard heard, QObject *parent)
    : QObject(parent), heard(std::move(heard)), buffer(onvif::kMaxDatagramBytes + 1)
{
    repeatTimer.setSingleShot(true);
    // Repeats the same bytes, MessageID included, so answers to either sending match one
    // remembered entry.
    connect(&repeatTimer, &QTimer::timeout, this, [this] { Send(lastProbe); });
}

OnvifDiscovery::~OnvifDiscovery()
{
    Close();
}

bool OnvifDiscovery::Open()
{
    Close();
    portico::net::Ipv4Address found[kMaxAdapters];
    const std::size_t count = portico::net::ListAdapterAddresses(found, kMaxAdapters);
    for (std::size_t i = 0; i < count; ++i) {
        portico::net::UdpSocket socket;
        // An adapter that fails a step enters neither list, which keeps adapters[i] matched to
        // listeners[i].
        if (!socket.Open() || !portico::net::SetMulticastInterface(socket, found[i]) ||
            !socket.Bind({found[i], 0}))
            continue;
        socket.SetReceiveBuffer(portico::net::kDiscoveryReceiveBuffer);
        adapters.push_back(found[i]);
        Watch(std::move(socket));
    }
    // Judged on the Probe sockets alone: failing to bind or join the group below leaves the result
    // true.
    const bool probing = !listeners.empty();
    portico::net::UdpSocket group;
    if (group.Open() && portico::net::SetReuseAddress(group, true) &&
        group.Bind({portico::net::kAnyAddress, onvif::kDiscoveryPort})) {
        bool joined = false;
        // The call stands left of ||, so one success does not keep the remaining adapters from
        // joining.
        for (const portico::net::Ipv4Address adapter : adapters)
            joined = portico::net::JoinMulticastGroup(group, GroupAddress(), adapter) || joined;
        if (joined)
            Watch(std::move(group));
    }
    return probing;
}

void OnvifDiscovery::Watch(portico::net::UdpSocket socket)
{
    auto listener = std::make_unique<Listener>();
    listener->socket = std::move(socket);
    listener->notifier = std::make_unique<QSocketNotifier>(
        static_cast<qintptr>(listener->socket.Native()), QSocketNotifier::Read);
    // The lambda holds this raw pointer. It stays valid when listeners grows, because the vector
    // moves the unique_ptr and not the Listener.
    Listener *watched = listener.get();
    connect(listener->notifier.get(), &QSocketNotifier::activated, this,
            [this, watched] { ReadAll(*watched); });
    listeners.push_back(std::move(listener));
}

void OnvifDiscovery::Close()
{
    repeatTimer.stop();
    for (auto &listener : listeners) {
        // The notifier goes before its socket is closed, so it never watches a closed descriptor.
        listener->notifier->setEnabled(false);
        listener->notifier.reset();
        listener->socket.Close();
    }
    listeners.clear();
    adapters.clear();
}

void OnvifDiscovery::Remember(const QString &messageId)
{
    recentProbes.push_back(messageId);
    outstanding.insert(messageId);
    // The deque gives the age of the IDs in the set: the 17th Probe pushes out the first, whose
    // late answers are then dropped.
    if (recentProbes.size() > kRememberedProbes) {
        outstanding.remove(recentProbes.front());
        recentProbes.pop_front();
    }
}

void OnvifDiscovery::Probe()
{
    const QString messageId = onvif::NewMessageId();
    Remember(messageId);
    lastProbe = onvif::ProbeMessage(messageId);
    Send(lastProbe);
    // bounded excludes its upper end, hence the + 1 that makes 250 possible. Another Probe before
    // the timeout replaces lastProbe and restarts the timer, so only the newer one is repeated.
    repeatTimer.start(QRandomGenerator::global()->bounded(kRepeatMinMs, kRepeatMaxMs + 1));
}

void OnvifDiscovery::ProbeAddresses(std::span<const quint32> addresses)
{
    // With an adapter present, listeners.front() is a Probe socket. lastProbe is left alone below,
    // so these Probes are not repeated.
    if (adapters.empty() || addresses.empty())
        return;
    const QString messageId = onvif::NewMessageId();
    Remember(messageId);
    const QByteArray probe = onvif::ProbeMessage(messageId);
    // The first adapter's socket: the routing table takes the datagram from there.
    for (const quint32 address : addresses)
        listeners.front()->socket.SendTo(probe.constData(), static_cast<std::size_t>(probe.size()),
                                         {address, onvif::kDiscoveryPort});
}

void OnvifDiscovery::Send(const QByteArray &probe)
{
    const portico::net::Ipv4Endpoint to{GroupAddress(), onvif::kDiscoveryPort};
    // The Probe sockets come first in listeners, one per adapter.
    for (std::size_t i = 0; i < adapters.size() && i < listeners.size(); ++i)
        listeners[i]->socket.SendTo(probe.constData(), static_cast<std::size_t>(probe.size()), to);
}

void OnvifDiscovery::ReadAll(Listener &listener)
{
    for (int read = 0; read < kReadsPerWakeUp; ++read) {
        portico::net::ReadableWait wait;
        wait.Add(listener.socket);
        // The zero timeout only asks whether a datagram is waiting, so the receive below does not
        // hold up the window thread.
        if (wait.Wait(0) <= 0)
            return;
        portico::net::Ipv4Endpoint from;
        const long length = listener.socket.ReceiveFrom(buffer.data(), buffer.size(), &from);
        if (length < 0)
            return;
        if (length > onvif::kMaxDatagramBytes)
            continue;
        const auto message = onvif::DecodeDiscoveryMessage(QByteArrayView(buffer.data(), length));
        if (!message)
            continue;
        // Hello and Bye answer no Probe and pass without this lookup.
        if (message->kind == onvif::DiscoveryKind::kProbeMatches &&
            !outstanding.contains(message->relatesTo))
            continue;
        heard(*message, AddressText(from.address));
    }
}
