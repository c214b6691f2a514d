// The virtual LAN itself: the addresses tests rely on, and a process started
// in a camera namespace that the pc namespace reaches.
#include "ChildProcess.h"
#include "LanEnv.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// Returns the IPv4 addresses of all interfaces except loopback, in the order getifaddrs lists
// them. A failed call gives an empty list, which then fails the comparison in the test.
std::vector<std::string> PcAddresses()
{
    std::vector<std::string> addresses;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (ifaddrs *it = list; it; it = it->ifa_next) {
        // ifa_addr is null for an interface without an address, so it is tested before the family
        // is read.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || (it->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN];
        const auto *in = reinterpret_cast<const sockaddr_in *>(it->ifa_addr);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        addresses.emplace_back(text);
    }
    freeifaddrs(list);
    return addresses;
}

TEST(VirtualLan, PcHasTwoAdaptersInOrder)
{
    const auto lan = lan::CurrentLan(nullptr);
    ASSERT_TRUE(lan);
    // Comparing whole vectors checks the order and also that there is no third address.
    EXPECT_EQ(PcAddresses(), (std::vector<std::string>{lan->pcIp1, lan->pcIp2}));
}

TEST(VirtualLan, ProcessRunsInACameraNamespace)
{
    const auto lan = lan::CurrentLan(nullptr);
    ASSERT_TRUE(lan);
    lan::ChildProcess child(lan->cams1, {"sh", "-c", "ip -4 -o addr show dev eth0; echo done"});
    std::string line;
    ASSERT_TRUE(child.WaitForLine("inet " + lan->cams1Ip + "/24", 5000, &line));
    // WaitForLine continues behind the line it matched, so this also proves that "done" came after
    // the address. The shell's exit status is that of echo, its last command.
    EXPECT_TRUE(child.WaitForLine("done", 5000));
    EXPECT_EQ(child.WaitForExit(5000), 0);
}

TEST(VirtualLan, BroadcastFromPcReachesTheFirstSegment)
{
    const auto lan = lan::CurrentLan(nullptr);
    ASSERT_TRUE(lan);
    const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(receiver, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(47001);
    // The receiver is bound before anything is sent, since a datagram for an unbound port is
    // dropped. The zeroed address is the wildcard.
    ASSERT_EQ(bind(receiver, reinterpret_cast<sockaddr *>(&any), sizeof any), 0);
    // Broadcast sent from our own first adapter loops back to a local socket
    // bound to the wildcard address: proof that the limited broadcast leaves eth0.
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    // Without this option the kernel refuses a send to a broadcast address.
    setsockopt(sender, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, lan->pcIp1.c_str(), &from.sin_addr);
    // The port stays 0, so the kernel picks a free one and the sender does not collide with the
    // receiver's 47001.
    ASSERT_EQ(bind(sender, reinterpret_cast<sockaddr *>(&from), sizeof from), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(47001);
    to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    ASSERT_EQ(sendto(sender, "x", 1, 0, reinterpret_cast<sockaddr *>(&to), sizeof to), 1);
    timeval wait{5, 0};
    // Limits recv to 5 seconds, so a lost datagram fails the test instead of hanging it.
    setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte = 0;
    EXPECT_EQ(recv(receiver, &byte, 1, 0), 1);
    close(sender);
    close(receiver);
}

} // namespace
