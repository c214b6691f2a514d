// A real WS-Discovery responder that is no camera: Debian's wsdd, announcing
// a file server in the second camera namespace, beside camsim's ONVIF
// devices in the first. wsdd's answers are first shown to reach the PC (a
// Probe of our own for wsdp:Device, the only type wsdd answers), and its
// ProbeMatch must decode to no camera; then Portico's ONVIF search, whose
// sockets also hear wsdd's Hello, must list every camsim device and never
// the file server. Beside it, the same search against camsim's chaos mode
// must list none of its phantom responders and describe none of its odd
// devices.
#include "ChildProcess.h"
#include "LanEnv.h"
#include "OnvifDiscoveryMessage.h"
#include "OnvifScan.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

constexpr int kDevices = 16;
constexpr int kReadyTimeoutMs = 5000;
constexpr auto kWsddStart = 1500ms;
constexpr int kAddressBytes = 16;
constexpr auto kCollect = 2000ms;
// Probes sent by hand, kCollect apart, before wsdd counts as not answering.
constexpr int kWsddProbes = 4;
constexpr auto kSearch = 8000ms;
constexpr auto kSettle = 1500ms;
constexpr std::uint16_t kDiscoveryPort = 3702;
constexpr std::size_t kMaxDatagram = 65536;
// A Probe for the type that wsdd answers.
const std::string kDeviceProbe =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
    "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
    "xmlns:wsd=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\"><soap:Header>"
    "<wsa:To>urn:schemas-xmlsoap-org:ws:2005:04:discovery</wsa:To><wsa:Action>"
    "http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe</wsa:Action><wsa:MessageID>"
    "urn:uuid:7d0c2a8e-93b5-4c44-a7f1-0b6e1e1f2a33</wsa:MessageID></soap:Header><soap:Body>"
    "<wsd:Probe><wsd:Types xmlns:wsdp=\"http://schemas.xmlsoap.org/ws/2006/02/devprof\">"
    "wsdp:Device</wsd:Types></wsd:Probe></soap:Body></soap:Envelope>";

struct Answer {
    std::string from;
    std::string bytes;
};

// Every datagram that answers our own Probe from `localIp` within kCollect.
std::vector<Answer> ProbeByHand(const std::string &localIp)
{
    std::vector<Answer> answers;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return answers;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, localIp.c_str(), &local.sin_addr);
    in_addr outgoing = local.sin_addr;
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &outgoing, sizeof outgoing);
    bind(fd, reinterpret_cast<const sockaddr *>(&local), sizeof local);
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_port = htons(kDiscoveryPort);
    inet_pton(AF_INET, "239.255.255.250", &group.sin_addr);
    sendto(fd, kDeviceProbe.data(), kDeviceProbe.size(), 0,
           reinterpret_cast<const sockaddr *>(&group), sizeof group);
    const auto end = std::chrono::steady_clock::now() + kCollect;
    std::string buffer(kMaxDatagram, '\0');
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0)
            continue;
        sockaddr_in peer{};
        socklen_t peerSize = sizeof peer;
        const ssize_t length = recvfrom(fd, buffer.data(), buffer.size(), 0,
                                        reinterpret_cast<sockaddr *>(&peer), &peerSize);
        char from[kAddressBytes] = {};
        inet_ntop(AF_INET, &peer.sin_addr, from, sizeof from);
        if (length > 0)
            answers.push_back({from, std::string(buffer.data(), static_cast<std::size_t>(length))});
    }
    close(fd);
    return answers;
}

class WsddBesideCamsim : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "onvif_wsdd_lan_tests";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            application = new QCoreApplication(argc, argv);
    }

    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        ASSERT_TRUE(current) << whyNot;
        env = *current;
    }

    static inline QCoreApplication *application = nullptr;
    lan::LanEnv env;
};

