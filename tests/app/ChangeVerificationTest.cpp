// The change verification without widgets: for each kind of command, which
// answers confirm it, which only show that the device kept its old values, and
// when silence means that the device did not answer. Every row is a scripted
// sequence of answers on the model's own clock, so no test waits.
#include "ChangeVerification.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

const QString kMac = u"00-22-44-00-00-01"_s;
const QString kNewMac = u"00-22-44-00-00-99"_s;
const QString kOtherMac = u"00-22-44-00-00-02"_s;

// The rows below lean on these defaults: an ordinary change ends at 10000 ms and one with a
// restart at 30000 ms, so changing a default means moving the scripted times with it.
constexpr ChangeVerificationTimes kTimes{};

// The identity has to be set beside the MAC field, because watches are found by it. Netmask and
// HTTP port are fixed, so they differ just where a helper overwrites them.
DeviceAnswer Device(const QString &mac, const QString &name, const QString &ip)
{
    DeviceAnswer answer;
    answer.identity = mac;
    answer[DeviceField::kMac] = mac;
    answer[DeviceField::kName] = name;
    answer[DeviceField::kIp] = ip;
    answer[DeviceField::kNetmask] = u"255.255.255.0"_s;
    answer[DeviceField::kHttpPort] = u"80"_s;
    return answer;
}

// The device before any command: "cam" at 10.82.1.160.
DeviceAnswer Old()
{
    return Device(kMac, u"cam"_s, u"10.82.1.160"_s);
}

// With restarts set, the deadline moves from 10000 to 30000 ms although the expected name is the
// same; the old name heard at 3100 ms then still leaves the watch pending at 10000.
ChangeCommand Rename(bool restarts = false)
{
    ChangeCommand command;
    command.restarts = restarts;
    command.before = Old();
    command.Expect(DeviceField::kName, u"lobby"_s);
    return command;
}

// The expected MAC field would not be enough by itself: the changed device answers under another
// identity, so newIdentity makes the watch listen for that one as well as for the old one.
ChangeCommand NewMac()
{
    ChangeCommand command;
    command.before = Old();
    command.newIdentity = kNewMac;
    command.Expect(DeviceField::kMac, kNewMac);
    return command;
}

ChangeCommand NewNetwork()
{
    ChangeCommand command;
    command.before = Old();
    command.Expect(DeviceField::kIp, u"10.82.1.170"_s);
    command.Expect(DeviceField::kNetmask, u"255.255.0.0"_s);
    return command;
}

// Reboot and factory reset name no expected values. A reboot is recognised by a pause in the
// answers, a factory reset by an answer that differs from `before`.
ChangeCommand Of(ChangeKind kind)
{
    ChangeCommand command;
    command.kind = kind;
    command.before = Old();
    return command;
}

ChangeCommand Refused()
{
    ChangeCommand command = Rename();
    command.refused = true;
    return command;
}

DeviceAnswer Renamed()
{
    return Device(kMac, u"lobby"_s, u"10.82.1.160"_s);
}

DeviceAnswer UnderNewMac()
{
    return Device(kNewMac, u"cam"_s, u"10.82.1.160"_s);
}

DeviceAnswer Moved(const QString &netmask)
{
    DeviceAnswer answer = Device(kMac, u"cam"_s, u"10.82.1.170"_s);
    answer[DeviceField::kNetmask] = netmask;
    return answer;
}

// Same MAC and IP as before, so the changed name is the sole sign that the reset took place.
DeviceAnswer FirstSettings()
{
    return Device(kMac, u"imagia1"_s, u"10.82.1.160"_s);
}

// It carries the name a rename waits for, so a match on values without a check of the identity
// would confirm the wrong device.
DeviceAnswer OtherDevice()
{
    return Device(kOtherMac, u"lobby"_s, u"10.82.1.161"_s);
}

struct Heard {
    qint64 atMs;
    DeviceAnswer answer;
};

struct Case {
    const char *what;
    ChangeCommand command;
    std::vector<Heard> answers;
    // The time at which the watch is asked for its outcome after the answers.
    qint64 askAtMs;
    ChangeOutcome outcome;
    // When an answer decided it, its time; otherwise the deadline did.
    std::optional<qint64> decidedAtMs;
};

