// The MPEG4 search on every adapter and by unicast, in the virtual LAN's two
// segments: camsim's MPEG4 devices in cams1 and cams2, the receiver and the
// sends in the pc namespace, a test window in place of the page, and the
// family's model keeping the devices as the page does.
#include "CSearchChannels.h"
#include "ChildProcess.h"
#include "ImagiaBroadcast.h"
#include "ImagiaFoundDevices.h"
#include "ImagiaReceiver.h"
#include "ImagiaRequest.h"
#include "ImagiaTestWindow.h"
#include "LanEnv.h"
#include "net/Ipv4Text.h"
#include "net/UdpSocket.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{

// Limits both the wait for camsim's ready line and the wait for the receiver to hear a probe.
constexpr int kReadyTimeoutMs = 5000;
constexpr int kCollectTimeoutMs = 3000;
// After the expected records, how long repeats and strays may still come in.
constexpr int kQuietMs = 700;
constexpr int kProbeEveryMs = 20;
// Sets how many devices each camsim plays as well as the counts the tests expect. With 3, the
// addresses run from .160 to .162.
constexpr std::size_t kPerSegment = 3;
// A complete answer in the family's format, so the receiver handles it like one from a device;
// StartReceiver sends it to learn that the receiver is listening.
const std::string kProbeAnswer = "IMAGIAREPLY,0,PROBE,127.0.0.1:1,255.0.0.0,127.0.0.1,probe";

// ASSERT in a helper leaves only the helper: a failed command marks the test as failed, but the
// caller goes on.
void Shell(const std::string &command)
{
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Text that does not parse fails the test without ending it.
portico::net::Ipv4Address Address(const std::string &text)
{
    portico::net::Ipv4Address address = 0;
    EXPECT_TRUE(portico::net::ParseDottedQuad(text, &address)) << text;
    return address;
}

// A test starts the camsims, then the receiver, and only then sends, because an answer is lost if
// either end is not yet listening. The camsims and the receiver belong to one test; the
// application object is shared by the suite.
class ImagiaAdaptersLan : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // both are static. A process may hold only one instance, hence the check.
        static int argc = 1;
        static char name[] = "mpeg4_adapters_lan_tests";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            application = new QCoreApplication(argc, argv);
    }

    void SetUp() override
    {
        // Outside the virtual LAN the test fails here with the reason, rather than being skipped.
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        ASSERT_TRUE(current) << whyNot;
        env = *current;
    }

    void TearDown() override
    {
        // The receiver was given the window, so it is ended while the window still exists. The
        // route is put back even when the test failed, since the next test in this namespace needs
        // it.
        receiver.reset();
        if (defaultRouteRemoved)
            Shell("ip route add default dev eth0");
    }

    std::unique_ptr<lan::ChildProcess> StartCamsim(const std::string &ns,
                                                   std::vector<std::string> args)
    {
        args.insert(args.begin(), env.binDir + "/camsim");
        // Returning only after the ready line keeps a search from being sent before the devices
        // can hear it.
        auto child = std::make_unique<lan::ChildProcess>(ns, args);
        EXPECT_TRUE(child->WaitForLine("camsim ready", kReadyTimeoutMs));
        return child;
    }

    // Devices 10.77.1.160.. in cams1 and 10.77.2.160.. in cams2 (MACs 00-22-55-..).
    void StartBothSegments(std::vector<std::string> cams2Extra = {})
    {
        const std::string count = std::to_string(kPerSegment);
        cams1 = StartCamsim(env.cams1, {"--mpeg4", count, "--mpeg4-first-ip", "10.77.1.160"});
        // The MAC prefix is what tells the segments apart later: cams1 keeps camsim's own
        // 00-22-44, while cams2 answers with 00-22-55.
        std::vector<std::string> args = {
            "--mpeg4", count, "--mpeg4-first-ip", "10.77.2.160", "--mpeg4-mac-prefix", "00-22-55"};
        args.insert(args.end(), cams2Extra.begin(), cams2Extra.end());
        cams2 = StartCamsim(env.cams2, args);
    }

    void StartReceiver()
    {
        receiver = std::make_unique<ImagiaReceiver>(window, nullptr);
        receiver->InitSearchNetwork();
        portico::net::UdpSocket prober;
        ASSERT_TRUE(prober.Open());
        // A datagram that arrives before the receiver's socket is bound is lost, so one probe is
        // not enough. Each round sends one and pumps events for up to 20 ms; the rounds repeat
        // until a record shows up or 5 seconds have passed.
        const bool heard = ImagiaTestWindow::PumpUntil(
            [&] {
                prober.SendTo(kProbeAnswer.data(), kProbeAnswer.size(),
                              {portico::net::kLoopbackAddress, imagia::kAnswerPort});
                return ImagiaTestWindow::PumpUntil([&] { return !window.records().empty(); },
                                                   kProbeEveryMs);
            },
            kReadyTimeoutMs);
        ASSERT_TRUE(heard);
        // The probe's records must not be counted as devices.
        window.ClearRecords();
    }

    void RemoveDefaultRoute()
    {
        Shell("ip route del default");
        // Has TearDown restore the route.
        defaultRouteRemoved = true;
    }

    // Runs `send`, then keeps what arrives in a model as the page does, until
    // `expected` distinct devices are there and no more come in.
    ImagiaFoundDevices Collect(const std::function<void()> &send, std::size_t expected)
    {
        // Records left from an earlier search would otherwise count towards this one.
        window.ClearRecords();
        send();
        ImagiaFoundDevices found;
        std::size_t taken = 0;
        // Moves records not yet seen into the model; `taken` remembers how far it got, so each
        // record is added once. The model merges repeats, so the size compared with `expected` is
        // of distinct devices, not of answers.
        const auto takeNew = [&] {
            for (; taken < window.records().size(); ++taken)
                found.Add(window.records()[taken]);
            return found.size() >= expected;
        };
        // Running out of time is no failure here; the caller sees it in the size of the result.
        ImagiaTestWindow::PumpUntil(takeNew, kCollectTimeoutMs);
        // The condition is never met, so this pumps for the full quiet time. A device that should
        // not have answered then shows up in the result, where stopping at `expected` would hide
        // it.
        ImagiaTestWindow::PumpUntil([] { return false; }, kQuietMs);
        takeNew();
        return found;
    }

    // Sends the same request both ways, first through the broadcast socket and then from each
    // adapter. The first result is ignored, because without a default route that send fails and
    // the adapters must do the work alone.
    static void SendSearch()
    {
        const QByteArray request = imagia::SearchRequest();
        BroadcastQuery(CSearchChannels::GetInstance(), request.constData(),
                       static_cast<int>(request.size()));
        BroadcastFromAdapters(request.constData(), static_cast<int>(request.size()));
    }

    static std::size_t CountPrefix(const ImagiaFoundDevices &found, const QString &prefix)
    {
        std::size_t count = 0;
        // startsWith gives a bool, which adds 0 or 1. The MAC is read up to its NUL.
        for (const ImagiaDeviceInfo &device : found)
            count += QString::fromUtf16(device.mac).startsWith(prefix);
        return count;
    }

    static inline QCoreApplication *application = nullptr;
    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
    ImagiaTestWindow window;
    std::unique_ptr<ImagiaReceiver> receiver;
    bool defaultRouteRemoved = false;
};

