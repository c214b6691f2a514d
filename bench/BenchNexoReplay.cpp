// The cost of one reply at a full device table: 512 devices are stored, then
// a fixed set of descriptions of those same devices is parsed and stored again
// and again, as the service thread does with each received datagram. Nothing
// touches the network, so valgrind's callgrind counts the same instructions on
// every run: bench/run measures ReplayReplies with --toggle-collect.
#include "LumoBytes.h"
#include "LumoObject.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr int kDevices = 512;
constexpr int kDefaultReplays = 20000;

void CountPost(NexoNotifyTarget *target, unsigned int, std::uintptr_t, std::intptr_t)
{
    ++*static_cast<long *>(target->context);
}

std::string Description(int device, int round)
{
    const std::string index = std::to_string(device);
    const std::string ip =
        "10.77." + std::to_string(1 + device / 250) + "." + std::to_string(device % 250 + 2);
    char mac[18];
    std::snprintf(mac, sizeof mac, "00:11:22:33:%02X:%02X", device >> 8, device & 0xFF);
    return lumo_test::Reply({{501, "camera-" + index},
                             {502, ip},
                             {503, std::to_string(80 + round % 2)},
                             {504, "554"},
                             {505, "10.77.1.254"},
                             {506, "255.255.255.0"},
                             {507, "10.77.1.254"},
                             {508, "0.0.0.0"},
                             {509, mac},
                             {510, "1"},
                             {511, "IPC"},
                             {512, "1"}});
}

// Kept out of line so that callgrind can collect exactly this function.
__attribute__((noinline)) void ReplayReplies(nexo::LumoObject &object,
                                             const std::vector<std::string> &replies, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string &reply = replies[static_cast<std::size_t>(i) % replies.size()];
        object.ParseReply(reinterpret_cast<const std::uint8_t *>(reply.data()), reply.size());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const int replays = argc > 1 ? std::atoi(argv[1]) : kDefaultReplays;
    long posts = 0;
    NexoNotifyTarget target{&CountPost, &posts};
    nexo::LumoObject object(&target, 0x7E8);

    std::vector<std::string> fill;
    std::vector<std::string> replies;
    for (int device = 0; device < kDevices; ++device) {
        fill.push_back(Description(device, 0));
        replies.push_back(Description(device, 1));
    }
    ReplayReplies(object, fill, kDevices);
    if (object.GetDeviceCount() != kDevices) {
        std::fprintf(stderr, "table holds %d devices, not %d\n", object.GetDeviceCount(), kDevices);
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    ReplayReplies(object, replies, replays);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
    std::printf("nexo replay: %d replies at a full table of %d, %.0f ns per reply, %ld posts\n",
                replays, kDevices, replays ? ns / replays : 0.0, posts);
    return 0;
}
