/*
 * Drives the repeat filter through its two calls. IsRepeat both answers and remembers, so each
 * expectation depends on the calls made before it in the same test. Each test builds its own
 * filter, so nothing carries over to the next.
 */
#include "ImagiaRepeatFilter.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

constexpr portico::net::Ipv4Endpoint kCamera{0x0A4D0102, 9999};
constexpr std::string_view kAnswer = "IMAGIA,cam,00:11:22:33:44:55";

TEST(ImagiaRepeatFilter, ACopyOfTheSameAnswerFromTheSameSenderIsARepeat)
{
    ImagiaRepeatFilter filter;
    EXPECT_FALSE(filter.IsRepeat(kCamera, kAnswer));
    EXPECT_TRUE(filter.IsRepeat(kCamera, kAnswer));
    EXPECT_TRUE(filter.IsRepeat(kCamera, kAnswer));
}

TEST(ImagiaRepeatFilter, AnotherSenderOrOtherBytesAreNew)
{
    ImagiaRepeatFilter filter;
    ASSERT_FALSE(filter.IsRepeat(kCamera, kAnswer));
    EXPECT_FALSE(filter.IsRepeat({kCamera.address + 1, kCamera.port}, kAnswer));
    EXPECT_FALSE(filter.IsRepeat({kCamera.address, kCamera.port + 1}, kAnswer));
    EXPECT_FALSE(filter.IsRepeat(kCamera, "IMAGIA,renamed,00:11:22:33:44:55"));
    // A prefix of an answer is another answer.
    EXPECT_FALSE(filter.IsRepeat(kCamera, kAnswer.substr(0, 10)));
}

TEST(ImagiaRepeatFilter, ANewSearchTakesEveryAnswerAgain)
{
    ImagiaRepeatFilter filter;
    ASSERT_FALSE(filter.IsRepeat(kCamera, kAnswer));
    filter.Forget();
    EXPECT_FALSE(filter.IsRepeat(kCamera, kAnswer));
    EXPECT_TRUE(filter.IsRepeat(kCamera, kAnswer));
}

TEST(ImagiaRepeatFilter, BeyondItsCapacityItStartsAfresh)
{
    ImagiaRepeatFilter filter;
    for (std::size_t i = 0; i < ImagiaRepeatFilter::kMaxRemembered; ++i)
        ASSERT_FALSE(filter.IsRepeat(kCamera, std::to_string(i)));
    // The filter now holds kMaxRemembered answers, and a repeat adds none, so "0" is still known.
    // The next new answer goes past the limit and empties the memory, which is why "0" then counts
    // as new again.
    EXPECT_TRUE(filter.IsRepeat(kCamera, "0"));
    EXPECT_FALSE(filter.IsRepeat(kCamera, "one more"));
    EXPECT_FALSE(filter.IsRepeat(kCamera, "0"));
}

} // namespace
