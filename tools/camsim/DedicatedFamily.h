// The dedicated-device module: every simulated dedicated device behind one
// UDP socket on port 8002 that has joined the group 239.255.255.250. A search
// is answered by each device with its record, sent by unicast to the
// searcher's address and port (each reply --dedicated-repeat times, plus the
// malformed replies in malformed mode); commands are carried out by the
// device they name and reported on standard output.
#pragma once

#include "CommonOptions.h"
#include "DedicatedDeviceSet.h"
#include "DedicatedOptions.h"
#include "UdpFamily.h"

#include <string_view>

class DedicatedFamily : public UdpFamily
{
public:
    DedicatedFamily(const DedicatedOptions &options, const CommonOptions &common);

    bool Open(std::string *error) override;

private:
    void Handle(std::string_view datagram, const sockaddr_in &peer) override;
    void AnswerSearch(const sockaddr_in &peer);

    DedicatedDeviceSet devices;
    std::uint32_t bindAddress;
    std::uint32_t repeat;
    bool malformed;
};
