#include "Mpeg4Family.h"

#include "Mpeg4Chaos.h"
#include "Mpeg4Codec.h"
#include "Reporter.h"
#include "TextParse.h"

#include <arpa/inet.h>

namespace
{

// Reads per wake-up, so that one busy peer cannot hold the loop.
constexpr int kMaxReadsPerWake = 64;

std::string PeerText(const sockaddr_in &peer)
{
    return text::FormatIpv4(ntohl(peer.sin_addr.s_addr)) + ":" +
           std::to_string(ntohs(peer.sin_port));
}

// One key per device and searcher address: an answer still queued for that
// searcher is not queued again when the searcher repeats its search.
std::uint64_t AnswerKey(std::size_t device, const sockaddr_in &searcher)
{
    return (static_cast<std::uint64_t>(device + 1) << 32) | ntohl(searcher.sin_addr.s_addr);
}

} // namespace

Mpeg4Family::Mpeg4Family(const Mpeg4Options &options, const CommonOptions &common)
    : devices(FactorySettings(options), options.user, options.password), sender(common.pacePerMs),
      random(common.seed), bindAddress(common.bindAddress), chaos(options.chaos)
{
}

bool Mpeg4Family::Open(std::string *error)
{
    if (!socket.Bind(bindAddress, mpeg4::kQueryPort, error))
        return false;
    ReportLine("mpeg4: " + std::to_string(devices.size()) + " devices on " +
               text::FormatIpv4(bindAddress) + ":" + std::to_string(mpeg4::kQueryPort) +
               (chaos ? " (chaos)" : ""));
    return true;
}

void Mpeg4Family::OnReadable(int)
{
    std::string datagram;
    sockaddr_in peer{};
    bool truncated = false;
    for (int i = 0; i < kMaxReadsPerWake; ++i) {
        if (!socket.Receive(mpeg4::kMaxRequestBytes, &datagram, &peer, &truncated))
            return;
        if (truncated)
            ReportLine("mpeg4: over-long request from " + PeerText(peer) + ", ignored");
        else
            Handle(datagram, peer);
    }
}

void Mpeg4Family::Handle(std::string_view datagram, const sockaddr_in &peer)
{
    const auto request = mpeg4::DecodeRequest(datagram);
    if (!request) {
        ReportLine("mpeg4: malformed request from " + PeerText(peer) + ", ignored");
        return;
    }
    if (request->command == Mpeg4Command::Search) {
        sockaddr_in searcher = peer;
        searcher.sin_port = htons(mpeg4::kAnswerPort);
        AnswerSearch(searcher);
        return;
    }
    const std::string line = devices.Apply(*request);
    if (!line.empty())
        ReportLine(line);
}

void Mpeg4Family::AnswerSearch(const sockaddr_in &searcher)
{
    std::vector<OutgoingDatagram> batch;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::uint64_t key = AnswerKey(i, searcher);
        if (!sender.IsPending(key))
            batch.push_back({searcher, mpeg4::EncodeAnswer(devices.device(i)), key});
    }
    if (chaos)
        AddChaos(&batch, searcher);
    for (OutgoingDatagram &datagram : batch)
        sender.Queue(std::move(datagram));
}

void Mpeg4Family::AddChaos(std::vector<OutgoingDatagram> *batch, const sockaddr_in &searcher)
{
    for (std::string &odd : mpeg4::ChaosDatagrams()) {
        std::uniform_int_distribution<std::size_t> position(0, batch->size());
        batch->insert(batch->begin() + static_cast<std::ptrdiff_t>(position(random)),
                      {searcher, std::move(odd), 0});
    }
}
