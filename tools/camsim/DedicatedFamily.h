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
#include "Family.h"
#include "PacedSender.h"
#include "UdpSocket.h"

#include <string_view>

class DedicatedFamily : public Family
{
public:
    DedicatedFamily(const DedicatedOptions &options, const CommonOptions &common);

    bool Open(std::string *error) override;
    std::vector<int> Descriptors() const override { return {socket.fd()}; }
    void OnReadable(int fd) override;
    int MillisecondsUntilWork() const override { return sender.MillisecondsUntilWork(); }
    void DoScheduledWork() override { sender.SendDue(socket); }

private:
    void Handle(std::string_view datagram, const sockaddr_in &peer);
    void AnswerSearch(const sockaddr_in &peer);

    UdpSocket socket;
    DedicatedDeviceSet devices;
    PacedSender sender;
    std::uint32_t bindAddress;
    std::uint32_t repeat;
    bool malformed;
};
