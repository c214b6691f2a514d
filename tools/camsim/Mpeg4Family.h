// The MPEG4 module: every simulated MPEG4 device behind one UDP socket on
// port 10000 (broadcasts received). A search is answered by each device with
// its answer, sent by unicast to UDP port 9999 of the searcher's address;
// commands are carried out by the device they address and reported on
// standard output. In chaos mode every search also draws one odd answer of
// each kind (Mpeg4Chaos.h).
#pragma once

#include "CommonOptions.h"
#include "Mpeg4DeviceSet.h"
#include "Mpeg4Options.h"
#include "UdpFamily.h"

#include <random>
#include <string_view>

class Mpeg4Family : public UdpFamily
{
public:
    Mpeg4Family(const Mpeg4Options &options, const CommonOptions &common);

    bool Open(std::string *error) override;

private:
    void Handle(std::string_view datagram, const sockaddr_in &peer) override;
    void AnswerSearch(const sockaddr_in &searcher);
    void AddChaos(std::vector<OutgoingDatagram> *batch, const sockaddr_in &searcher);

    Mpeg4DeviceSet devices;
    std::mt19937 random;
    std::uint32_t bindAddress;
    bool chaos;
};
