/*
 * Joins the UDP socket to the simulated devices. Open binds the port and joins the group; after
 * that, Handle decodes each datagram and either answers a search for all devices or hands a
 * command to the device set. Nothing is sent directly: replies and answers go into the sender's
 * queue.
 */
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
// Takes the interface address in host byte order. An address of 0 leaves the choice of interface
// to the system.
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
    : UdpFamily("dedicated", kReceiveCapacity, "datagram", common.pacePerMs),
      devices(DedicatedFactorySettings(options), options.user, options.password),
      bindAddress(common.bindAddress), repeat(options.repeat), malformed(options.malformed)
{
}

bool DedicatedFamily::Open(std::string *error)
{
    // Bound to any address: datagrams sent to the group arrive only so.
    if (!socket.Bind(0, dedicated::kPort, error) || !JoinGroup(socket.fd(), bindAddress, error))
        return false;
    ReportOpened(devices.size(), bindAddress, dedicated::kPort,
                 std::string(" (group 239.255.255.250)") + (malformed ? " (malformed)" : ""));
    return true;
}

void DedicatedFamily::Handle(std::string_view datagram, const sockaddr_in &peer)
{
    const auto request = dedicated::DecodeRequest(datagram);
    if (!request) {
        ReportMalformed(peer);
        return;
    }
    if (request->kind == dedicated::Request::Kind::Search) {
        AnswerSearch(peer);
        return;
    }
    const auto outcome = devices.Apply(request->command, DedicatedDeviceSet::Clock::now());
    // No device has the key the command names, so it gets neither an answer nor a report line.
    if (!outcome)
        return;
    ReportLine(outcome->line);
    sender.Queue({peer, outcome->answer, 0});
}

void DedicatedFamily::AnswerSearch(const sockaddr_in &peer)
{
    const auto now = DedicatedDeviceSet::Clock::now();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::uint64_t key = AnswerKey(i, peer);
        // A searcher that asks again while this device's reply to it is still pending gets no
        // second one. Testing before Reply also saves a nonce, of which the device remembers only
        // a limited number.
        if (sender.IsPending(key))
            continue;
        const std::string reply = devices.Reply(i, now);
        // All copies are the same datagram with the same nonce. With a repeat of 3, two copies are
        // queued under key 0 and the third under the key that IsPending tests.
        for (std::uint32_t copy = 1; copy < repeat; ++copy)
            sender.Queue({peer, reply, 0});
        sender.Queue({peer, reply, key});
    }
    if (!malformed)
        return;
    // Runs even when every device above was skipped as pending. All the malformed replies of one
    // search share a single nonce.
    for (std::string &junk : dedicated::MalformedReplies(devices.StrayNonce()))
        sender.Queue({peer, std::move(junk), 0});
}
