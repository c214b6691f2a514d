// The MPEG4 transport in the virtual LAN: the receiver and the broadcast send
// in the pc namespace, camsim's MPEG4 devices in cams1, requests built with
// the program's own codec. A test window stands in for the MPEG4 page.
#include "CSearchChannels.h"
#include "ChildProcess.h"
#include "ImagiaBroadcast.h"
#include "ImagiaReceiver.h"
#include "ImagiaRequest.h"
#include "ImagiaTestWindow.h"
#include "LanEnv.h"
#include "net/UdpSocket.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;
using portico::net::kLoopbackAddress;
using portico::net::UdpSocket;

// These are upper limits for waits on a condition. Raising one gives a slow machine more room
// without changing what the tests check.
constexpr int kReadyTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 3000;
constexpr int kCollectTimeoutMs = 3000;
// After the expected records, how long stragglers may still come in.
constexpr int kQuietMs = 500;
// Also the time between two probes: within the 5000 ms limit, up to about 250 probes go out. Later
// tests reuse it as a short spell of event handling after a stop.
constexpr int kProbeEveryMs = 20;
const QString kMac0 = QStringLiteral("00-22-44-00-00-00");
const QString kMac1 = QStringLiteral("00-22-44-00-00-01");
const imagia::Credentials kRight{QStringLiteral("admin"), QStringLiteral("secret")};
// Differs from kRight only in the capital letter, so a device that ignored case in passwords would
// wrongly accept it.
const imagia::Credentials kWrong{QStringLiteral("admin"), QStringLiteral("Secret")};
// An answer that the test sends itself through loopback.
const std::string kProbeAnswer = "IMAGIAREPLY,0,PROBE,127.0.0.1:1,255.0.0.0,127.0.0.1,probe";

QString Text(const char16_t *units)
{
    // No length is passed, so the text is read up to its first zero unit; the record's fields must
    // be zero-terminated.
    return QString::fromUtf16(units);
}

void SendToReceiver(UdpSocket &socket, const std::string &datagram)
{
    // The result of the send is ignored; callers notice a lost datagram by the record that does
    // not arrive.
    socket.SendTo(datagram.data(), datagram.size(), {kLoopbackAddress, imagia::kAnswerPort});
}

void Broadcast(const QByteArray &request)
{
    BroadcastQuery(CSearchChannels::GetInstance(), request.constData(),
                   static_cast<int>(request.size()));
}

// Sends probe answers through loopback until `window` has one: then its
// receiver is bound and listening.
bool WaitUntilListening(ImagiaTestWindow &window)
{
    UdpSocket prober;
    if (!prober.Open())
        return false;
    const QString probe = QStringLiteral("PROBE");
    const bool heard = ImagiaTestWindow::PumpUntil(
        [&] {
            // A datagram sent before the receiver has bound its port is lost, so every round sends
            // a new one and then handles the window's events for 20 ms.
            SendToReceiver(prober, kProbeAnswer);
            return ImagiaTestWindow::PumpUntil([&] { return window.Find(probe).has_value(); },
                                               kProbeEveryMs);
        },
        kReadyTimeoutMs);
    // The probe's records must not count towards the `count` a later Search waits for.
    window.ClearRecords();
    return heard;
}

