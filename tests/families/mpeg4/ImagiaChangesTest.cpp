// What counts as the new values after each MPEG4 request: the device's next
// search answer, as the family's own decoder reads it, confirms the change;
// the answer it sent before does not.
#include "ImagiaChanges.h"
#include "AnsiCodePage.h"
#include "ImagiaAnswer.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

// The fields of one answer as raw bytes. The defaults describe the device before a change, and
// each row replaces only what its request alters.
struct Values {
    QByteArray mac = "00-22-44-00-00-01";
    QByteArray ip = "10.82.1.160";
    QByteArray port = "80";
    QByteArray netmask = "255.255.255.0";
    QByteArray gateway = "10.82.1.254";
    QByteArray name = "imagia1";
};

// The answer a device with these values sends, decoded as the receiver does.
ImagiaDeviceInfo Answer(const Values &values)
{
    // The name comes just before the last field, so a comma in it makes the decoder see one field
    // more: "gate,east" is read back as "gate". If the decoder refuses the text, value() throws
    // and the test fails.
    const QByteArray text = "IMAGIAREPLY,0," + values.mac + ',' + values.ip + ':' + values.port +
                            ',' + values.netmask + ',' + values.gateway + ',' + values.name +
                            ",camsim";
    return imagia::DecodeAnswer(text.constData(), std::size_t(text.size())).value();
}

// The device after the change, as the device itself would store it: the
// request's bytes in the ANSI code page.
Values After(const std::function<void(Values &)> &change)
{
    Values values;
    change(values);
    return values;
}

// One request with the answer that should confirm it. The command is built inside the test because
// it needs the decoded device; `what` becomes the test's name.
struct Case {
    const char *what;
    std::function<ChangeCommand(const ImagiaDeviceInfo &device)> command;
    Values after;
    bool restarts;
    ChangeKind kind;
};

// Rows whose name cannot come back whole matter most: the answer shows less than was sent, and the
// change must still count as confirmed.
std::vector<Case> Cases()
{
    using namespace imagia;
    // An answer keeps 20 bytes of a name, here the first ten characters. The lambdas that run
    // later take a copy, as this local is gone by then.
    const QString gbkName = u"大门口摄像头一号二号三号"_s; // 12 characters, 24 bytes
    return {
        {"a name", [](const auto &d) { return NameChange(d, u"lobby"_s); },
         After([](Values &v) { v.name = "lobby"; }), true, ChangeKind::kSettings},
        {"a name longer than an answer field",
         [](const auto &d) { return NameChange(d, u"abcdefghijklmnopqrstuvwxy"_s); },
         After([](Values &v) { v.name = "abcdefghijklmnopqrstuvwxy"; }), true,
         ChangeKind::kSettings},
        {"a name of two-byte characters past 20 bytes",
         [gbkName](const auto &d) { return NameChange(d, gbkName); },
         After([gbkName](Values &v) { v.name = platform::UnicodeToAnsi(gbkName); }), true,
         ChangeKind::kSettings},
        {"a name holding a comma", [](const auto &d) { return NameChange(d, u"gate,east"_s); },
         After([](Values &v) { v.name = "gate,east"; }), true, ChangeKind::kSettings},
        {"a MAC", [](const auto &d) { return MacChange(d, u"00-22-44-00-00-99"_s); },
         After([](Values &v) { v.mac = "00-22-44-00-00-99"; }), true, ChangeKind::kSettings},
        {"an HTTP port", [](const auto &d) { return PortChange(d, 8080); },
         After([](Values &v) { v.port = "8080"; }), true, ChangeKind::kSettings},
        {"the network",
         [](const auto &d) {
             // All three values change in one request, and the device answers from its new
             // address; the MAC stays the same and still identifies it.
             return NetworkChange(d, u"10.82.7.7"_s, u"255.255.0.0"_s, u"10.82.0.1"_s);
         },
         After([](Values &v) {
             v.ip = "10.82.7.7";
             v.netmask = "255.255.0.0";
             v.gateway = "10.82.0.1";
         }),
         true, ChangeKind::kSettings},
        {"factory settings", [](const auto &d) { return FactoryReset(d, u"00-22-44-00-00-01"_s); },
         After([](Values &v) { v.name = "factory"; }), true, ChangeKind::kFactoryReset},
    };
}