TEST_F(ImagiaAdaptersLan, TheBroadcastSocketAloneReachesOnlyTheDefaultRoutesSegment)
{
    StartBothSegments();
    StartReceiver();
    const ImagiaFoundDevices found = Collect(
        [] {
            const QByteArray request = imagia::SearchRequest();
            BroadcastQuery(CSearchChannels::GetInstance(), request.constData(),
                           static_cast<int>(request.size()));
        },
        kPerSegment);
    // The default route leads to cams1, so its three devices answer. The zero for cams2 means
    // something because Collect kept listening after those three.
    EXPECT_EQ(CountPrefix(found, QStringLiteral("00-22-44-")), kPerSegment);
    EXPECT_EQ(CountPrefix(found, QStringLiteral("00-22-55-")), 0u);
}

// Every device hears the search more than once (the broadcast socket's copy,
// its adapter's limited and directed broadcasts); the model keeps one entry each.
TEST_F(ImagiaAdaptersLan, TheSearchFromEveryAdapterFindsBothSegmentsOnceEach)
{
    StartBothSegments();
    StartReceiver();
    const ImagiaFoundDevices found = Collect(&SendSearch, 2 * kPerSegment);
    // Puts the number of raw answers, before merging, in the test report; it is not checked, as it
    // depends on the adapters.
    RecordProperty("answers_heard", static_cast<int>(window.records().size()));
    EXPECT_EQ(found.size(), 2 * kPerSegment);
    EXPECT_EQ(CountPrefix(found, QStringLiteral("00-22-55-")), kPerSegment);
    // Numbering starts at zero, so the third device of cams2 has the MAC ending in 02 and the
    // address 160 + 2 = 162.
    ASSERT_TRUE(found.Find(QStringLiteral("00-22-55-00-00-02"), QStringLiteral("10.77.2.162:80")));
}

TEST_F(ImagiaAdaptersLan, WithoutADefaultRouteTheAdaptersStillReachBothSegments)
{
    StartBothSegments();
    StartReceiver();
    RemoveDefaultRoute();
    const QByteArray request = imagia::SearchRequest();
    // First shows that the plain broadcast really fails without the route; otherwise the six
    // devices below would not prove that the adapters found them.
    EXPECT_FALSE(BroadcastQuery(CSearchChannels::GetInstance(), request.constData(),
                                static_cast<int>(request.size())));
    const ImagiaFoundDevices found = Collect(&SendSearch, 2 * kPerSegment);
    EXPECT_EQ(found.size(), 2 * kPerSegment);
    EXPECT_EQ(CountPrefix(found, QStringLiteral("00-22-44-")), kPerSegment);
    EXPECT_EQ(CountPrefix(found, QStringLiteral("00-22-55-")), kPerSegment);
}

// Bound to its own address, the cams2 camsim takes no broadcast: it stands for
// devices behind a router, reached by unicast only.
TEST_F(ImagiaAdaptersLan, AUnicastQueryReachesDevicesNoBroadcastReaches)
{
    StartBothSegments({"--bind", env.cams2Ip});
    StartReceiver();
    // Shows that broadcasts miss these devices, so that finding them below can only be due to the
    // unicast query. The three expected here are those of cams1.
    EXPECT_EQ(CountPrefix(Collect(&SendSearch, kPerSegment), QStringLiteral("00-22-55-")), 0u);

    const portico::net::Ipv4Address cams2 = Address(env.cams2Ip);
    const ImagiaFoundDevices found = Collect(
        [&] {
            const QByteArray request = imagia::SearchRequest();
            // One query to the bound address brings the answers of all three devices there. The
            // query to the next address must also be sent without error, yet the total stays at
            // three.
            for (const portico::net::Ipv4Address address : {cams2, cams2 + 1})
                EXPECT_TRUE(QueryAddress(CSearchChannels::GetInstance(), request.constData(),
                                         static_cast<int>(request.size()), address));
        },
        kPerSegment);
    EXPECT_EQ(found.size(), kPerSegment);
    EXPECT_EQ(CountPrefix(found, QStringLiteral("00-22-55-")), kPerSegment);
}

} // namespace
