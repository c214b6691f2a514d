// The smart-device module: every simulated smart device behind one UDP socket
// on port 43440 (broadcasts received). A search is answered by each device
// with its description, sent by unicast to the searcher's address and port;
// commands are carried out by the device they address and reported on
// standard output. In chaos mode each description goes out twice and every
// search also draws one malformed datagram of each kind (SmartChaos.h). With
// a flood rate the descriptions then keep going to the last searcher
// (SmartFlood.h), straight to the socket at the flood's own rate, whenever
// no answer waits in the paced sender. A rebooted device answers no search
// for the options' reboot time.
#pragma once

#include "CommonOptions.h"
#include "SmartDeviceSet.h"
#include "SmartFlood.h"
#include "SmartOptions.h"
#include "UdpFamily.h"

#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>

class SmartFamily : public UdpFamily
{
public:
    SmartFamily(const SmartOptions &options, const CommonOptions &common);

    bool Open(std::string *error) override;
    int MillisecondsUntilWork() const override;
    void DoScheduledWork() override;

private:
    void Handle(std::string_view datagram, const sockaddr_in &peer) override;
    void AnswerSearch(const sockaddr_in &peer);
    void AddChaos(std::vector<OutgoingDatagram> *batch, const sockaddr_in &peer);
    void StartFlood(const sockaddr_in &peer);
    void SendFlood();
    void ReportFloodEnded(const sockaddr_in &searcher) const;
    void StartReboot(const std::string &mac);
    bool IsRebooting(const std::string &mac);

    SmartDeviceSet devices;
    std::mt19937 random;
    std::uint32_t bindAddress;
    bool chaos;
    SmartFlood flood;
    std::uint32_t floodPerSecond;
    std::uint32_t floodSeconds;
    // Flood datagrams that left since the flood started.
    std::uint64_t floodSent = 0;
    std::chrono::seconds rebootTime;
    // MAC of a rebooting device -> when it answers searches again.
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> rebootedUntil;
};
