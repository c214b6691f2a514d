#include "DhFamily.h"

#include "Reporter.h"
#include "TextParse.h"

#include <arpa/inet.h>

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
    // The top two bits keep these keys apart from any other family's.
    constexpr std::uint64_t kFamilyBits = 3ull << 62;
    return kFamilyBits | (static_cast<std::uint64_t>(device + 1) << 48) |
           (static_cast<std::uint64_t>(ntohl(peer.sin_addr.s_addr)) << 16) | ntohs(peer.sin_port);
}

} // namespace

DhFamily::DhFamily(const DhOptions &options, const CommonOptions &common)
    : devices(DhFactorySettings(options), options.user, options.password, common.seed),
      sender(common.pacePerMs), bindAddress(common.bindAddress), malformed(options.malformed)
{
}

bool DhFamily::Open(std::string *error)
{
    if (!socket.Bind(bindAddress, dh::kPort, error))
        return false;
    ReportLine("dh: " + std::to_string(devices.size()) + " devices on " +
               text::FormatIpv4(bindAddress) + ":" + std::to_string(dh::kPort) +
               (malformed ? " (malformed)" : ""));
    return true;
}

void DhFamily::OnReadable(int)
{
    std::string datagram;
    sockaddr_in peer{};
    bool truncated = false;
    for (int i = 0; i < kMaxReadsPerWake; ++i) {
        if (!socket.Receive(kReceiveCapacity, &datagram, &peer, &truncated))
            return;
        if (truncated)
            ReportLine("dh: over-long datagram from " + PeerText(peer) + ", ignored");
        else
            Handle(datagram, peer);
    }
}

void DhFamily::Handle(std::string_view datagram, const sockaddr_in &peer)
{
    const auto request = dh::DecodeRequest(datagram);
    if (!request) {
        ReportLine("dh: malformed datagram from " + PeerText(peer) + ", ignored");
        return;
    }
    if (request->kind == dh::Request::Kind::Search) {
        AnswerSearch(peer);
        return;
    }
    const auto outcome = devices.Apply(request->change, DhDeviceSet::Clock::now());
    if (!outcome)
        return;
    ReportLine(outcome->line);
    sender.Queue({peer, outcome->answer, 0});
}

void DhFamily::AnswerSearch(const sockaddr_in &peer)
{
    const auto now = DhDeviceSet::Clock::now();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::uint64_t key = ReplyKey(i, peer);
        if (!sender.IsPending(key))
            sender.Queue({peer, devices.Reply(i, now), key});
    }
    if (!malformed)
        return;
    for (std::string &junk : dh::MalformedReplies(devices.StrayNonce()))
        sender.Queue({peer, std::move(junk), 0});
}