// The times in the rows pin the rules. New values confirm at once, even at 100 ms. Old values at
// 100 and 1900 ms are too early to count against the change. Later ones count if the device is
// still heard near the deadline: last heard at 6100 the change is not applied at 10000, last heard
// at 3100 it is no answer.
std::vector<Case> Cases()
{
    using enum ChangeOutcome;
    // For reboots the gap between answers decides: from 7000 to 16000 is 9000 ms and confirms at
    // 16000, while steps of 3000 do not. With no answer after 7000, the deadline at 30000 finds
    // silence and gives kNoAnswer. The same `old` serves before and after, since a reboot changes
    // no values.
    const DeviceAnswer old = Old();
    return {
        {"new values before the settle time confirm at once",
         Rename(),
         {{100, Renamed()}},
         10000,
         kConfirmed,
         100},
        {"old values then the new ones confirm",
         Rename(),
         {{100, old}, {3100, old}, {6100, Renamed()}},
         10000,
         kConfirmed,
         6100},
        {"old values every round are not applied at the deadline",
         Rename(),
         {{100, old}, {3100, old}, {6100, old}, {9100, old}},
         10000,
         kNotApplied,
         std::nullopt},
        {"nothing heard is no answer", Rename(), {}, 10000, kNoAnswer, std::nullopt},
        {"old values only before the settle time are no answer",
         Rename(),
         {{100, old}, {1900, old}},
         10000,
         kNoAnswer,
         std::nullopt},
        {"a device that fell silent is no answer",
         Rename(),
         {{2100, old}, {3100, old}},
         10000,
         kNoAnswer,
         std::nullopt},
        {"the deadline is not yet reached a moment before",
         Rename(),
         {{3100, old}},
         9999,
         kPending,
         std::nullopt},
        {"another device with the new name is not the device",
         Rename(),
         {{100, OtherDevice()}, {3100, OtherDevice()}},
         10000,
         kNoAnswer,
         std::nullopt},
        {"a change after which the device restarts waits the longer time",
         Rename(true),
         {{3100, old}},
         10000,
         kPending,
         std::nullopt},
        {"a restarting device that comes back with the new values confirms",
         Rename(true),
         {{100, old}, {21000, Renamed()}},
         30000,
         kConfirmed,
         21000},
        {"a restarting device still away at the longer deadline is no answer",
         Rename(true),
         {{100, old}},
         30000,
         kNoAnswer,
         std::nullopt},
        {"a refused command is not applied at once", Refused(), {}, 0, kNotApplied, 0},
        {"a MAC change confirms under the new MAC",
         NewMac(),
         {{200, UnderNewMac()}},
         10000,
         kConfirmed,
         200},
        {"a MAC change answered under the old MAC is not applied",
         NewMac(),
         {{3100, old}, {6100, old}, {9100, old}},
         10000,
         kNotApplied,
         std::nullopt},
        {"a network change confirms under the new IP",
         NewNetwork(),
         {{300, Moved(u"255.255.0.0"_s)}},
         10000,
         kConfirmed,
         300},
        {"a network change half taken is not applied",
         NewNetwork(),
         {{3100, Moved(u"255.255.255.0"_s)}, {6100, Moved(u"255.255.255.0"_s)}},
         10000,
         kNotApplied,
         std::nullopt},
        {"a reboot answered on without a pause is not applied",
         Of(ChangeKind::kReboot),
         {{1000, old},
          {4000, old},
          {7000, old},
          {10000, old},
          {13000, old},
          {16000, old},
          {19000, old},
          {22000, old},
          {25000, old},
          {28000, old}},
         30000,
         kNotApplied,
         std::nullopt},
        {"a reboot silent then answering again confirms",
         Of(ChangeKind::kReboot),
         {{1000, old}, {10000, old}},
         30000,
         kConfirmed,
         10000},
        {"a reboot after a few answers confirms when the device is back",
         Of(ChangeKind::kReboot),
         {{4000, old}, {7000, old}, {16000, old}},
         30000,
         kConfirmed,
         16000},
        {"a reboot never answered again is no answer",
         Of(ChangeKind::kReboot),
         {{1000, old}},
         30000,
         kNoAnswer,
         std::nullopt},
        {"a reboot whose device went away late is no answer",
         Of(ChangeKind::kReboot),
         {{4000, old}, {7000, old}},
         30000,
         kNoAnswer,
         std::nullopt},
        {"a factory reset seen with other values confirms",
         Of(ChangeKind::kFactoryReset),
         {{100, old}, {3000, FirstSettings()}},
         30000,
         kConfirmed,
         3000},
        {"a factory reset seen with the old values only is not applied",
         Of(ChangeKind::kFactoryReset),
         {{3000, old}, {9000, old}, {15000, old}, {21000, old}, {27000, old}},
         30000,
         kNotApplied,
         std::nullopt},
        {"a factory reset waits the longer time",
         Of(ChangeKind::kFactoryReset),
         {},
         10000,
         kPending,
         std::nullopt},
    };
}

