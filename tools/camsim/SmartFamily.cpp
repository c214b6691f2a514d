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
} // namespace

SmartFamily::SmartFamily(const SmartOptions &options, const CommonOptions &common)
    : UdpFamily("smart", kReceiveCapacity, "request", common.pacePerMs),
      devices(FactorySettings(options), options.user, options.password), random(common.seed),
      bindAddress(common.bindAddress), chaos(options.chaos)
{
}

bool SmartFamily::Open(std::string *error)
{
    if (!socket.Bind(bindAddress, smart::kPort, error))
        return false;
    ReportOpened(devices.size(), bindAddress, smart::kPort, chaos ? " (chaos)" : "");
    return true;
}

void SmartFamily::Handle(std::string_view datagram, const sockaddr_in &peer)
{
    const auto request = smart::DecodeRequest(datagram);
    if (!request) {
        ReportMalformed(peer);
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
        const std::uint64_t key = AnswerKey(i, peer);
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
