// The WS-Discovery side of the family: one UDP socket per IPv4 adapter, from
// which each Probe goes to 239.255.255.250:3702 through that adapter
// (IP_MULTICAST_IF) and on which the ProbeMatches come back by unicast, and
// one socket on port 3702 (SO_REUSEADDR) joined to the group on every adapter,
// which hears the cameras' Hello and Bye. The sockets are read on the window
// thread as they become readable (QSocketNotifier), so no thread of our own
// is needed and the messages reach the page in order. A ProbeMatches whose
// RelatesTo is none of the last kRememberedProbes Probes is dropped, and a
// datagram over 64 KiB is never decoded. Window thread only.
#pragma once

#include "OnvifDiscoveryMessage.h"
#include "net/UdpSocket.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QSocketNotifier;

class OnvifDiscovery : public QObject
{
public:
    static constexpr std::size_t kMaxAdapters = 16;
    static constexpr std::size_t kRememberedProbes = 16;
    // The retransmission of a Probe follows after a random 50 to 250 ms
    // (WS-Discovery's UDP_MIN_DELAY and UDP_MAX_DELAY).
    static constexpr int kRepeatMinMs = 50;
    static constexpr int kRepeatMaxMs = 250;
    // Datagrams read at most at one wake-up, so that a flood cannot hold the window thread.
    static constexpr int kReadsPerWakeUp = 256;

    using Heard =
        std::function<void(const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp)>;

    explicit OnvifDiscovery(Heard heard, QObject *parent = nullptr);
    ~OnvifDiscovery() override;

    // Opens the sockets; false when not even one Probe socket could be opened.
    bool Open();
    // Sends a Probe with a fresh MessageID from every adapter, and once more
    // after the retransmission delay.
    void Probe();
    // Sends one Probe with a fresh MessageID by unicast to port 3702 of each
    // address (host order), for cameras behind a router; their ProbeMatches
    // are taken like those of a multicast Probe.
    void ProbeAddresses(std::span<const quint32> addresses);
    // Stops reading and closes every socket.
    void Close();

private:
    struct Listener {
        portico::net::UdpSocket socket;
        std::unique_ptr<QSocketNotifier> notifier;
    };

    void Watch(portico::net::UdpSocket socket);
    void Send(const QByteArray &probe);
    void ReadAll(Listener &listener);
    void Remember(const QString &messageId);

    Heard heard;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<portico::net::Ipv4Address> adapters;
    std::deque<QString> recentProbes;
    QSet<QString> outstanding;
    QByteArray lastProbe;
    QTimer repeatTimer;
    std::vector<char> buffer;
};
