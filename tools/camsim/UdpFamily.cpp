/*
 * Does the work that UDP device modules share: it drains the socket, hands each complete datagram
 * to the derived class's Handle, and words the report lines. The name and noun given at
 * construction shape those lines, as in "smart: malformed request from". AnswerKey gives derived
 * classes a number by which a queued answer can be recognised.
 */
#include "UdpFamily.h"

#include "Reporter.h"
#include "TextParse.h"

#include <arpa/inet.h>

namespace
{

// Reads per wake-up, so that one busy peer cannot hold the loop.
constexpr int kMaxReadsPerWake = 64;
constexpr int kDeviceShift = 48;
constexpr int kAddressShift = 16;

} // namespace

UdpFamily::UdpFamily(std::string name, std::size_t receiveCapacity, std::string noun, int pacePerMs)
    : sender(pacePerMs), name(std::move(name)), receiveCapacity(receiveCapacity),
      noun(std::move(noun))
{
}

void UdpFamily::OnReadable(int)
{
    std::string datagram;
    sockaddr_in peer{};
    bool truncated = false;
    for (int i = 0; i < kMaxReadsPerWake; ++i) {
        if (!socket.Receive(receiveCapacity, &datagram, &peer, &truncated))
            return;
        // A cut datagram is reported and does not reach Handle, so no decoder takes its first part
        // for a whole request.
        if (truncated)
            ReportIgnored("over-long " + noun, peer);
        else
            Handle(datagram, peer);
    }
}

void UdpFamily::ReportOpened(std::size_t devices, std::uint32_t address, std::uint16_t port,
                             const std::string &suffix) const
{
    ReportLine(name + ": " + std::to_string(devices) + " devices on " + text::FormatIpv4(address) +
               ":" + std::to_string(port) + suffix);
}

void UdpFamily::ReportMalformed(const sockaddr_in &peer) const
{
    ReportIgnored("malformed " + noun, peer);
}

void UdpFamily::ReportIgnored(const std::string &what, const sockaddr_in &peer) const
{
    ReportLine(name + ": " + what + " from " + text::FormatIpv4(ntohl(peer.sin_addr.s_addr)) + ":" +
               std::to_string(ntohs(peer.sin_port)) + ", ignored");
}

std::uint64_t UdpFamily::AnswerKey(std::size_t device, const sockaddr_in &peer)
{
    return (static_cast<std::uint64_t>(device + 1) << kDeviceShift) |
           (static_cast<std::uint64_t>(ntohl(peer.sin_addr.s_addr)) << kAddressShift) |
           ntohs(peer.sin_port);
}
