// The MPEG4 module: every simulated MPEG4 device behind one UDP socket on
// port 10000 (broadcasts received). A search is answered by each device with
// its answer, sent by unicast to UDP port 9999 of the searcher's address;
// commands are carried out by the device they address and reported on
// standard output. In chaos mode every search also draws one odd answer of
// each kind (Mpeg4Chaos.h).
#pragma once

#include "CommonOptions.h"
#include "Family.h"
#include "Mpeg4DeviceSet.h"
#include "Mpeg4Options.h"
#include "PacedSender.h"
#include "UdpSocket.h"

#include <random>
#include <string_view>

class Mpeg4Family : public Family
{
public:
    Mpeg4Family(const Mpeg4Options &options, const CommonOptions &common);

    bool Open(std::string *error) override;
    std::vector<int> Descriptors() const override { return {socket.fd()}; }
    void OnReadable(int fd) override;
    int MillisecondsUntilWork() const override { return sender.MillisecondsUntilWork(); }
    void DoScheduledWork() override { sender.SendDue(socket); }

private:
    void Handle(std::string_view datagram, const sockaddr_in &peer);
    void AnswerSearch(const sockaddr_in &searcher);
    void AddChaos(std::vector<OutgoingDatagram> *batch, const sockaddr_in &searcher);

    UdpSocket socket;
    Mpeg4DeviceSet devices;
    PacedSender sender;
    std::mt19937 random;
    std::uint32_t bindAddress;
    bool chaos;
};
