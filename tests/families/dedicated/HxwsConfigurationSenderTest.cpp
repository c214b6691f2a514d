// The configuration thread with a recorder in place of the library's
// configure call: jobs are sent one after another off the window thread and
// their outcomes posted back in order; the stop waits for the job being
// sent; an outcome the page never took is freed through its
// undelivered handler; and without a thread the job still gets sent.
#include "HxwsConfigurationSender.h"
#include "CWindow.h"
#include "HxwsRecordBuilder.h"

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

// Far beyond anything a recorder does.
constexpr int kDeliveryTimeoutMs = 10000;
constexpr auto kEnterTimeout = std::chrono::seconds(10);
const QString kRefusingPassword = u"guess"_s;

// What the recorder saw of each command, and a gate that holds it.
struct Recorder {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> devices; // the key of each command's device, in order
    std::vector<std::thread::id> threads;
    bool holding = false;
    bool entered = false;
};

Recorder recorder;

int SEARCHLIB_CALL Record(SearchLibHandle, const SearchLibCommandTarget *target, int code,
                          const void *)
{
    std::unique_lock guard(recorder.lock);
    const auto *device = static_cast<const HxwsDeviceInfo *>(target->device);
    recorder.devices.push_back(std::string(HxwsFieldText(device->deviceKey)) + '/' +
                               std::to_string(code));
    recorder.threads.push_back(std::this_thread::get_id());
    recorder.entered = true;
    recorder.changed.notify_all();
    recorder.changed.wait(guard, [] { return !recorder.holding; });
    return std::string(target->password) == kRefusingPassword.toStdString()
               ? SEARCHLIB_RESULT_REFUSED
               : SEARCHLIB_RESULT_APPLIED;
}

// A page that keeps the outcomes it receives, and those it never got.
class OutcomeWindow : public platform::CWindow
{
public:
    OutcomeWindow()
    {
        SetUndeliveredHandler(
            [this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
                if (HxwsConfigurationSender::FreeUndelivered(message, wParam, lParam))
                    ++undelivered;
            });
    }

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM) override
    {
        if (message != kWmHxwsConfigured)
            return 0;
        const auto result = HxwsConfigurationSender::TakeResult(wParam);
        tickets.push_back(result->ticket);
        outcomes.push_back(result->outcome);
        names.emplace_back(HxwsFieldText(result->device.name));
        return 0;
    }

    std::vector<std::uint64_t> tickets;
    std::vector<HxwsConfigurationOutcome> outcomes;
    std::vector<std::string> names;
    int undelivered = 0;
};

HxwsConfigurationJob Job(std::uint64_t ticket, const char *key, const QString &password)
{
    HxwsConfigurationJob job;
    job.ticket = ticket;
    job.device = HxwsRecordBuilder().Key(key).Name("before");
    job.values.user = u"admin"_s;
    job.values.password = password;
    job.values.httpPort = 80;
    return job;
}

class HxwsConfigurationSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::lock_guard guard(recorder.lock);
        recorder.devices.clear();
        recorder.threads.clear();
        recorder.holding = false;
        recorder.entered = false;
    }

    void TearDown() override
    {
        Release();
        HxwsConfigurationSender::SetThreadStarter(nullptr);
    }

    static void Hold()
    {
        std::lock_guard guard(recorder.lock);
        recorder.holding = true;
    }

    static void Release()
    {
        std::lock_guard guard(recorder.lock);
        recorder.holding = false;
        recorder.changed.notify_all();
    }

    static bool WaitUntilEntered()
    {
        std::unique_lock guard(recorder.lock);
        return recorder.changed.wait_for(guard, kEnterTimeout, [] { return recorder.entered; });
    }

    static std::vector<std::string> Devices()
    {
        std::lock_guard guard(recorder.lock);
        return recorder.devices;
    }

    OutcomeWindow window;
};

TEST_F(HxwsConfigurationSenderTest, SendsTheJobsInOrderOffTheWindowThreadAndPostsEachOutcome)
{
    HxwsConfigurationSender sender(window.GetSafeHwnd(), &Record);
    ASSERT_TRUE(sender.Queue(Job(1, "HX000001", u"camsim"_s)));
    ASSERT_TRUE(sender.Queue(Job(2, "HX000002", kRefusingPassword)));
    ASSERT_TRUE(sender.Queue(Job(3, "HX000003", u"camsim"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.outcomes.size() == 3; }, kDeliveryTimeoutMs));

    EXPECT_EQ(window.tickets, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(window.outcomes,
              (std::vector<HxwsConfigurationOutcome>{HxwsConfigurationOutcome::Sent,
                                                     HxwsConfigurationOutcome::Refused,
                                                     HxwsConfigurationOutcome::Sent}));
    EXPECT_EQ(window.names, (std::vector<std::string>(3, "before")));
    EXPECT_EQ(Devices(), (std::vector<std::string>{"HX000001/1", "HX000001/2", "HX000002/1",
                                                   "HX000002/2", "HX000003/1", "HX000003/2"}));
    std::lock_guard guard(recorder.lock);
    for (const std::thread::id thread : recorder.threads)
        EXPECT_NE(thread, std::this_thread::get_id());
}

// As the page's destruction runs: the queue closes, then the thread stops
// once the job being sent has ended; nothing is queued afterwards.
TEST_F(HxwsConfigurationSenderTest, StopWaitsForTheJobBeingSent)
{
    HxwsConfigurationSender sender(window.GetSafeHwnd(), &Record);
    Hold();
    ASSERT_TRUE(sender.Queue(Job(1, "HX000001", u"camsim"_s)));
    ASSERT_TRUE(sender.Queue(Job(2, "HX000002", u"camsim"_s)));
    ASSERT_TRUE(WaitUntilEntered());
    window.CloseMessageQueue();
    std::thread release([] { Release(); });
    sender.Stop();
    release.join();

    const std::vector<std::string> devices = Devices();
    ASSERT_GE(devices.size(), 2u);
    EXPECT_EQ(devices[0], "HX000001/1");
    EXPECT_EQ(devices[1], "HX000001/2");
    EXPECT_TRUE(window.outcomes.empty());
    EXPECT_FALSE(sender.Queue(Job(3, "HX000003", u"camsim"_s)));
}

TEST_F(HxwsConfigurationSenderTest, AnOutcomeStillQueuedWhenThePageClosesIsFreed)
{
    HxwsConfigurationSender sender(window.GetSafeHwnd(), &Record);
    ASSERT_TRUE(sender.Queue(Job(1, "HX000001", u"camsim"_s)));
    ASSERT_TRUE(WaitUntilEntered());
    // The job ends and posts while the window thread waits here.
    sender.Stop();
    window.CloseMessageQueue();

    EXPECT_TRUE(window.outcomes.empty());
    EXPECT_EQ(window.undelivered, 1);
}

TEST_F(HxwsConfigurationSenderTest, WithoutAThreadTheJobIsSentHereAndItsOutcomePosted)
{
    HxwsConfigurationSender::SetThreadStarter([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    HxwsConfigurationSender sender(window.GetSafeHwnd(), &Record);
    ASSERT_TRUE(sender.Queue(Job(1, "HX000001", kRefusingPassword)));
    EXPECT_EQ(Devices(), (std::vector<std::string>{"HX000001/1", "HX000001/2"}));
    EXPECT_TRUE(window.outcomes.empty()); // posted, not yet delivered
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.outcomes.size() == 1; }, kDeliveryTimeoutMs));
    EXPECT_EQ(window.outcomes[0], HxwsConfigurationOutcome::Refused);
}

} // namespace
