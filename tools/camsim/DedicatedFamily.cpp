#include "DedicatedFamily.h"

#include "DedicatedCodec.h"
#include "Reporter.h"
#include "TextParse.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>

namespace
{

// Longer than any request; a datagram this long or longer is malformed.
constexpr std::size_t kReceiveCapacity = 2048;
// Reads per wake-up, so that one busy peer cannot hold the loop.
constexpr int kMaxReadsPerWake = 64;

std::string PeerText(const sockaddr_in &peer)
{
    return text::FormatIpv4(ntohl(peer.sin_addr.s_addr)) + ":" +
           std::to_string(ntohs(peer.sin_port));
}

// One key per device and searcher: a reply still queued for that searcher is
// not queued again when the searcher repeats its search.
std::uint64_t ReplyKey(std::size_t device, const sockaddr_in &peer)
{
    // The top bit keeps these keys apart from any other family's.
    constexpr std::uint64_t kFamilyBit = 1ull << 63;
    return kFamilyBit | (static_cast<std::uint64_t>(device + 1) << 48) |
           (static_cast<std::uint64_t>(ntohl(peer.sin_addr.s_addr)) << 16) | ntohs(peer.sin_port);
}

bool JoinGroup(int fd, std::uint32_t interfaceAddress, std::string *error)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = htonl(dedicated::kGroup);
    request.imr_interface.s_addr = htonl(interfaceAddress);
    if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0)
        return true;
    *error = std::string("cannot join the group 239.255.255.250: ") + std::strerror(errno);
    return false;
}

} // namespace

DedicatedFamily::DedicatedFamily(const DedicatedOptions &options, const CommonOptions &common)
    : devices(DedicatedFactorySettings(options), options.user, options.password, common.seed),
      sender(common.pacePerMs), bindAddress(common.bindAddress), repeat(options.repeat),
      malformed(options.malformed)
{
}

bool DedicatedFamily::Open(std::string *error)
{
    // Bound to any address: datagrams sent to the group arrive only so.
    if (!socket.Bind(0, dedicated::kPort, error) || !JoinGroup(socket.fd(), bindAddress, error))
        return false;
    ReportLine("dedicated: " + std::to_string(devices.size()) + " devices on " +
               text::FormatIpv4(bindAddress) + ":" + std::to_string(dedicated::kPort) +
               " (group 239.255.255.250)" + (malformed ? " (malformed)" : ""));
    return true;
}

void DedicatedFamily::OnReadable(int)
{
    std::string datagram;
    sockaddr_in peer{};
    bool truncated = false;
    for (int i = 0; i < kMaxReadsPerWake; ++i) {
        if (!socket.Receive(kReceiveCapacity, &datagram, &peer, &truncated))
            return;
        if (truncated)
            ReportLine("dedicated: over-long datagram from " + PeerText(peer) + ", ignored");
        else
            Handle(datagram, peer);
    }
}

void DedicatedFamily::Handle(std::string_view datagram, const sockaddr_in &peer)
{
    const auto request = dedicated::DecodeRequest(datagram);
    if (!request) {
        ReportLine("dedicated: malformed datagram from " + PeerText(peer) + ", ignored");
        return;
    }
    if (request->kind == dedicated::Request::Kind::Search) {
        AnswerSearch(peer);
        return;
    }
    const std::string line = devices.Apply(request->command, DedicatedDeviceSet::Clock::now());
    if (!line.empty())
        ReportLine(line);
}

void DedicatedFamily::AnswerSearch(const sockaddr_in &peer)
{
    const auto now = DedicatedDeviceSet::Clock::now();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::uint64_t key = ReplyKey(i, peer);
        if (sender.IsPending(key))
            continue;
        const std::string reply = devices.Reply(i, now);
        for (std::uint32_t copy = 1; copy < repeat; ++copy)
            sender.Queue({peer, reply, 0});
        sender.Queue({peer, reply, key});
    }
    if (!malformed)
        return;
    for (std::string &junk : dedicated::MalformedReplies(devices.StrayNonce()))
        sender.Queue({peer, std::move(junk), 0});
}
