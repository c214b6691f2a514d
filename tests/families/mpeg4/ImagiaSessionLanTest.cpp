// The MPEG4 session's searches for its list page in the virtual LAN: the
// search sent once more keeps the records while every device is heard again,
// and the search by address reaches devices that no broadcast reaches.
#include "ChildProcess.h"
#include "ImagiaSession.h"
#include "ImagiaTestWindow.h"
#include "LanEnv.h"
#include "net/Ipv4Text.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kReadyTimeoutMs = 5000;
constexpr int kListedTimeoutMs = 6000;
// Beyond the re-send 3 s after the first search, so that its answers are in.
constexpr int kRepeatsMs = 3500;
constexpr int kDevices = 3;

struct Events : DeviceSessionEvents {
    void DeviceFound(const DeviceRecord &record) override { found << record.identity; }
    void DeviceChanged(int, const DeviceRecord &record) override { changed << record.identity; }
    void DeviceGone(int, const QString &identity) override { gone << identity; }
    void SessionProblem(const QString &problem) override { problems << problem; }

    QStringList found;
    QStringList changed;
    QStringList gone;
    QStringList problems;
};

class ImagiaSessionLan : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "mpeg4_session_lan_tests";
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
        session.SetAnswerHeard([this](const DeviceRecord &answer) { heard << answer.identity; });
    }

    void TearDown() override { session.Stop(); }

    std::unique_ptr<lan::ChildProcess> StartCamsim(const std::string &ns,
                                                   std::vector<std::string> args)
    {
        args.insert(args.begin(), env.binDir + "/camsim");
        auto child = std::make_unique<lan::ChildProcess>(ns, args);
        EXPECT_TRUE(child->WaitForLine("camsim ready", kReadyTimeoutMs));
        return child;
    }

    bool WaitForFound(int count)
    {
        return ImagiaTestWindow::PumpUntil([&] { return events.found.size() >= count; },
                                           kListedTimeoutMs);
    }

    static void Settle()
    {
        ImagiaTestWindow::PumpUntil([] { return false; }, kRepeatsMs);
    }

    static inline QCoreApplication *application = nullptr;
    lan::LanEnv env;
    Events events;
    ImagiaSession session{events};
    QStringList heard;
};

TEST_F(ImagiaSessionLan, ASearchSentOnceMoreKeepsTheRecordsAndEveryDeviceIsHeardAgain)
{
    const auto cams1 = StartCamsim(
        env.cams1, {"--mpeg4", std::to_string(kDevices), "--mpeg4-first-ip", "10.77.1.160"});
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(WaitForFound(kDevices));
    Settle();
    const qsizetype heardBefore = heard.size();

    session.Resend();
    const bool heardAgain = ImagiaTestWindow::PumpUntil(
        [&] { return heard.size() >= heardBefore + kDevices; }, kListedTimeoutMs);
    EXPECT_TRUE(heardAgain) << heard.size() - heardBefore;
    EXPECT_EQ(events.found.size(), kDevices);
    EXPECT_TRUE(events.changed.isEmpty());
    EXPECT_EQ(session.Records().size(), std::size_t(kDevices));
}

// Bound to its own address, the cams2 camsim takes no broadcast: it stands for
// devices behind a router, reached by unicast only.
TEST_F(ImagiaSessionLan, TheSearchByAddressAddsDevicesNoBroadcastReaches)
{
    const auto cams1 = StartCamsim(
        env.cams1, {"--mpeg4", std::to_string(kDevices), "--mpeg4-first-ip", "10.77.1.160"});
    const auto cams2 = StartCamsim(
        env.cams2, {"--mpeg4", std::to_string(kDevices), "--mpeg4-first-ip", "10.77.2.160",
                    "--mpeg4-mac-prefix", "00-22-55", "--bind", env.cams2Ip});
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(WaitForFound(kDevices));
    Settle();
    ASSERT_EQ(events.found.size(), kDevices);

    portico::net::Ipv4Address cams2Address = 0;
    ASSERT_TRUE(portico::net::ParseDottedQuad(env.cams2Ip, &cams2Address));
    session.SearchAddresses({cams2Address, cams2Address + 1});
    ASSERT_TRUE(WaitForFound(2 * kDevices)) << events.found.join(u' ').toStdString();
    EXPECT_EQ(session.Records().size(), std::size_t(2 * kDevices));
    EXPECT_EQ(events.found.filter(u"00-22-55-"_s).size(), kDevices);
}

} // namespace
