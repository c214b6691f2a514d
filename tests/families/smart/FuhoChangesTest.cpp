// What counts as the outcome of each smart command: an update is confirmed by
// a record with every desired field (under the new MAC when the MAC changed),
// and a record of the device as it was is no confirmation.
#include "FuhoChanges.h"
#include "LumoFields.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

// The starting point of every case. Each call builds a new record, so a test can change its copy
// without touching another's.
LumoDeviceRecord Found()
{
    // The braces zero the whole record, so the fields not set below, the credentials among them,
    // hold zeros and not stray bytes.
    LumoDeviceRecord record{};
    record.size = NEXO_RECORD_SIZE;
    record.inUse = 1;
    SetFieldText(record.name, u"smart1"_s);
    SetFieldText(record.ip, u"10.77.1.10"_s);
    SetFieldText(record.mac, u"00:11:22:00:00:00"_s);
    SetFieldText(record.gateway, u"10.77.1.254"_s);
    SetFieldText(record.netmask, u"255.255.255.0"_s);
    SetFieldText(record.dns1, u"10.77.1.254"_s);
    SetFieldText(record.dns2, u"0.0.0.0"_s);
    record.httpPort = 80;
    record.rtspPort = 554;
    return record;
}

// Applies the change to a fresh Found(), so the result differs from the found device only in the
// fields that the change sets.
LumoDeviceRecord With(const std::function<void(LumoDeviceRecord &)> &change)
{
    LumoDeviceRecord record = Found();
    change(record);
    return record;
}

struct Case {
    const char *what;
    LumoDeviceRecord desired;
};

std::vector<Case> Updates()
{
    return {
        {"a name", With([](LumoDeviceRecord &r) { SetFieldText(r.name, u"lobby"_s); })},
        {"a name that fills its field", With([](LumoDeviceRecord &r) {
             // These 36 characters are more than the 32 bytes of the name field, so confirmation
             // has to rest on what the record can hold and not on the text as given.
             SetFieldText(r.name, u"abcdefghijklmnopqrstuvwxyz0123456789"_s);
         })},
        {"an IP", With([](LumoDeviceRecord &r) { SetFieldText(r.ip, u"10.77.1.99"_s); })},
        {"a MAC", With([](LumoDeviceRecord &r) { SetFieldText(r.mac, u"00:11:22:00:00:99"_s); })},
        {"the ports", With([](LumoDeviceRecord &r) {
             r.httpPort = 8080;
             r.rtspPort = 8554;
         })},
        {"the DNS servers", With([](LumoDeviceRecord &r) {
             SetFieldText(r.dns1, u"8.8.8.8"_s);
             SetFieldText(r.dns2, u"8.8.4.4"_s);
         })},
    };
}

class FuhoUpdateCases : public testing::TestWithParam<Case>
{
};

// Plays one update on a made-up clock: the command starts at 0, the old record is seen at settleMs
// and the desired one a round later. Only the second sighting may end the watch.
TEST_P(FuhoUpdateCases, TheDesiredRecordConfirmsAndTheFoundOneDoesNot)
{
    const ChangeCommand command = fuho::UpdateChange(Found(), GetParam().desired);
    EXPECT_EQ(command.kind, ChangeKind::kSettings);
    EXPECT_FALSE(command.restarts);
    ChangeVerifications watches;
    watches.Start(command, 0);
    const ChangeVerificationTimes &times = watches.Times();
    // The device still answers as it was before the command. That must leave the watch open,
    // neither confirmed nor given up.
    EXPECT_TRUE(watches.See(fuho::AnswerValues(Found()), times.settleMs).empty());
    const DeviceAnswer after = fuho::AnswerValues(GetParam().desired);
    // In the MAC case this identity is the new MAC, so a watch kept under the old one alone would
    // stop the test here.
    ASSERT_TRUE(watches.Watches(after.identity));
    const auto ended = watches.See(after, times.settleMs + times.roundMs);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].outcome, ChangeOutcome::kConfirmed);
}

// gtest takes only letters, digits and underscores in a case name, while the labels contain
// spaces, hence the conversion.
INSTANTIATE_TEST_SUITE_P(Updates, FuhoUpdateCases, testing::ValuesIn(Updates()),
                         [](const testing::TestParamInfo<Case> &info) {
                             return CaseName(info.param.what);
                         });

// The identity is the MAC, and the ports come back as decimal text, so 80 is compared as "80".
TEST(FuhoChanges, ARecordShowsEveryFieldTheDialogCanChange)
{
    const DeviceAnswer answer = fuho::AnswerValues(Found());
    EXPECT_EQ(answer.identity, u"00:11:22:00:00:00"_s);
    EXPECT_EQ(answer[DeviceField::kName], u"smart1"_s);
    EXPECT_EQ(answer[DeviceField::kIp], u"10.77.1.10"_s);
    EXPECT_EQ(answer[DeviceField::kHttpPort], u"80"_s);
    EXPECT_EQ(answer[DeviceField::kRtspPort], u"554"_s);
    EXPECT_EQ(answer[DeviceField::kDns1], u"10.77.1.254"_s);
    EXPECT_EQ(answer[DeviceField::kDns2], u"0.0.0.0"_s);
}

TEST(FuhoChanges, AMacChangeIsWatchedUnderBothMacs)
{
    const ChangeCommand command = fuho::UpdateChange(
        Found(), With([](LumoDeviceRecord &r) { SetFieldText(r.mac, u"00:11:22:00:00:99"_s); }));
    ChangeVerifications watches;
    watches.Start(command, 0);
    EXPECT_TRUE(watches.Watches(u"00:11:22:00:00:00"_s));
    EXPECT_TRUE(watches.Watches(u"00:11:22:00:00:99"_s));
}

TEST(FuhoChanges, RebootAndDefaultAreWatchedForTheLongerTime)
{
    const ChangeCommand reboot = fuho::RebootChange(Found());
    const ChangeCommand factory = fuho::DefaultChange(Found());
    EXPECT_EQ(reboot.kind, ChangeKind::kReboot);
    EXPECT_EQ(factory.kind, ChangeKind::kFactoryReset);
    // Each command gets its own ChangeVerifications, so the deadline read below can only belong to
    // that command.
    for (const ChangeCommand &command : {reboot, factory}) {
        ChangeVerifications watches;
        watches.Start(command, 0);
        // The command starts at 0, so the absolute deadline equals the configured duration.
        EXPECT_EQ(watches.NextDeadlineMs(), watches.Times().restartDeadlineMs);
        EXPECT_EQ(command.before.identity, u"00:11:22:00:00:00"_s);
    }
}

} // namespace
