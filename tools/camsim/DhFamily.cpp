/*
 * Connects the UDP socket to the device set: a datagram is decoded, then either starts a round of
 * search replies or goes to the device set as a change. Answers leave through the sender's queue
 * instead of being sent here. Open must bind the socket before any datagram can arrive.
 */
#include "DhFamily.h"

#include "Reporter.h"
#include "TextParse.h"

#include <arpa/inet.h>

namespace
{

// Longer than any request; a datagram this long or longer is malformed.
constexpr std::size_t kReceiveCapacity = 2048;
} // namespace

DhFamily::DhFamily(const DhOptions &options, const CommonOptions &common)
    : UdpFamily("dh", kReceiveCapacity, "datagram", common.pacePerMs),
      devices(DhFactorySettings(options), options.user, options.password),
      bindAddress(common.bindAddress), malformed(options.malformed)
{
}

bool DhFamily::Open(std::string *error)
{
    if (!socket.Bind(bindAddress, dh::kPort, error))
        return false;
    ReportOpened(devices.size(), bindAddress, dh::kPort, malformed ? " (malformed)" : "");
    return true;
}

void DhFamily::Handle(std::string_view datagram, const sockaddr_in &peer)
{
    const auto request = dh::DecodeRequest(datagram);
    if (!request) {
        ReportMalformed(peer);
        return;
    }
    if (request->kind == dh::Request::Kind::Search) {
        AnswerSearch(peer);
        return;
    }
    const auto outcome = devices.Apply(request->change, DhDeviceSet::Clock::now());
    // No device has this MAC, so nothing is reported or answered.
    if (!outcome)
        return;
    ReportLine(outcome->line);
    sender.Queue({peer, outcome->answer, 0});
}

void DhFamily::AnswerSearch(const sockaddr_in &peer)
{
    const auto now = DhDeviceSet::Clock::now();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        // While this device's reply to this peer is still pending, a repeated search draws no new
        // nonce, which would push an older one out of the device's short list. Change answers and
        // malformed replies use key 0 and skip this test.
        const std::uint64_t key = AnswerKey(i, peer);
        if (!sender.IsPending(key))
            sender.Queue({peer, devices.Reply(i, now), key});
    }
    if (!malformed)
        return;
    for (std::string &junk : dh::MalformedReplies(devices.StrayNonce()))
        sender.Queue({peer, std::move(junk), 0});
}
