/*
 * Answers searches and passes commands on to the simulated devices. Handle decodes a datagram and
 * reports one that does not decode. A search goes to AnswerSearch, which builds a batch of
 * answers, mixes in odd ones when chaos is on and then queues the batch; other commands go to the
 * device set, which returns the line to report.
 */
#include "Mpeg4Family.h"

#include "Mpeg4Chaos.h"
#include "Mpeg4Codec.h"
#include "Reporter.h"
#include "TextParse.h"

#include <arpa/inet.h>

namespace
{

} // namespace

Mpeg4Family::Mpeg4Family(const Mpeg4Options &options, const CommonOptions &common)
    : UdpFamily("mpeg4", mpeg4::kMaxRequestBytes, "request", common.pacePerMs),
      devices(FactorySettings(options), options.user, options.password), random(common.seed),
      bindAddress(common.bindAddress), chaos(options.chaos)
{
}

bool Mpeg4Family::Open(std::string *error)
{
    if (!socket.Bind(bindAddress, mpeg4::kQueryPort, error))
        return false;
    ReportOpened(devices.size(), bindAddress, mpeg4::kQueryPort, chaos ? " (chaos)" : "");
    return true;
}

void Mpeg4Family::Handle(std::string_view datagram, const sockaddr_in &peer)
{
    const auto request = mpeg4::DecodeRequest(datagram);
    if (!request) {
        ReportMalformed(peer);
        return;
    }
    if (request->command == Mpeg4Command::Search) {
        sockaddr_in searcher = peer;
        // The answer goes to the address the search came from, but to the fixed answer port
        // instead of the port it was sent from.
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
        // The key stands for this device and this searcher, so a repeated search does not queue an
        // answer that is still pending.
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
        // Both ends count: with 3 datagrams in the batch the position runs from 0 to 3, and 3
        // appends. The range is built anew each round because the batch has grown by one.
        std::uniform_int_distribution<std::size_t> position(0, batch->size());
        batch->insert(batch->begin() + static_cast<std::ptrdiff_t>(position(random)),
                      {searcher, std::move(odd), 0});
    }
}