class ImagiaChangeCases : public testing::TestWithParam<Case>
{
};

// Plays one watch on a made-up clock: the request starts it at 0, the old answer arrives at the
// end of the settle time, and the new one a round later. Passing times as arguments spares the
// test any waiting.
TEST_P(ImagiaChangeCases, TheNextAnswerConfirmsAndTheOldOneDoesNot)
{
    const Case &row = GetParam();
    const ImagiaDeviceInfo before = Answer(Values());
    const ChangeCommand command = row.command(before);
    EXPECT_EQ(command.restarts, row.restarts);
    EXPECT_EQ(command.kind, row.kind);
    // The watch begins under the MAC the device had before, also when the request changes that
    // MAC.
    EXPECT_EQ(command.before.identity, u"00-22-44-00-00-01"_s);

    ChangeVerifications watches;
    watches.Start(command, 0);
    const ChangeVerificationTimes &times = watches.Times();
    // An empty result means that no watch ended: the old values are neither a success nor a final
    // failure yet.
    EXPECT_TRUE(watches.See(imagia::AnswerValues(before), times.settleMs).empty());
    const DeviceAnswer after = imagia::AnswerValues(Answer(row.after));
    // In the MAC row the answer comes from 00-22-44-00-00-99, so the watch has to know the new MAC
    // as well as the old one.
    ASSERT_TRUE(watches.Watches(after.identity));
    const auto ended = watches.See(after, times.settleMs + times.roundMs);
    // Must stop the test on a mismatch, since ended[0] is read next.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].outcome, ChangeOutcome::kConfirmed);
}

INSTANTIATE_TEST_SUITE_P(Requests, ImagiaChangeCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case> &info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the description goes through CaseName.
                             return CaseName(info.param.what);
                         });

TEST(ImagiaChanges, AnAnswerShowsEveryFieldOfTheRecord)
{
    const DeviceAnswer answer = imagia::AnswerValues(Answer(Values()));
    EXPECT_EQ(answer.identity, u"00-22-44-00-00-01"_s);
    EXPECT_EQ(answer[DeviceField::kMac], u"00-22-44-00-00-01"_s);
    EXPECT_EQ(answer[DeviceField::kIp], u"10.82.1.160"_s);
    EXPECT_EQ(answer[DeviceField::kHttpPort], u"80"_s);
    EXPECT_EQ(answer[DeviceField::kNetmask], u"255.255.255.0"_s);
    EXPECT_EQ(answer[DeviceField::kGateway], u"10.82.1.254"_s);
    EXPECT_EQ(answer[DeviceField::kName], u"imagia1"_s);
    // The answer has no field for a DNS server, so this value stays empty.
    EXPECT_TRUE(answer[DeviceField::kDns1].isEmpty());
}

// A request sent to the MAC typed in the box is watched under that MAC.
TEST(ImagiaChanges, AFactoryResetIsWatchedUnderTheMacItWasSentTo)
{
    // The record says 01 and the box says 07; both the identity and the MAC among the old values
    // must follow the box.
    const ChangeCommand command = imagia::FactoryReset(Answer(Values()), u"00-22-44-00-00-07"_s);
    EXPECT_EQ(command.before.identity, u"00-22-44-00-00-07"_s);
    EXPECT_EQ(command.before[DeviceField::kMac], u"00-22-44-00-00-07"_s);
}

// Expected values have to be cut the way the decoder cuts a name, or a long one would never match
// its answer. "gate,east" ends at the comma, ",gate" loses its empty first part, and 25 letters
// become the first 20.
TEST(ImagiaChanges, AsAnsweredCutsAtACommaAndAt20Bytes)
{
    const struct {
        QString text;
        QString answered;
    } rows[] = {
        {u"lobby"_s, u"lobby"_s}, {u"gate,east"_s, u"gate"_s},
        {u",gate"_s, u"gate"_s},  {u"abcdefghijklmnopqrstuvwxy"_s, u"abcdefghijklmnopqrst"_s},
        {QString(), QString()},
    };
    for (const auto &row : rows)
        EXPECT_EQ(imagia::AsAnswered(row.text), row.answered) << row.text.toStdString();
}

} // namespace
