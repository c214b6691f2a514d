/*
 * Exercises UDP sockets over loopback, together with the readiness wait and the list of adapter
 * addresses. Most socket tests bind to a port chosen by the system, read back the endpoint and
 * send to it, so they need no fixed port. Waiting for readiness comes before reading, which keeps
 * a lost datagram from blocking a test. Where platforms differ, in oversized datagrams, buffer
 * limits and shutdown, the expectations are adapted or the test is skipped.
 */
#include "net/UdpSocket.h"
#include "net/AdapterAddresses.h"
#include "net/ReadableWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <vector>

namespace
{

using portico::net::Ipv4Endpoint;
using portico::net::kDiscoveryReceiveBuffer;
using portico::net::kLoopbackAddress;
using portico::net::ReadableWait;
using portico::net::UdpSocket;

constexpr std::size_t kCapacity = 2048;
constexpr int kWaitMs = 2000;

UdpSocket BoundSocket(Ipv4Endpoint *local)
{
    UdpSocket socket;
    EXPECT_TRUE(socket.Open());
    // Port 0 lets the system pick a free one, which LocalEndpoint then reports.
    EXPECT_TRUE(socket.Bind({kLoopbackAddress, 0}));
    EXPECT_TRUE(socket.LocalEndpoint(local));
    return socket;
}

TEST(UdpSocketTest, ReceiveReportsTrueLengthAndSender)
{
    Ipv4Endpoint receiverAt;
    Ipv4Endpoint senderAt;
    UdpSocket receiver = BoundSocket(&receiverAt);
    UdpSocket sender = BoundSocket(&senderAt);

    std::vector<char> buffer(kCapacity);
    // Runs from one byte through exactly full (2048) and one byte over (2049) to well over (3000).
    for (const std::size_t length : {std::size_t{1}, kCapacity, kCapacity + 1, std::size_t{3000}}) {
        const std::vector<char> datagram(length, 'd');
        ASSERT_EQ(sender.SendTo(datagram.data(), datagram.size(), receiverAt),
                  static_cast<long>(length));
        ReadableWait wait;
        ASSERT_TRUE(wait.Add(receiver));
        ASSERT_EQ(wait.Wait(kWaitMs), 1);
        ASSERT_TRUE(wait.IsReadable(receiver));
        Ipv4Endpoint from;
#ifdef _WIN32
        // Here an oversized datagram is reported as one more than the buffer holds: 3000 gives
        // 2049. Elsewhere the true length, 3000, comes back. Either way a result above the
        // capacity means the datagram was cut.
        const long expected = static_cast<long>(std::min(length, kCapacity + 1));
#else
        const long expected = static_cast<long>(length);
#endif
        EXPECT_EQ(receiver.ReceiveFrom(buffer.data(), buffer.size(), &from), expected);
        EXPECT_EQ(from, senderAt);
    }
}

// The most receive buffer the system grants to a socket that asks: net.core.rmem_max on Linux.
int ReceiveBufferCap(int asked)
{
#ifdef __linux__
    // If the limit can't be read, the size asked for stands as the expectation.
    std::ifstream sysctl("/proc/sys/net/core/rmem_max");
    int cap = 0;
    if (sysctl >> cap)
        return cap;
#endif
    return asked;
}

TEST(UdpSocketTest, ReceiveBufferIsGrantedUpToTheSystemCap)
{
    for (const int asked : {256 * 1024, kDiscoveryReceiveBuffer}) {
        UdpSocket socket;
        ASSERT_TRUE(socket.Open());
        // At least and not equal, since a system may grant more than was asked.
        EXPECT_GE(socket.SetReceiveBuffer(asked), std::min(asked, ReceiveBufferCap(asked)))
            << asked;
    }
    UdpSocket closed;
    EXPECT_EQ(closed.SetReceiveBuffer(kDiscoveryReceiveBuffer), -1);
}

// 512 answers arrive at once while the receiving thread does not read; with the discovery buffer
// they all wait to be read (the default buffer holds fewer than 100 of them).
TEST(UdpSocketTest, DiscoveryReceiveBufferHoldsABurstOfAnswers)
{
    constexpr int kAnswers = 512;
    constexpr std::size_t kAnswerBytes = 1024; // more than any family's answer
    Ipv4Endpoint receiverAt;
    Ipv4Endpoint senderAt;
    UdpSocket receiver = BoundSocket(&receiverAt);
    UdpSocket sender = BoundSocket(&senderAt);
    if (ReceiveBufferCap(kDiscoveryReceiveBuffer) < kDiscoveryReceiveBuffer)
        GTEST_SKIP() << "net.core.rmem_max is below " << kDiscoveryReceiveBuffer;
    receiver.SetReceiveBuffer(kDiscoveryReceiveBuffer);
    const std::vector<char> answer(kAnswerBytes, 'a');
    // All 512 datagrams, 524,288 bytes of payload, are sent before the first read, so the socket's
    // buffer has to hold them.
    for (int i = 0; i < kAnswers; ++i)
        ASSERT_EQ(sender.SendTo(answer.data(), answer.size(), receiverAt), long(kAnswerBytes));
    std::vector<char> buffer(kCapacity);
    int received = 0;
    ReadableWait wait;
    ASSERT_TRUE(wait.Add(receiver));
    // A wait of 0 doesn't block, so the loop ends when the queue is empty and lost datagrams show
    // as a lower count, not as a hang.
    while (received < kAnswers && wait.Wait(0) == 1) {
        ASSERT_EQ(receiver.ReceiveFrom(buffer.data(), buffer.size(), nullptr), long(kAnswerBytes));
        ++received;
    }
    EXPECT_EQ(received, kAnswers);
}

TEST(UdpSocketTest, WaitTimesOutAndSkipsInvalidSockets)
{
    Ipv4Endpoint at;
    UdpSocket quiet = BoundSocket(&at);
    UdpSocket closed;
    ReadableWait wait;
    // A closed socket is refused and not counted, so the wait goes on with the valid one alone.
    EXPECT_FALSE(wait.Add(closed));
    EXPECT_TRUE(wait.Add(quiet));
    EXPECT_EQ(wait.Count(), 1u);
    EXPECT_EQ(wait.Wait(20), 0);
    EXPECT_FALSE(wait.IsReadable(quiet));
}

TEST(UdpSocketTest, SecondBindOfTheSameEndpointFails)
{
    Ipv4Endpoint at;
    UdpSocket first = BoundSocket(&at);
    UdpSocket second;
    ASSERT_TRUE(second.Open());
    EXPECT_FALSE(second.Bind(at));

    // Once the first is closed the endpoint is free again.
    first.Close();
    EXPECT_FALSE(first.IsValid());
    // The same socket is tried again, so a failed bind must leave it open and usable.
    EXPECT_TRUE(second.Bind(at));
}

TEST(AdapterAddressesTest, NoLoopbackNoZeroAndCapacityHolds)
{
    portico::net::Ipv4Address addresses[50];
    const std::size_t found = portico::net::ListAdapterAddresses(addresses, 50);
    for (std::size_t i = 0; i < found; ++i) {
        // The top byte is the first octet; 127 marks loopback.
        EXPECT_NE(addresses[i] >> 24, 127u);
        EXPECT_NE(addresses[i], 0u);
    }
    EXPECT_EQ(portico::net::ListAdapterAddresses(addresses, 0), 0u);
    if (found > 0) {
        // The result counts the entries written, not the adapters present, so it never exceeds the
        // capacity.
        EXPECT_EQ(portico::net::ListAdapterAddresses(addresses, 1), 1u);
    }
}

TEST(UdpSocketTest, ShutdownReleasesABlockedReceiveAndLaterOnes)
{
#ifdef _WIN32
    GTEST_SKIP() << "Winsock under wine wakes no blocked receive; no receive thread relies on it";
#endif
    Ipv4Endpoint at;
    UdpSocket receiver = BoundSocket(&at);
    char byte = 0;
    auto blocked =
        std::async(std::launch::async, [&] { return receiver.ReceiveFrom(&byte, 1, nullptr); });
    // Give the receive time to block before the shutdown.
    EXPECT_EQ(blocked.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_TRUE(receiver.Shutdown());
    const bool released =
        blocked.wait_for(std::chrono::milliseconds(kWaitMs)) == std::future_status::ready;
    // If the shutdown woke nothing, a datagram frees the thread; otherwise get() below would wait
    // forever and the failure would never be reported.
    if (!released) {
        UdpSocket waker;
        ASSERT_TRUE(waker.Open());
        waker.SendTo("x", 1, at);
    }
    EXPECT_TRUE(released);
    // Zero and a negative result both pass, as platforms differ in how they report a receive ended
    // by shutdown.
    EXPECT_LE(blocked.get(), 0);
    // A receive started after the shutdown must return as well and not block.
    EXPECT_LE(receiver.ReceiveFrom(&byte, 1, nullptr), 0);
}

} // namespace
