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
#include "Family.h"
#include "PacedSender.h"
#include "UdpSocket.h"

#include <string_view>

class DhFamily : public Family
{
public:
    DhFamily(const DhOptions &options, const CommonOptions &common);

    bool Open(std::string *error) override;
    std::vector<int> Descriptors() const override { return {socket.fd()}; }
    void OnReadable(int fd) override;
    int MillisecondsUntilWork() const override { return sender.MillisecondsUntilWork(); }
    void DoScheduledWork() override { sender.SendDue(socket); }

private:
    void Handle(std::string_view datagram, const sockaddr_in &peer);
    void AnswerSearch(const sockaddr_in &peer);

    UdpSocket socket;
    DhDeviceSet devices;
    PacedSender sender;
    std::uint32_t bindAddress;
    bool malformed;
};