class ChangeVerificationCases : public testing::TestWithParam<Case>
{
};

// Plays the row's answers into a fresh set of watches and asks Expire() just when none of them
// decided. Keeping the time of the decision tells an outcome reached by an answer from one settled
// at the deadline.
TEST_P(ChangeVerificationCases, DecidesTheOutcome)
{
    const Case &row = GetParam();
    ChangeVerifications watches(kTimes);
    const ChangeVerifications::Ended started = watches.Start(row.command, 0);
    std::optional<qint64> decidedAt;
    ChangeOutcome outcome = started.outcome;
    // Start() has already decided, as for a refused command, so the time is that of the start, 0.
    if (outcome != ChangeOutcome::kPending)
        decidedAt = 0;
    // Later answers are still played after a decision: by then the watch is gone and See() must
    // return nothing for them, or the check for a second decision fails.
    for (const Heard &heard : row.answers) {
        const auto ended = watches.See(heard.answer, heard.atMs);
        if (!ended.empty()) {
            ASSERT_EQ(ended.size(), 1u);
            EXPECT_EQ(ended[0].id, started.id);
            ASSERT_FALSE(decidedAt) << "decided twice";
            decidedAt = heard.atMs;
            outcome = ended[0].outcome;
        }
    }
    // decidedAt stays empty on this path, which the rows express as std::nullopt. An empty result
    // from Expire() leaves the outcome at kPending.
    if (!decidedAt) {
        const auto ended = watches.Expire(row.askAtMs);
        if (!ended.empty())
            outcome = ended[0].outcome;
    }
    EXPECT_EQ(outcome, row.outcome);
    EXPECT_EQ(decidedAt, row.decidedAtMs);
    // A decided watch is dropped with its identities.
    EXPECT_EQ(watches.Pending(), outcome == ChangeOutcome::kPending);
    EXPECT_EQ(watches.Watches(kMac), outcome == ChangeOutcome::kPending);
}

INSTANTIATE_TEST_SUITE_P(Commands, ChangeVerificationCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case> &info) {
                             return CaseName(info.param.what);
                         });

TEST(ChangeVerifications, WatchTheOldAndTheNewIdentityOfAMacChangeOnly)
{
    ChangeVerifications watches(kTimes);
    EXPECT_FALSE(watches.Pending());
    watches.Start(NewMac(), 0);
    EXPECT_TRUE(watches.Watches(kMac));
    EXPECT_TRUE(watches.Watches(kNewMac));
    EXPECT_FALSE(watches.Watches(kOtherMac));
    EXPECT_EQ(watches.See(UnderNewMac(), 100).size(), 1u);
    EXPECT_FALSE(watches.Watches(kMac));
    EXPECT_FALSE(watches.Watches(kNewMac));
}

// Two watches share kMac. The answer at 100 ms holds the new name and ends the rename, but it
// shows no pause, so the reboot goes on and the identity must stay watched for it.
TEST(ChangeVerifications, OneAnswerDecidesEveryWatchItConfirms)
{
    ChangeVerifications watches(kTimes);
    const auto rename = watches.Start(Rename(), 0);
    const auto reboot = watches.Start(Of(ChangeKind::kReboot), 0);
    EXPECT_NE(rename.id, reboot.id);
    ASSERT_NE(watches.Find(rename.id), nullptr);
    const auto ended = watches.See(Renamed(), 100);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].id, rename.id);
    EXPECT_EQ(watches.Find(rename.id), nullptr);
    EXPECT_NE(watches.Find(reboot.id), nullptr);
    EXPECT_TRUE(watches.Watches(kMac));
}

