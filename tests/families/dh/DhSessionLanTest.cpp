// The DH session in the virtual LAN: a search by unicast reaches a device that
// takes no broadcast and joins the devices already found, and the search sent
// again for a change's verification brings the listed devices' replies back
// without forgetting them.
#include "ChildProcess.h"
#include "DhSession.h"
#include "LanEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace
{

// Runs a DhSession against simulated devices in two network namespaces and checks what it reports.
// The session's callbacks append to the string lists in Events, and the test pumps the Qt event
// loop until those lists or a reply counter reach the expected state. A QCoreApplication has to
// exist before that, so a global test environment creates it ahead of the tests.
constexpr int kReadyTimeoutMs = 10000;
constexpr int kWaitTimeoutMs = 10000;
constexpr int kQuietMs = 1000;
constexpr int kSliceMs = 20;

class CoreEnvironment : public testing::Environment
{
public:
    void SetUp() override { application = std::make_unique<QCoreApplication>(argc, argv); }
    void TearDown() override { application.reset(); }

private:
    // QCoreApplication keeps references to argc and argv, so both are members that outlive it. The
    // name's 19 characters and its terminator fill the 20 bytes exactly.
    int argc = 1;
    char name[20] = "dh_session_lan_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
};

// The initializer registers the environment before main runs; googletest then owns the object and
// deletes it.
[[maybe_unused]] testing::Environment *const kCoreEnvironment =
    testing::AddGlobalTestEnvironment(new CoreEnvironment);

struct Events : DeviceSessionEvents {
    void DeviceFound(const DeviceRecord &record) override { found.append(record.identity); }
    void DeviceChanged(int, const DeviceRecord &record) override
    {
        changed.append(record.identity);
    }
    void DeviceGone(int, const QString &identity) override { gone.append(identity); }
    void SessionProblem(const QString &problem) override { problems.append(problem); }

    QStringList found;
    QStringList changed;
    QStringList gone;
    QStringList problems;
};

// Runs the event loop until `done` holds or the time is up; true when it holds.
template <typename Done> bool RunUntil(Done done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, kSliceMs);
    // Asks once more, so a condition met during the last slice still counts although the deadline
    // has passed.
    return done();
}

class DhSessionLan : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        // A fatal failure here keeps the test body from running with an unset env.
        ASSERT_TRUE(current) << whyNot;
        env = *current;
    }

    std::unique_ptr<lan::ChildProcess> StartCamsim(const std::string &ns,
                                                   std::vector<std::string> options)
    {
        options.insert(options.begin(), lan::CamsimPath(env));
        auto camsim = std::make_unique<lan::ChildProcess>(ns, std::move(options));
        // ASSERT_TRUE can't be used in a function that returns a value, so a late simulator is
        // recorded as a failure and the test goes on.
        EXPECT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
        return camsim;
    }

    lan::LanEnv env;
    Events events;
};

TEST_F(DhSessionLan, AUnicastSearchJoinsADeviceNoBroadcastReaches)
{
    const auto cams1 = StartCamsim(env.cams1, {"--dh", "1", "--dh-first-ip", "10.77.1.200"});
    // Bound to its own address, camsim takes no broadcast.
    const auto cams2 = StartCamsim(env.cams2, {"--bind", env.cams2Ip, "--dh", "1", "--dh-first-ip",
                                               "10.77.2.200", "--dh-mac-prefix", "00:44:77"});
    DhSession session(events);
    int replies = 0;
    session.WatchReplies([&](const DhDeviceInfo &) { ++replies; });
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(RunUntil([&] { return events.found.size() == 1; }, kWaitTimeoutMs));
    // The condition never holds, so this pumps events for the full second, giving an unwanted
    // second device time to show up before the list is compared.
    RunUntil([] { return false; }, kQuietMs);
    ASSERT_EQ(events.found, QStringList{u"00:44:66:00:00:00"_s});

    // A known device answering again adds nothing to the found list, so only the reply count shows
    // that the second search was answered.
    const int before = replies;
    session.SearchAgain();
    EXPECT_TRUE(RunUntil([&] { return replies > before; }, kWaitTimeoutMs));
    EXPECT_EQ(session.Records().size(), 1u);

    // The search goes to the address camsim is bound to, not to the device's own 10.77.2.200.
    session.SearchAddresses({QHostAddress(QString::fromStdString(env.cams2Ip)).toIPv4Address()});
    ASSERT_TRUE(RunUntil([&] { return events.found.size() == 2; }, kWaitTimeoutMs));
    EXPECT_EQ(events.found.last(), u"00:44:77:00:00:00"_s);
    ASSERT_EQ(session.Records().size(), 2u);
    EXPECT_EQ(session.Records()[0].identity, u"00:44:66:00:00:00"_s);
    EXPECT_TRUE(events.changed.isEmpty());
    EXPECT_TRUE(events.problems.isEmpty()) << events.problems.join(u'\n').toStdString();
    session.Stop();
}

} // namespace
