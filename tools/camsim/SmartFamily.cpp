/*
 * Turns datagrams into queued answers, changed device settings and report lines. Handle passes a
 * search to AnswerSearch, which queues descriptions in the paced sender and then starts or
 * prolongs the flood; other requests go to the device set, and an accepted reboot silences its
 * device for a time. MillisecondsUntilWork and DoScheduledWork must keep the same precedence,
 * queued answers before the flood, or the loop would wake for work that is then not done.
 */
#include "SmartFamily.h"

#include "Reporter.h"
#include "SmartChaos.h"
#include "SmartCodec.h"
#include "TextParse.h"

#include <arpa/inet.h>
#include <chrono>

namespace
{

// Requests are at most 1024 bytes; anything longer than this is malformed.
constexpr std::size_t kReceiveCapacity = 2048;

std::string PeerText(const sockaddr_in &peer)
{
    return text::FormatIpv4(ntohl(peer.sin_addr.s_addr)) + ":" +
           std::to_string(ntohs(peer.sin_port));
}

} // namespace

SmartFamily::SmartFamily(const SmartOptions &options, const CommonOptions &common)
    : UdpFamily("smart", kReceiveCapacity, "request", common.pacePerMs),
      devices(FactorySettings(options), options.user, options.password), random(common.seed),
      bindAddress(common.bindAddress), chaos(options.chaos),
      flood(options.floodPerSecond, options.floodSeconds), floodPerSecond(options.floodPerSecond),
      floodSeconds(options.floodSeconds), rebootTime(options.rebootSeconds)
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
    // An empty line means that no device here has the MAC, and such a request is passed over
    // without a report.
    const std::string line = devices.Apply(*request);
    if (line.empty())
        return;
    ReportLine(line);
    // Wrong credentials also give a line, so only the full text of an accepted reboot counts. The
    // wording must stay the same as in SmartDeviceSet::Carry, or the device would go on answering
    // searches.
    if (request->kind == SmartRequestKind::Reboot && line == "smart " + request->mac + ": reboot")
        StartReboot(request->mac);
}

void SmartFamily::StartReboot(const std::string &mac)
{
    // A second reboot within the time overwrites the entry and so starts the wait again. With a
    // reboot time of 0 no entry is made.
    if (rebootTime.count() > 0)
        rebootedUntil[mac] = std::chrono::steady_clock::now() + rebootTime;
}

bool SmartFamily::IsRebooting(const std::string &mac)
{
    const auto found = rebootedUntil.find(mac);
    if (found == rebootedUntil.end())
        return false;
    if (std::chrono::steady_clock::now() < found->second)
        return true;
    // An entry is dropped at the first search after its time has passed; until then it stays in
    // the map.
    rebootedUntil.erase(found);
    return false;
}

void SmartFamily::AnswerSearch(const sockaddr_in &peer)
{
    std::vector<OutgoingDatagram> batch;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::uint64_t key = AnswerKey(i, peer);
        // A searcher that repeats its search while a device's answer to it is still pending gets
        // no second one queued, so fast repeats do not pile up.
        if (sender.IsPending(key) || IsRebooting(devices.device(i).mac))
            continue;
        const std::string description = smart::EncodeDescription(devices.device(i));
        // Key 0 can never equal an AnswerKey result, which holds the device index plus 1 in its
        // top bits. The extra copy is therefore not taken for a pending answer; the copy after it
        // carries the real key.
        if (chaos)
            batch.push_back({peer, description, 0});
        batch.push_back({peer, description, key});
    }
    // The junk goes in once all descriptions are in the batch, so that it can land before, between
    // or after them.
    if (chaos)
        AddChaos(&batch, peer);
    for (OutgoingDatagram &datagram : batch)
        sender.Queue(std::move(datagram));
    StartFlood(peer);
}

void SmartFamily::StartFlood(const sockaddr_in &peer)
{
    const bool moved = flood.active();
    // This has to be a copy taken before OnSearch, which overwrites the target; the end report
    // would otherwise name the new searcher.
    const sockaddr_in previous = flood.searcher();
    if (!flood.OnSearch(peer, SmartFlood::Clock::now()))
        return;
    if (moved)
        ReportFloodEnded(previous);
    // Cleared only after the report on the previous flood, which still reads the old count. A
    // repeated search from the same searcher returns earlier and lets the count run on.
    floodSent = 0;
    ReportLine("smart: flooding " + PeerText(peer) + " at " + std::to_string(floodPerSecond) +
               "/s for " + std::to_string(floodSeconds) + " s");
}

int SmartFamily::MillisecondsUntilWork() const
{
    // Answers go first: the flood waits while the paced sender holds any.
    if (!sender.empty())
        return sender.MillisecondsUntilWork();
    return flood.MillisecondsUntilWork(SmartFlood::Clock::now());
}

void SmartFamily::DoScheduledWork()
{
    // Sending may empty the queue, and then the flood gets its share in the same wake-up.
    sender.SendDue(socket);
    if (sender.empty())
        SendFlood();
}

void SmartFamily::SendFlood()
{
    if (!flood.active())
        return;
    const std::uint32_t due = flood.TakeDue(SmartFlood::Clock::now());
    for (std::uint32_t i = 0; i < due; ++i) {
        const auto &device = devices.device(flood.NextDevice(devices.size()));
        // A full socket drops the rest of this turn's share rather than owe it.
        if (socket.SendTo(smart::EncodeDescription(device), flood.searcher()) !=
            UdpSocket::SendResult::Sent)
            break;
        ++floodSent;
    }
    // The flood was active on entry, so being inactive here means that TakeDue has just ended it.
    // That makes this report come once per flood.
    if (!flood.active())
        ReportFloodEnded(flood.searcher());
}

void SmartFamily::ReportFloodEnded(const sockaddr_in &searcher) const
{
    ReportLine("smart: flood to " + PeerText(searcher) + " ended after " +
               std::to_string(floodSent) + " datagrams");
}

void SmartFamily::AddChaos(std::vector<OutgoingDatagram> *batch, const sockaddr_in &peer)
{
    for (std::string &junk : smart::ChaosDatagrams(random)) {
        // The range includes size(), which means the end of the batch, and is built anew for each
        // piece because the batch has grown. Two entries give positions 0 to 2, the next piece 0
        // to 3.
        std::uniform_int_distribution<std::size_t> position(0, batch->size());
        batch->insert(batch->begin() + static_cast<std::ptrdiff_t>(position(random)),
                      {peer, std::move(junk), 0});
    }
}
