#include "SmartFamily.h"

#include "Reporter.h"
#include "SmartChaos.h"
#include "SmartCodec.h"
#include "TextParse.h"

#include <arpa/inet.h>

namespace
{

// Requests are at most 1024 bytes; anything longer than this is malformed.
constexpr std::size_t kReceiveCapacity = 2048;
// Reads per wake-up, so that one busy peer cannot hold the loop.
constexpr int kMaxReadsPerWake = 64;

std::string PeerText(const sockaddr_in &peer)
{
    return text::FormatIpv4(ntohl(peer.sin_addr.s_addr)) + ":" +
           std::to_string(ntohs(peer.sin_port));
}

// One key per device and searcher: a description still queued for that
// searcher is not queued again when the searcher repeats its request.
std::uint64_t ReplyKey(std::size_t device, const sockaddr_in &peer)
{
    return (static_cast<std::uint64_t>(device + 1) << 48) |
           (static_cast<std::uint64_t>(ntohl(peer.sin_addr.s_addr)) << 16) | ntohs(peer.sin_port);
}

} // namespace

SmartFamily::SmartFamily(const SmartOptions &options, const CommonOptions &common)
    : devices(FactorySettings(options), options.user, options.password), sender(common.pacePerMs),
      random(common.seed), bindAddress(common.bindAddress), chaos(options.chaos)
{
}

bool SmartFamily::Open(std::string *error)
{
    if (!socket.Bind(bindAddress, smart::kPort, error))
        return false;
    ReportLine("smart: " + std::to_string(devices.size()) + " devices on " +
               text::FormatIpv4(bindAddress) + ":" + std::to_string(smart::kPort) +
               (chaos ? " (chaos)" : ""));
    return true;
}

void SmartFamily::OnReadable(int)
{
    std::string datagram;
    sockaddr_in peer{};
    bool truncated = false;
    for (int i = 0; i < kMaxReadsPerWake; ++i) {
        if (!socket.Receive(kReceiveCapacity, &datagram, &peer, &truncated))
            return;
        if (truncated)
            ReportLine("smart: over-long request from " + PeerText(peer) + ", ignored");
        else
            Handle(datagram, peer);
    }
}

void SmartFamily::Handle(std::string_view datagram, const sockaddr_in &peer)
{
    const auto request = smart::DecodeRequest(datagram);
    if (!request) {
        ReportLine("smart: malformed request from " + PeerText(peer) + ", ignored");
        return;
    }
    if (request->kind == SmartRequestKind::Search) {
        AnswerSearch(peer);
        return;
    }
    const std::string line = devices.Apply(*request);
    if (!line.empty())
        ReportLine(line);
}

void SmartFamily::AnswerSearch(const sockaddr_in &peer)
{
    std::vector<OutgoingDatagram> batch;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::uint64_t key = ReplyKey(i, peer);
        if (sender.IsPending(key))
            continue;
        const std::string description = smart::EncodeDescription(devices.device(i));
        if (chaos)
            batch.push_back({peer, description, 0});
        batch.push_back({peer, description, key});
    }
    if (chaos)
        AddChaos(&batch, peer);
    for (OutgoingDatagram &datagram : batch)
        sender.Queue(std::move(datagram));
}

void SmartFamily::AddChaos(std::vector<OutgoingDatagram> *batch, const sockaddr_in &peer)
{
    for (std::string &junk : smart::ChaosDatagrams(random)) {
        std::uniform_int_distribution<std::size_t> position(0, batch->size());
        batch->insert(batch->begin() + static_cast<std::ptrdiff_t>(position(random)),
                      {peer, std::move(junk), 0});
    }
}
