// A family whose devices all sit behind one UDP socket: each wake-up reads at
// most a bounded number of datagrams, reports the over-long ones, and hands
// the others to Handle; answers leave through a paced sender.
#pragma once

#include "Family.h"
#include "PacedSender.h"
#include "UdpSocket.h"

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <string_view>

class UdpFamily : public Family
{
public:
    std::vector<int> Descriptors() const override { return {socket.fd()}; }
    void OnReadable(int fd) override;
    int MillisecondsUntilWork() const override { return sender.MillisecondsUntilWork(); }
    void DoScheduledWork() override { sender.SendDue(socket); }

protected:
    // `name` starts every line the family reports; a datagram longer than
    // `receiveCapacity` is reported as an over-long `noun` ("request" or
    // "datagram") and ignored.
    UdpFamily(std::string name, std::size_t receiveCapacity, std::string noun, int pacePerMs);

    virtual void Handle(std::string_view datagram, const sockaddr_in &peer) = 0;

    // "<name>: N devices on A:P<suffix>", once the socket is bound.
    void ReportOpened(std::size_t devices, std::uint32_t address, std::uint16_t port,
                      const std::string &suffix) const;
    // "<name>: malformed <noun> from A:P, ignored".
    void ReportMalformed(const sockaddr_in &peer) const;

    // One key per device and searcher, so that an answer still queued for a
    // searcher is not queued again when it repeats its request.
    static std::uint64_t AnswerKey(std::size_t device, const sockaddr_in &peer);

    UdpSocket socket;
    PacedSender sender;

private:
    void ReportIgnored(const std::string &what, const sockaddr_in &peer) const;

    std::string name;
    std::size_t receiveCapacity;
    std::string noun;
};
