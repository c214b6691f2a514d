// What counts as the outcome of a DH IP change: the SDK's own report of a
// refusal, or of a change that never left, ends it at once as not applied; a
// confirmed change, or one whose answer did not come in time, waits for a
// reply with the new IP under the device's MAC.
#include "DhChanges.h"
#include "DhRecord.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr char kNewIp[DH_IP_BUFFER_SIZE] = "10.77.1.77";

struct Case {
    const char *what;
    int result;
    int error;
    bool refused;
};

std::vector<Case> Cases()
{
    return {
        {"confirmed by the device", 1, DH_ERROR_NONE, false},
        {"no answer in time", 0, DH_ERROR_TIMEOUT, false},
        {"wrong login", 0, DH_ERROR_WRONG_LOGIN, true},
        {"stale record", 0, DH_ERROR_STALE_RECORD, true},
        {"refused", 0, DH_ERROR_REFUSED, true},
        {"no password stored", 0, DH_ERROR_NO_LOGIN, true},
        {"nothing could send", 0, DH_ERROR_NETWORK, true},
        {"a bad argument", 0, DH_ERROR_ARGUMENT, true},
    };
}

class DhChangeCases : public testing::TestWithParam<Case>
{
};

TEST_P(DhChangeCases, TheSdksReportDecidesWhetherTheRepliesAreWatched)
{
    const Case &row = GetParam();
    const DhDeviceInfo device = DhRecord("00:44:66:00:00:01", "10.77.1.201", "dh2");
    const ChangeCommand command = dh::IpChange(device, kNewIp, row.result, row.error);
    EXPECT_EQ(command.refused, row.refused);
    ChangeVerifications watches;
    const auto started = watches.Start(command, 0);
    EXPECT_EQ(started.outcome, row.refused ? ChangeOutcome::kNotApplied : ChangeOutcome::kPending);
    if (row.refused)
        return;
    const ChangeVerificationTimes &times = watches.Times();
    EXPECT_TRUE(watches.See(dh::AnswerValues(device), times.settleMs).empty());
    const DhDeviceInfo moved = DhRecord("00:44:66:00:00:01", kNewIp, "dh2");
    const auto ended = watches.See(dh::AnswerValues(moved), times.settleMs + times.roundMs);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].outcome, ChangeOutcome::kConfirmed);
}

INSTANTIATE_TEST_SUITE_P(SdkReports, DhChangeCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case> &info) {
                             return CaseName(info.param.what);
                         });

TEST(DhChanges, AReplyShowsTheRecordsFields)
{
    const DeviceAnswer answer =
        dh::AnswerValues(DhRecord("00:44:66:00:00:01", "10.77.1.201", "dh2", 8080));
    EXPECT_EQ(answer.identity, u"00:44:66:00:00:01"_s);
    EXPECT_EQ(answer[DeviceField::kIp], u"10.77.1.201"_s);
    EXPECT_EQ(answer[DeviceField::kName], u"dh2"_s);
    EXPECT_EQ(answer[DeviceField::kHttpPort], u"8080"_s);
    EXPECT_EQ(answer[DeviceField::kGateway], u"10.77.1.254"_s);
    EXPECT_EQ(answer[DeviceField::kNetmask], u"255.255.255.0"_s);
}

} // namespace