class ImagiaReceiverLan : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps references to argc and argv, so they must outlive this function;
        // hence the statics.
        static int argc = 1;
        static char name[] = "mpeg4_lan_tests";
        static char *argv[] = {name, nullptr};
        // A process may have only one application object, so one that already exists is used as it
        // is.
        if (!QCoreApplication::instance())
            application = new QCoreApplication(argc, argv);
    }

    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        // A fatal failure here keeps the test body from running, so no test uses an empty `env`.
        ASSERT_TRUE(current) << whyNot;
        env = *current;
    }

    void StartCamsim(std::vector<std::string> extra)
    {
        std::string binDir = env.binDir;
        // With no directory given, camsim is looked for next to the running test program.
        if (binDir.empty())
            binDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
        std::vector<std::string> argv = {binDir + "/camsim", "--mpeg4-password", "secret",
                                         "--mpeg4-first-ip", "10.77.1.160"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        camsim = std::make_unique<lan::ChildProcess>(env.cams1, argv);
        // A search sent before the devices listen would go unanswered. The assertion leaves only
        // this helper: on failure the calling test still goes on.
        ASSERT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    void StartReceiver()
    {
        receiver = std::make_unique<ImagiaReceiver>(window, nullptr);
        receiver->InitSearchNetwork();
        ASSERT_TRUE(WaitUntilListening(window));
    }

    // Searches afresh, as the page does, and waits for `count` records, then for stragglers.
    void Search(std::size_t count)
    {
        // Both memories must be emptied. The receiver drops copies of an answer it knows, so
        // without ForgetAnswers a device whose settings did not change would be missing from a
        // second search and the wait would fall short.
        window.ClearRecords();
        receiver->ForgetAnswers();
        Broadcast(imagia::SearchRequest());
        // Reaching `count` ends the wait, but more records may follow. The tests compare the exact
        // number afterwards, which is why the quiet time comes before that check.
        EXPECT_TRUE(ImagiaTestWindow::PumpUntil([&] { return window.records().size() >= count; },
                                                kCollectTimeoutMs))
            << window.records().size() << " of " << count << " records";
        ImagiaTestWindow::PumpUntil([] { return false; }, kQuietMs);
    }

    void ExpectFactorySettings(const QString &mac, int index)
    {
        const auto device = window.Find(mac);
        ASSERT_TRUE(device) << mac.toStdString();
        EXPECT_EQ(Text(device->name), QStringLiteral("imagia%1").arg(index + 1));
        EXPECT_EQ(Text(device->address), QStringLiteral("10.77.1.%1:80").arg(160 + index));
        EXPECT_EQ(Text(device->netmask), QStringLiteral("255.255.255.0"));
        EXPECT_EQ(Text(device->gateway), QStringLiteral("10.77.1.254"));
        EXPECT_EQ(device->httpPort, 80);
    }

    void Send(const std::optional<QByteArray> &request, const std::string &line)
    {
        // The request is optional, so it is checked before it is dereferenced.
        ASSERT_TRUE(request);
        Broadcast(*request);
        // Waiting for camsim's line also sets the order: the device has dealt with this command
        // before the next command or search goes out.
        EXPECT_TRUE(camsim->WaitForLine(line, kLineTimeoutMs)) << line;
    }

    static inline QCoreApplication *application = nullptr;
    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> camsim;
    // Declared before the receiver, so that the receiver stops first.
    ImagiaTestWindow window;
    std::unique_ptr<ImagiaReceiver> receiver;
};

TEST_F(ImagiaReceiverLan, SearchAnswersArriveAsRecordsAtTheWindow)
{
    StartCamsim({"--mpeg4", "3"});
    StartReceiver();
    Search(3);
    // An exact count, so a repeated answer from one device that got through as a second record
    // would fail here.
    EXPECT_EQ(window.records().size(), 3u);
    for (int i = 0; i < 3; ++i)
        ExpectFactorySettings(QStringLiteral("00-22-44-00-00-0%1").arg(i), i);
    EXPECT_EQ(window.bindFailures(), 0);
}

TEST_F(ImagiaReceiverLan, OddAnswersAreDroppedOrReadFieldByField)
{
    StartCamsim({"--mpeg4", "2", "--mpeg4-chaos"});
    StartReceiver();
    // Two devices, the answer with an empty MAC field and the 250-byte one.
    Search(4);
    ASSERT_EQ(window.records().size(), 4u);
    for (const ImagiaDeviceInfo &device : window.records())
        EXPECT_FALSE(Text(device.mac).startsWith(QStringLiteral("EE-EE-EE-EE-EE-")))
            << Text(device.mac).toStdString();
    ExpectFactorySettings(kMac0, 0);
    ExpectFactorySettings(kMac1, 1);

    // The empty MAC field is skipped and the following fields move up: the address lands in `mac`,
    // which is why the look-up uses it as the key, and the netmask lands in `address`.
    const auto shifted = window.Find(QStringLiteral("10.77.1.253:80"));
    ASSERT_TRUE(shifted);
    EXPECT_EQ(Text(shifted->address), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(Text(shifted->name), QStringLiteral("camsim"));
    EXPECT_EQ(shifted->httpPort, 0);

    const auto fullSize = window.Find(QStringLiteral("DD-DD-DD-DD-DD-05"));
    ASSERT_TRUE(fullSize);
    EXPECT_EQ(Text(fullSize->name), QStringLiteral("phantom05"));
}

TEST_F(ImagiaReceiverLan, CommandsChangeTheDeviceAsTheNextSearchShows)
{
    StartCamsim({"--mpeg4", "2"});
    StartReceiver();
    // A name outside ASCII has to survive both ways: encoded into the request and decoded from the
    // device's answer.
    const QString name = QStringLiteral(u"前门摄像机");
    Send(imagia::PortRequest(kMac1, 8080, kRight), "mpeg4 00-22-44-00-00-01: HTTP port changed");
    Send(imagia::NameRequest(kMac1, name, kRight), "mpeg4 00-22-44-00-00-01: name changed");
    // Aimed at the other device with the wrong password, so the factory settings expected of kMac0
    // below show that nothing was applied.
    Send(imagia::NetworkRequest(kMac0, QStringLiteral("10.77.1.9"), QStringLiteral("255.0.0.0"),
                                QStringLiteral("10.77.1.1"), kWrong),
         "mpeg4 00-22-44-00-00-00: wrong credentials, ignored");

    Search(2);
    ASSERT_EQ(window.records().size(), 2u);
    ExpectFactorySettings(kMac0, 0);
    const auto changed = window.Find(kMac1);
    ASSERT_TRUE(changed);
    EXPECT_EQ(Text(changed->name), name);
    // The new port must show up twice, in the address text and as the number in `httpPort`.
    EXPECT_EQ(Text(changed->address), QStringLiteral("10.77.1.161:8080"));
    EXPECT_EQ(changed->httpPort, 8080);

    Send(imagia::FactoryRequest(kMac1, kRight),
         "mpeg4 00-22-44-00-00-01: factory settings restored");
    // kMac0 answers here exactly as in the search before, so reaching two records depends on the
    // receiver having forgotten its answers.
    Search(2);
    ExpectFactorySettings(kMac1, 1);
}

TEST_F(ImagiaReceiverLan, SecondReceiverGetsTheBindFailure)
{
    StartReceiver();
    ImagiaTestWindow secondWindow;
    // The second receiver reports to a window of its own, so its bind failure can be told apart
    // from the first one's.
    ImagiaReceiver second(secondWindow, nullptr);
    second.InitSearchNetwork();
    EXPECT_TRUE(ImagiaTestWindow::PumpUntil([&] { return secondWindow.bindFailures() == 1; },
                                            kReadyTimeoutMs));
    second.Stop();

    EXPECT_EQ(window.bindFailures(), 0);
    EXPECT_TRUE(WaitUntilListening(window));
}

TEST_F(ImagiaReceiverLan, StopReturnsWhileTheBindFailureWaitsForTheWindow)
{
    StartReceiver();
    ImagiaTestWindow secondWindow;
    ImagiaReceiver second(secondWindow, nullptr);
    second.InitSearchNetwork();
    // The window thread handles nothing before the stop, so the failure is
    // still being sent; the stop must release it rather than wait for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    second.Stop();
    // No events were handled before this line, so a count of 0 means the stop did not deliver the
    // failure itself.
    EXPECT_EQ(secondWindow.bindFailures(), 0);
}

TEST_F(ImagiaReceiverLan, RecordsStillQueuedAtTheStopAreFreed)
{
    constexpr int kAnswers = 5;
    StartReceiver();
    UdpSocket sender;
    ASSERT_TRUE(sender.Open());
    for (int i = 0; i < kAnswers; ++i)
        SendToReceiver(sender, kProbeAnswer);
    // The receiver posts them all while the window thread handles none; the
    // stop then finds them queued (a leak shows in sanitizer builds).
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    receiver->Stop();
    // Handling events after the stop would bring any record still queued to the window; none may
    // arrive.
    ImagiaTestWindow::PumpUntil([] { return false; }, kProbeEveryMs);
    EXPECT_TRUE(window.records().empty());
}

TEST_F(ImagiaReceiverLan, StopJoinsPromptlyWhileDatagramsFloodIn)
{
    // The flood ends at this number or after 5 s, whichever comes first, so the thread finishes
    // even if nobody clears `flooding`.
    constexpr int kFloodMaxDatagrams = 300000;
    constexpr auto kFloodMaxTime = std::chrono::seconds(5);
    constexpr std::size_t kRecordsBeforeStop = 10;
    // The join normally takes about one 10 ms pause; this bound only catches a hang.
    constexpr auto kPromptStop = std::chrono::milliseconds(5000);

    StartReceiver();
    std::atomic<bool> flooding{true};
    // The thread uses locals of this test by reference, so it must be joined before they go out of
    // scope.
    std::thread flood([&] {
        UdpSocket sender;
        ASSERT_TRUE(sender.Open());
        // Every answer differs: copies of one answer are dropped without the pause.
        const std::string answer = "IMAGIAREPLY,0,FLOOD,127.0.0.1:2,255.0.0.0,127.0.0.1,flood";
        const std::string overLong(300, 'x');
        const auto end = Clock::now() + kFloodMaxTime;
        // Odd rounds send 300 bytes of filler, even ones an answer made unique by its number, such
        // as "flood0" and then "flood2".
        for (int i = 0; i < kFloodMaxDatagrams && flooding && Clock::now() < end; ++i)
            SendToReceiver(sender, i % 2 ? overLong : answer + std::to_string(i));
    });
    // Ten records prove that the flood is getting through before the stop is timed. This must not
    // be an ASSERT: returning with the thread unjoined would terminate the program.
    EXPECT_TRUE(ImagiaTestWindow::PumpUntil(
        [&] { return window.records().size() >= kRecordsBeforeStop; }, kCollectTimeoutMs));

    const auto start = Clock::now();
    receiver->Stop();
    const auto elapsed = Clock::now() - start;
    // Cleared only after Stop has returned, so that datagrams can keep coming in while the
    // receiver is joining.
    flooding = false;
    flood.join();
    EXPECT_LT(elapsed, kPromptStop);
    RecordProperty(
        "stop_during_flood_us",
        static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));

    // Records handled before the stop are legitimate, so the check is that their number no longer
    // grows once events are handled again.
    const std::size_t handled = window.records().size();
    ImagiaTestWindow::PumpUntil([] { return false; }, kProbeEveryMs);
    EXPECT_EQ(window.records().size(), handled);
}

} // namespace
