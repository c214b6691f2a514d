// What counts as the new values after a dedicated configuration: a reply of
// the same key with the fields of both commands as SendHxwsConfiguration
// bounds them; the device's reply from before is no confirmation, and the
// device stays recognised by its key whatever its IP or MAC.
#include "HxwsChanges.h"
#include "AnsiCodePage.h"
#include "HxwsRecordBuilder.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace
{

HxwsDeviceInfo Found()
{
    HxwsRecordBuilder builder;
    builder.Key("HX000001").Name("dedicated1").Ip("10.77.1.100").Mac("00-48-58-00-00-00");
    builder.Port("80");
    builder.Set(builder.record.netmask, "255.255.255.0");
    builder.Set(builder.record.gateway, "10.77.1.254");
    return builder;
}

HxwsConfigurationValues Unchanged()
{
    return {u"admin"_s,         u"camsim"_s,      u"dedicated1"_s,        u"10.77.1.100"_s,
            u"255.255.255.0"_s, u"10.77.1.254"_s, u"00-48-58-00-00-00"_s, 80};
}

// The device's reply once it took `values`: each field as it went out.
HxwsDeviceInfo Taken(const HxwsConfigurationValues &values)
{
    HxwsDeviceInfo reply = Found();
    const HxwsDeviceInfo block = HxwsNetworkBlock(values);
    std::copy(std::begin(block.name), std::end(block.name), reply.name);
    std::copy(std::begin(block.ip), std::end(block.ip), reply.ip);
    std::copy(std::begin(block.netmask), std::end(block.netmask), reply.netmask);
    std::copy(std::begin(block.gateway), std::end(block.gateway), reply.gateway);
    std::copy(std::begin(block.mac), std::end(block.mac), reply.mac);
    HxwsRecordBuilder builder{reply};
    builder.Port(QByteArray::number(values.httpPort).toStdString());
    return builder;
}

struct Case {
    const char *what;
    HxwsConfigurationValues values;
};

std::vector<Case> Cases()
{
    const auto with = [](auto change) {
        HxwsConfigurationValues values = Unchanged();
        change(values);
        return values;
    };
    return {
        {"a name", with([](auto &v) { v.name = u"moved"_s; })},
        {"a name longer than its field",
         with([](auto &v) { v.name = u"一二三四五六七八九十一二三四五六七八九十一二"_s; })},
        {"an IP", with([](auto &v) { v.ip = u"10.77.1.150"_s; })},
        {"a MAC written with colons", with([](auto &v) { v.mac = u"00:48:58:00:00:77"_s; })},
        {"a port", with([](auto &v) { v.httpPort = 8081; })},
    };
}

class HxwsChangeCases : public testing::TestWithParam<Case>
{
};

TEST_P(HxwsChangeCases, TheRepliesOfTheKeyConfirmOnlyWithTheNewValues)
{
    const HxwsConfigurationValues &values = GetParam().values;
    const ChangeCommand command = hxws::ConfigurationChange(Found(), values);
    EXPECT_EQ(command.kind, ChangeKind::kSettings);
    ChangeVerifications watches;
    watches.Start(command, 0);
    const ChangeVerificationTimes &times = watches.Times();
    EXPECT_TRUE(watches.See(hxws::AnswerValues(Found()), times.settleMs).empty());
    const DeviceAnswer after = hxws::AnswerValues(Taken(values));
    EXPECT_EQ(after.identity, u"HX000001"_s);
    const auto ended = watches.See(after, times.settleMs + times.roundMs);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].outcome, ChangeOutcome::kConfirmed);
}

INSTANTIATE_TEST_SUITE_P(Configurations, HxwsChangeCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case> &info) {
                             return CaseName(info.param.what);
                         });

// Code 1 taken and code 2 refused leaves the old port: not the new values.
TEST(HxwsChanges, HalfAConfigurationIsNoConfirmation)
{
    HxwsConfigurationValues values = Unchanged();
    values.name = u"moved"_s;
    values.httpPort = 8081;
    ChangeVerifications watches;
    watches.Start(hxws::ConfigurationChange(Found(), values), 0);
    HxwsConfigurationValues nameOnly = values;
    nameOnly.httpPort = 80;
    EXPECT_TRUE(watches.See(hxws::AnswerValues(Taken(nameOnly)), 100).empty());
    EXPECT_TRUE(watches.Pending());
}

// The library's report that the device refused a command ends the watch.
TEST(HxwsChanges, ARefusedConfigurationIsNotAppliedAtOnce)
{
    HxwsConfigurationValues values = Unchanged();
    values.name = u"moved"_s;
    ChangeVerifications watches;
    const auto started = watches.Start(
        hxws::ConfigurationChange(Found(), values, HxwsConfigurationOutcome::Refused), 0);
    EXPECT_EQ(started.outcome, ChangeOutcome::kNotApplied);
    EXPECT_FALSE(watches.Pending());
    EXPECT_EQ(watches.Start(hxws::ConfigurationChange(Found(), values), 0).outcome,
              ChangeOutcome::kPending);
}

TEST(HxwsChanges, TheIdentityIsTheKeyUpToItsTerminator)
{
    EXPECT_EQ(hxws::Identity(Found()), u"HX000001"_s);
    EXPECT_EQ(hxws::Identity(HxwsRecordBuilder().Key(std::string(33, 'K'))), QString(33, u'K'));
}

} // namespace
