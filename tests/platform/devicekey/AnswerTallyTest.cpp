// How the answers to one command decide it: only an answer signed with the
// sender's key is the device's word; a forged success is ignored, and a
// refusal nobody can check counts only when the device's own answer did not
// follow within the grace.
#include "AnswerTally.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using devicekey::AnswerStatus;
using devicekey::AnswerTally;
using devicekey::Outcome;
using Ms = std::chrono::milliseconds;

// One answer as the tally sees it: the status it claims, whether its signature was checked, and
// its arrival in milliseconds after the start.
struct Arrival {
    AnswerStatus status;
    bool verified;
    int atMs;
};

struct TallyCase {
    const char *name;
    std::vector<Arrival> arrivals;
    Outcome outcome;
    int deadlineMs; // where the wait ends, from the start
};

// The wait without any unverified refusal. Such a refusal cuts it to its own arrival plus the
// grace, so one at 10 ms ends the wait at 510 instead of 2000.
constexpr int kWaitMs = 2000;
constexpr int kGraceMs = 500;

class AnswerTallyTest : public testing::TestWithParam<TallyCase>
{
};

TEST_P(AnswerTallyTest, DecidesAsTheDeviceMeantIt)
{
    const TallyCase &c = GetParam();
    // Arrival times are computed from this one instant and nothing sleeps, so the deadlines can be
    // compared exactly.
    const auto start = AnswerTally::Clock::now();
    AnswerTally tally(start + Ms(kWaitMs));
    for (const Arrival &arrival : c.arrivals) {
        const auto at = start + Ms(arrival.atMs);
        // The deadline is read again for each arrival because Take may have brought it forward. An
        // answer exactly on the deadline still counts; a later one is never handed over, like the
        // success at 520 ms when the wait ended at 510.
        if (at > tally.Deadline())
            break;
        tally.Take({arrival.status, arrival.verified}, at);
    }
    EXPECT_EQ(tally.Result(), c.outcome);
    EXPECT_EQ(tally.Deadline(), start + Ms(c.deadlineMs));
}

// With refusals at 1 and 2 ms the wait ends at 501, so the second does not extend the grace.
// Verified answers leave the deadline at 2000, and a verified Replayed gives way to a later
// Applied, as when a second copy of the command is answered first.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTallyTest,
    testing::Values(
        TallyCase{"Applied", {{AnswerStatus::Applied, true, 5}}, Outcome::Applied, kWaitMs},
        TallyCase{"ForgedSuccessIsIgnored",
                  {{AnswerStatus::Applied, false, 5}},
                  Outcome::NoAnswer,
                  kWaitMs},
        TallyCase{"ForgedRefusalBeforeTheDevicesSuccess",
                  {{AnswerStatus::Replayed, false, 1},
                   {AnswerStatus::UnknownNonce, false, 2},
                   {AnswerStatus::Applied, true, 60}},
                  Outcome::Applied,
                  1 + kGraceMs},
        TallyCase{"UncheckableRefusalAlone",
                  {{AnswerStatus::WrongLogin, false, 10}},
                  Outcome::Unverified,
                  10 + kGraceMs},
        TallyCase{
            "SuccessAfterTheGraceIsTooLate",
            {{AnswerStatus::WrongLogin, false, 10}, {AnswerStatus::Applied, true, 20 + kGraceMs}},
            Outcome::Unverified,
            10 + kGraceMs},
        TallyCase{
            "WrongLogin", {{AnswerStatus::WrongLogin, true, 5}}, Outcome::WrongLogin, kWaitMs},
        TallyCase{
            "UnknownNonce", {{AnswerStatus::UnknownNonce, true, 5}}, Outcome::StaleRecord, kWaitMs},
        TallyCase{"Malformed", {{AnswerStatus::Malformed, true, 5}}, Outcome::Refused, kWaitMs},
        TallyCase{"SecondCopyReplayedFirst",
                  {{AnswerStatus::Replayed, true, 5}, {AnswerStatus::Applied, true, 6}},
                  Outcome::Applied,
                  kWaitMs},
        TallyCase{"ReplayedOnly", {{AnswerStatus::Replayed, true, 5}}, Outcome::Refused, kWaitMs},
        TallyCase{"Nothing", {}, Outcome::NoAnswer, kWaitMs}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
