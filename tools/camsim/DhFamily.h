// The DH-device module: every simulated DH device behind one UDP socket on
// port 47130 that receives broadcasts. A search is answered by each device
// with its reply, sent by unicast to the searcher's address and port (plus the
// malformed replies in malformed mode); an IP change is carried out or refused
// by the device it names, which answers the sender and reports on standard
// output.
#pragma once

#include "CommonOptions.h"
#include "DhDeviceSet.h"
#include "DhOptions.h"
#include "UdpFamily.h"

#include <string_view>

class DhFamily : public UdpFamily
{
public:
    DhFamily(const DhOptions &options, const CommonOptions &common);

    bool Open(std::string *error) override;

private:
    void Handle(std::string_view datagram, const sockaddr_in &peer) override;
    void AnswerSearch(const sockaddr_in &peer);

    DhDeviceSet devices;
    std::uint32_t bindAddress;
    bool malformed;
};
