// The ONVIF module: one UDP socket on port 3702 joined to 239.255.255.250 for
// WS-Discovery, and one TCP listener per device for its device service, all
// on the bound address (device i on port first-port + i, so that every device
// is reachable at a real address of the camera namespace). Probes are answered
// by each matching device after its own random delay of up to 500 ms
// (APP_MAX_DELAY), by unicast to the prober; Hello goes to the group at start
// (also after a random delay) and after a reboot, Bye at stop and at a reboot.
// A Probe repeated with its MessageID is answered once. HTTP connections are
// non-blocking, keep-alive, bounded in number, in request size and in idle
// time.
#pragma once

#include "CommonOptions.h"
#include "Family.h"
#include "OnvifChaos.h"
#include "OnvifCodec.h"
#include "OnvifDeviceSet.h"
#include "OnvifHttp.h"
#include "OnvifOptions.h"
#include "UdpSocket.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <netinet/in.h>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class OnvifFamily : public Family
{
public:
    OnvifFamily(const OnvifOptions &options, const CommonOptions &common);
    ~OnvifFamily() override;
    OnvifFamily(const OnvifFamily &) = delete;
    OnvifFamily &operator=(const OnvifFamily &) = delete;

    bool Open(std::string *error) override;
    std::vector<int> Descriptors() const override;
    void OnReadable(int fd) override;
    int MillisecondsUntilWork() const override;
    void DoScheduledWork() override;

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        std::size_t device = 0;
        std::uint64_t serial = 0;
        onvif::HttpRequestReader reader;
        std::string output;
        bool closeAfterOutput = false;
        bool waitingForSlowAnswer = false;
        Clock::time_point lastActivity;
    };
    // A datagram or an answer that leaves at its time.
    struct Task {
        enum class Kind { Datagram, HttpAnswer, RebootDone } kind = Kind::Datagram;
        sockaddr_in peer{};
        std::string bytes;
        std::size_t device = 0;
        int fd = -1;
        std::uint64_t serial = 0;
    };

    void ReadDiscovery();
    void AnswerProbe(const onvif::Probe &probe, const sockaddr_in &peer);
    void Accept(int listener, std::size_t device);
    void ReadConnection(int fd);
    // Takes `received` and answers every whole request the connection may answer now.
    void ServeReady(int fd, Connection &connection, std::string_view received);
    void Serve(int fd, Connection &connection, const onvif::HttpRequest &request);
    void Flush(int fd);
    void Close(int fd);
    void SweepIdle(Clock::time_point now);
    void RunTask(Task &task, Clock::time_point now, std::multimap<Clock::time_point, Task> *retry);
    // Waits for room in the socket until `deadline` at most.
    void SendToGroup(const std::string &datagram, Clock::time_point deadline);
    void ScheduleHellos();

    onvif::Announcement AnnouncementOf(std::size_t device, const std::string &host);
    std::string XaddrOf(std::size_t device, const std::string &host) const;
    std::string HostToward(const sockaddr_in &peer);
    std::time_t DeviceNow() const;
    Clock::duration RandomDelay();

    OnvifDeviceSet devices;
    std::uint32_t bindAddress;
    std::uint32_t firstPort;
    std::int32_t clockOffsetSeconds;
    std::chrono::seconds rebootTime;
    bool chaos;
    UdpSocket discovery;
    std::vector<int> listeners;
    std::unordered_map<int, std::size_t> listenerDevice;
    std::unordered_map<int, Connection> connections;
    std::size_t maxConnections = 0;
    std::uint64_t nextSerial = 1;
    std::multimap<Clock::time_point, Task> tasks;
    std::vector<std::uint32_t> messageNumbers;
    std::vector<Clock::time_point> downUntil;
    std::unordered_map<std::uint32_t, std::string> hostToward;
    std::deque<std::string> recentProbes;
    std::string groupHost;
    std::uint32_t instanceId;
    std::mt19937 random;
    Clock::time_point nextRetry;
    Clock::time_point nextSweep;
};