TEST(ChangeVerifications, TheNextDeadlineIsTheEarliestPendingOne)
{
    ChangeVerifications watches(kTimes);
    EXPECT_FALSE(watches.NextDeadlineMs());
    watches.Start(Of(ChangeKind::kReboot), 0);
    watches.Start(Rename(), 500);
    // The rename started second but ends first: 500 + 10000 = 10500, against 0 + 30000 for the
    // reboot.
    EXPECT_EQ(watches.NextDeadlineMs(), 10500);
    // The deadline itself counts as reached: one millisecond earlier nothing ends, at 10500 the
    // rename does, and the reboot's 30000 becomes the next.
    EXPECT_EQ(watches.Expire(10499).size(), 0u);
    EXPECT_EQ(watches.Expire(10500).size(), 1u);
    EXPECT_EQ(watches.NextDeadlineMs(), 30000);
}

TEST(ChangeVerifications, ARefusedCommandIsNotKept)
{
    ChangeVerifications watches(kTimes);
    EXPECT_EQ(watches.Start(Refused(), 0).outcome, ChangeOutcome::kNotApplied);
    EXPECT_FALSE(watches.Pending());
    EXPECT_FALSE(watches.Watches(kMac));
}

TEST(ChangeVerifications, ShorterTimesApplyToTheWatchesStartedAfterwards)
{
    ChangeVerifications watches(kTimes);
    ChangeVerificationTimes quick = kTimes;
    // SetTimes() comes before Start(), so the rename ends at 0 + 2000 instead of the 10000 it
    // would get from kTimes.
    quick.deadlineMs = 2000;
    watches.SetTimes(quick);
    watches.Start(Rename(), 0);
    EXPECT_EQ(watches.NextDeadlineMs(), 2000);
}

// A thousand other devices answering each round leave the watch as it was:
// their answers are looked up by identity and never compared.
TEST(ChangeVerifications, AThousandOtherDevicesLeaveTheWatchPending)
{
    ChangeVerifications watches(kTimes);
    watches.Start(Rename(), 0);
    // Each round has a different identity and the very name that the rename expects, at 3000 to
    // 4023 ms, so none of them may end the watch.
    for (int device = 0; device < 1024; ++device) {
        const DeviceAnswer other =
            Device(u"00-33-%1"_s.arg(QString::number(device)), u"lobby"_s, u"10.9.0.1"_s);
        EXPECT_TRUE(watches.See(other, 3000 + device).empty());
    }
    EXPECT_TRUE(watches.Pending());
    EXPECT_EQ(watches.Expire(10000)[0].outcome, ChangeOutcome::kNoAnswer);
}

// The texts are compared whole, so a changed wording or punctuation mark fails here. The two
// failures differ in their advice: one points to the user name or password, the other to a restart
// or another network segment.
TEST(ChangeStatusText, NamesTheDeviceAndItsState)
{
    const struct {
        ChangeOutcome outcome;
        QString text;
    } rows[] = {
        {ChangeOutcome::kPending, u"设备 10.82.1.160: 正在确认..."_s},
        {ChangeOutcome::kConfirmed, u"设备 10.82.1.160: 已确认"_s},
        {ChangeOutcome::kNotApplied,
         u"设备 10.82.1.160: 未生效（设备仍为旧值，可能是用户名或密码错误）"_s},
        {ChangeOutcome::kNoAnswer, u"设备 10.82.1.160: 设备未响应（可能正在重启，或在其他网段）"_s},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ChangeStatusText(u"10.82.1.160"_s, row.outcome), row.text);
}

TEST(ChangeLabel, IsTheIpBeforeTheCommandOrElseTheIdentity)
{
    EXPECT_EQ(ChangeLabel(NewNetwork()), u"10.82.1.160"_s);
    ChangeCommand noIp = Rename();
    noIp.before[DeviceField::kIp].clear();
    EXPECT_EQ(ChangeLabel(noIp), kMac);
}

} // namespace
