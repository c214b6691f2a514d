// A scripted smart device for the networked tests. It listens on UDP port
// 43440 (every address), prints one line per datagram it receives:
//
//   RECV <sender ip>:<sender port> <length> <hex bytes> <ms since start>
//
// and answers every search request with the scripted replies (--reply HEX,
// repeatable), sent to the sender's address and port. It prints READY once
// bound and exits after --seconds (default 30).
#include "net/Ipv4Text.h"
#include "net/ReadableWait.h"
#include "net/UdpSocket.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using portico::net::Ipv4Endpoint;

constexpr std::uint16_t kSearchPort = 43440;
constexpr std::size_t kReceiveCapacity = 4096;
constexpr int kPollMs = 100;
constexpr int kDefaultSeconds = 30;
// A search is the preamble item (25 bytes) and an empty item of code 3.
constexpr std::size_t kSearchLength = 42;
constexpr std::size_t kSearchCodeOffset = 25 + 4;
constexpr std::uint8_t kSearchCode = 3;

std::vector<std::uint8_t> FromHex(const char *hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        const char pair[3] = {hex[i], hex[i + 1], '\0'};
        bytes.push_back(static_cast<std::uint8_t>(std::strtoul(pair, nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const std::uint8_t *data, std::size_t length)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < length; ++i) {
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 0xF];
    }
    return hex;
}

bool IsSearch(const std::uint8_t *data, std::size_t length)
{
    return length == kSearchLength && data[kSearchCodeOffset] == kSearchCode;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::vector<std::uint8_t>> replies;
    int seconds = kDefaultSeconds;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--reply") == 0)
            replies.push_back(FromHex(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atoi(argv[i + 1]);
    }

    portico::net::UdpSocket socket;
    if (!socket.Open() || !socket.Bind({portico::net::kAnyAddress, kSearchPort})) {
        std::perror("smart_peer: bind");
        return 1;
    }
    std::printf("READY\n");
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(seconds);
    std::vector<std::uint8_t> buffer(kReceiveCapacity);
    while (std::chrono::steady_clock::now() < deadline) {
        portico::net::ReadableWait wait;
        wait.Add(socket);
        if (wait.Wait(kPollMs) <= 0)
            continue;
        Ipv4Endpoint from;
        const long received = socket.ReceiveFrom(buffer.data(), buffer.size(), &from);
        if (received < 0 || static_cast<std::size_t>(received) > buffer.size())
            continue;
        const auto length = static_cast<std::size_t>(received);
        char address[portico::net::kDottedQuadCapacity];
        portico::net::FormatDottedQuad(from.address, address);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        std::printf("RECV %s:%u %zu %s %lld\n", address, unsigned{from.port}, length,
                    ToHex(buffer.data(), length).c_str(), static_cast<long long>(elapsed.count()));
        std::fflush(stdout);
        if (!IsSearch(buffer.data(), length))
            continue;
        for (const std::vector<std::uint8_t> &reply : replies)
            socket.SendTo(reply.data(), reply.size(), from);
    }
    return 0;
}