TEST_F(WsddBesideCamsim, ListsEveryCameraAndNeverTheFileServer)
{
    lan::ChildProcess camsim(env.cams1,
                             {lan::CamsimPath(env), "--onvif", std::to_string(kDevices)});
    ASSERT_TRUE(camsim.WaitForLine("camsim ready", kReadyTimeoutMs));

    OnvifScan scan({QStringLiteral("admin"), QStringLiteral("camsim")});
    ASSERT_TRUE(scan.Open());
    // Started after our sockets opened, so that its Hello reaches them too.
    // wsdd looks its host name up at start. Within its own mount namespace it
    // is given a resolver on loopback, where nothing answers, so that no
    // lookup waits for (or goes toward) the machine's name server.
    char folder[] = "/tmp/onvif-wsdd-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string resolver = std::string(folder) + "/resolv.conf";
    std::FILE *file = std::fopen(resolver.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("nameserver 127.0.0.1\n", file);
    std::fclose(file);
    lan::ChildProcess wsdd(env.cams2,
                           {"unshare", "--mount", "sh", "-c",
                            "mount --bind " + resolver +
                                " /etc/resolv.conf && exec " PORTICO_WSDD
                                " --interface eth0 --ipv4only --hostname fileserver --shortlog"});
    scan.PumpUntil([] { return false; }, kWsddStart);
    ASSERT_TRUE(wsdd.running()) << "wsdd did not start";

    // wsdd starts slowly on a loaded machine: the Probe is sent again until it answers.
    bool wsddAnswered = false;
    for (int probe = 0; probe < kWsddProbes && !wsddAnswered; ++probe) {
        for (const Answer &answer : ProbeByHand(env.pcIp2)) {
            if (answer.from != env.cams2Ip)
                continue;
            wsddAnswered = true;
            const auto message = onvif::DecodeDiscoveryMessage(QByteArrayView(answer.bytes));
            if (message) {
                EXPECT_TRUE(message->matches.empty()) << "the file server was taken for a camera";
            }
        }
    }
    ASSERT_TRUE(wsddAnswered) << "wsdd never answered a Probe for wsdp:Device";

    scan.Probe();
    EXPECT_TRUE(scan.PumpUntil([&] { return scan.described() == std::size_t(kDevices); }, kSearch))
        << scan.found().size() << " listed, " << scan.described() << " described";
    scan.PumpUntil([] { return false; }, kSettle);

    ASSERT_EQ(scan.found().size(), std::size_t(kDevices));
    for (std::size_t i = 0; i < scan.found().size(); ++i) {
        const OnvifDeviceInfo &device = scan.found()[i];
        EXPECT_TRUE(device.endpoint.startsWith(QStringLiteral("urn:uuid:6f6e7669-")))
            << device.endpoint.toStdString();
        EXPECT_EQ(device.sourceIp.toStdString(), env.cams1Ip);
        EXPECT_EQ(device.manufacturer, QStringLiteral("camsim"));
    }
    EXPECT_EQ(wsdd.Stop(), 0);
    EXPECT_EQ(camsim.Stop(), 0);
    std::remove(resolver.c_str());
    rmdir(folder);
}

} // namespace

namespace
{

constexpr int kChaosDevices = 8;
constexpr auto kChaosSearch = 8000ms;

TEST_F(WsddBesideCamsim, NeverListsChaosPhantomsNorTakesOddAnswers)
{
    lan::ChildProcess camsim(env.cams1, {lan::CamsimPath(env), "--onvif",
                                         std::to_string(kChaosDevices), "--onvif-chaos"});
    ASSERT_TRUE(camsim.WaitForLine("camsim ready", kReadyTimeoutMs));
    OnvifScan scan({QStringLiteral("admin"), QStringLiteral("camsim")});
    ASSERT_TRUE(scan.Open());
    scan.Probe();
    scan.PumpUntil([] { return false; }, kChaosSearch);

    ASSERT_EQ(scan.found().size(), std::size_t(kChaosDevices));
    for (std::size_t i = 0; i < scan.found().size(); ++i) {
        const OnvifDeviceInfo &device = scan.found()[i];
        EXPECT_FALSE(device.endpoint.startsWith(QStringLiteral("urn:uuid:eeeeeeee-")))
            << device.endpoint.toStdString();
        // Devices 1 to 5 answer with malformed XML, a SOAP 1.1 envelope, over 64 KiB,
        // an entity declaration, or too late; the endpoint's last digit is the index.
        const int index = device.endpoint.right(1).toInt();
        EXPECT_EQ(device.described, index == 0 || index > 5) << device.endpoint.toStdString();
    }
    EXPECT_EQ(camsim.Stop(), 0);
}

} // namespace
