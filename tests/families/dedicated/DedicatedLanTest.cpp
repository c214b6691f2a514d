// The dedicated road in the virtual LAN: the library's endpoint opened and
// given the pc's addresses, searches answered by camsim's dedicated devices
// in both camera segments, each record sent synchronously to a test window
// standing in for the dedicated page, configurations that change a device,
// and Close while replies are still arriving.
#include "AllDeviceList.h"
#include "AllDevicesFeed.h"
#include "CSearchChannels.h"
#include "CWindow.h"
#include "ChildProcess.h"
#include "HxwsConfiguration.h"
#include "HxwsDeviceRecord.h"
#include "HxwsFamily.h"
#include "HxwsFoundDevices.h"
#include "HxwsMulticastSearch.h"
#include "LanEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstring>
#include <list>
#include <memory>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

// The first three are upper bounds: a wait ends as soon as its condition holds. kSettleMs is a
// fixed pause that is spent in full, for checks that something did not happen.
constexpr int kReadyTimeoutMs = 5000;
constexpr int kReplyTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 10000;
constexpr int kSettleMs = 300;

// Built on the first call and shared by both suites, as a process may hold just one
// QCoreApplication. argc and argv are static because Qt keeps referring to them for as long as the
// application lives.
QCoreApplication &Application()
{
    static int argc = 1;
    static char name[] = "dedicated_lan_test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

// Stands in for the dedicated page: stores each record it is sent as the
// page's handler does, and notes the thread it ran on.
class TestPage : public platform::CWindow
{
public:
    // wParam carries the address of the sender's record. The send is synchronous, so the record is
    // read and stored before the sender goes on. Other messages are answered with 0 and not
    // counted.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kWmHxwsDeviceFound)
            return 0;
        ++handled;
        // Both flags only ever go from true to false, so one wrong send among many still shows at
        // the end of a test.
        onWindowThread = onWindowThread && std::this_thread::get_id() == windowThread;
        lParamZero = lParamZero && lParam == 0;
        const auto &record = *reinterpret_cast<const HxwsDeviceInfo *>(wParam);
        // A repeated key inserts nothing and so does not reach allDevices either, while handled
        // has already counted it. That is why handled can exceed the number of devices.
        if (foundDevices.InsertDevice(record))
            allDevices.Add(AllDeviceItemOf(HxwsDeviceRecord(record)), HxwsFamily().sameDevice);
        // Runs last, with the record already stored and the sender still waiting for the return
        // value. The flood test closes the endpoint from here.
        if (onRecord)
            onRecord();
        return 0;
    }

    // The result points into foundDevices. Look the device up again after SearchAgain, which
    // clears that list.
    const HxwsDeviceInfo *Find(std::string_view key) const
    {
        for (const HxwsDeviceInfo &record : foundDevices) {
            if (HxwsFieldText(record.deviceKey) == key)
                return &record;
        }
        return nullptr;
    }

    // Taken at construction, so the page has to be created on the thread whose event loop will
    // handle its messages.
    std::thread::id windowThread = std::this_thread::get_id();
    HxwsFoundDevices foundDevices;
    AllDeviceList allDevices;
    int handled = 0;
    bool onWindowThread = true;
    bool lParamZero = true;
    std::function<void()> onRecord;
};

// The page's start-up: open, hand over the addresses, register, search (twice
// when the registration returns 0, as it does).
SearchLibHandle StartSearching(TestPage *page)
{
    CSearchChannels *channels = CSearchChannels::GetInstance();
    EXPECT_EQ(OpenMulticastSearch(channels), 0);
    const auto handle = static_cast<SearchLibHandle>(channels->multicastHandle);
    EXPECT_NE(handle, nullptr);
    // The callback is registered before the first search so that no reply arrives without a
    // receiver. The checks above are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    if (SearchLibSetCallback(handle, &HxwsSearchCallback, page->GetSafeHwnd()) == 0)
        SearchLibSearch(handle);
    SearchLibSearch(handle);
    return handle;
}

// Without the Clear, Find would return the old record at once and the new reply would be dropped
// as a repeat of its key. allDevices and handled keep what they had.
void SearchAgain(TestPage *page, SearchLibHandle handle)
{
    page->foundDevices.Clear();
    SearchLibSearch(handle);
}

class DedicatedRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Application();
        std::string whyNot;
        env = lan::CurrentLan(&whyNot).value();
        cams1 = std::make_unique<lan::ChildProcess>(
            env.cams1, std::vector<std::string>{lan::CamsimPath(env), "--dedicated", "3",
                                                "--dedicated-repeat", "2", "--dedicated-malformed",
                                                "--dedicated-first-ip", "10.77.1.100"});
        // Both processes number their devices from 000001. The HY prefix keeps the keys apart;
        // with equal keys, foundDevices would take devices of the two segments for repeats.
        cams2 = std::make_unique<lan::ChildProcess>(
            env.cams2, std::vector<std::string>{lan::CamsimPath(env), "--dedicated", "2",
                                                "--dedicated-first-ip", "10.77.2.100",
                                                "--dedicated-key", "HY"});
        // SetUp searches straight away, so the devices must be ready before the first test begins.
        ASSERT_TRUE(cams1->WaitForLine("camsim ready", kReadyTimeoutMs));
        ASSERT_TRUE(cams2->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    static void TearDownTestSuite()
    {
        cams1.reset();
        cams2.reset();
    }

    void SetUp() override { handle = StartSearching(&page); }
    // Runs before the fixture's members are destroyed, so the endpoint is closed while the page,
    // whose window handle the callback was given, still exists.
    void TearDown() override { SearchLibClose(handle); }

    // qWaitFor processes events while it waits, which lets the window thread handle the sends. A
    // plain blocking wait would leave the callback waiting for this same thread.
    bool WaitForDevices(std::size_t count)
    {
        return QTest::qWaitFor([&] { return page.foundDevices.size() >= count; }, kReplyTimeoutMs);
    }

    // Starts from the record as found, so a test alters only the fields it names. The port is not
    // read from the record but always starts at 80.
    HxwsConfigurationValues ValuesOf(const HxwsDeviceInfo &record, const char *password)
    {
        HxwsConfigurationValues values;
        values.user = QStringLiteral("admin");
        values.password = QString::fromLatin1(password);
        values.name = QString::fromLatin1(HxwsFieldText(record.name));
        values.ip = QString::fromLatin1(HxwsFieldText(record.ip));
        values.netmask = QString::fromLatin1(HxwsFieldText(record.netmask));
        values.gateway = QString::fromLatin1(HxwsFieldText(record.gateway));
        values.mac = QString::fromLatin1(HxwsFieldText(record.mac));
        values.httpPort = 80;
        return values;
    }

    static lan::LanEnv env;
    static std::unique_ptr<lan::ChildProcess> cams1;
    static std::unique_ptr<lan::ChildProcess> cams2;
    TestPage page;
    SearchLibHandle handle = nullptr;
};

lan::LanEnv DedicatedRoad::env;
std::unique_ptr<lan::ChildProcess> DedicatedRoad::cams1;
std::unique_ptr<lan::ChildProcess> DedicatedRoad::cams2;

TEST_F(DedicatedRoad, TheHandedOverAddressesAreThePcAdapters)
{
    char buffer[kHxwsAddressBufferSize] = {};
    int count = 0;
    ListLocalAddresses(buffer, &count);
    ASSERT_EQ(count, 2);
    // The buffer holds one terminated text per fixed-size slot, so the second address starts at
    // kHxwsAddressSlotSize, not right after the first.
    EXPECT_EQ(std::string(buffer), env.pcIp1);
    EXPECT_EQ(std::string(buffer + kHxwsAddressSlotSize), env.pcIp2);
    EXPECT_EQ(SearchLibSearch(handle), 2); // one copy by each adapter
}

TEST_F(DedicatedRoad, RecordsFromBothSegmentsReachTheWindowThroughTheSynchronousSend)
{
    // Three devices of cams1 and two of cams2. The vectors below are compared in order as well, so
    // the iteration order of foundDevices is part of the expectation.
    ASSERT_TRUE(WaitForDevices(5));
    QTest::qWait(kSettleMs); // repeats and malformed replies still arriving
    std::vector<std::string> ips, keys;
    for (const HxwsDeviceInfo &record : page.foundDevices) {
        ips.emplace_back(HxwsFieldText(record.ip));
        keys.emplace_back(HxwsFieldText(record.deviceKey));
    }
    EXPECT_EQ(ips, (std::vector<std::string>{"10.77.1.100", "10.77.1.101", "10.77.1.102",
                                             "10.77.2.100", "10.77.2.101"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"HX000001", "HX000002", "HX000003", "HY000001",
                                              "HY000002"}));
    EXPECT_EQ(page.allDevices.Count(), 5);
    EXPECT_GT(page.handled, 5); // two searches, two copies each: repeats were dropped
    EXPECT_TRUE(page.onWindowThread);
    EXPECT_TRUE(page.lParamZero);
}

TEST_F(DedicatedRoad, AConfigurationChangesTheDeviceThatTheNextSearchShows)
{
    ASSERT_TRUE(WaitForDevices(5));
    const HxwsDeviceInfo *device = page.Find("HX000002");
    ASSERT_NE(device, nullptr);
    HxwsConfigurationValues values = ValuesOf(*device, "camsim");
    values.name = QStringLiteral("moved");
    values.ip = QStringLiteral("10.77.1.150");
    values.mac = QStringLiteral("00-48-58-00-00-99");
    values.httpPort = 8080;
    // One call leads to two applied changes, the network parameters and the HTTP port, and each
    // has its own line in the device's output.
    EXPECT_EQ(SendHxwsConfiguration(handle, *device, values), HxwsConfigurationOutcome::Sent);
    EXPECT_TRUE(cams1->WaitForLine("[HX000002]: network parameters applied (moved, 10.77.1.150)",
                                   kLineTimeoutMs));
    EXPECT_TRUE(cams1->WaitForLine("[HX000002]: http port 8080 applied", kLineTimeoutMs));

    // The same stored record serves a second configuration: its command counter is higher.
    char user[100] = "admin", password[100] = "camsim", port[100] = "81";
    const SearchLibCommandTarget target{device, user, password};
    EXPECT_EQ(SearchLibConfigure(handle, &target, 2, port), SEARCHLIB_RESULT_APPLIED);
    EXPECT_TRUE(cams1->WaitForLine("[HX000002]: http port 81 applied", kLineTimeoutMs));

    SearchAgain(&page, handle);
    // The search goes by key because the IP and the MAC have both changed. The port went from 80
    // to 8080 and then to 81, so reading 81 shows that the second command took effect too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.Find("HX000002") != nullptr; }, kReplyTimeoutMs));
    const HxwsDeviceInfo *changed = page.Find("HX000002");
    EXPECT_EQ(HxwsFieldText(changed->name), "moved");
    EXPECT_EQ(HxwsFieldText(changed->ip), "10.77.1.150");
    EXPECT_EQ(HxwsFieldText(changed->mac), "00-48-58-00-00-99");
    EXPECT_EQ(HxwsFieldText(changed->httpPort), "81");
}

TEST_F(DedicatedRoad, WrongCredentialsChangeNothing)
{
    ASSERT_TRUE(WaitForDevices(5));
    const HxwsDeviceInfo *device = page.Find("HY000001");
    ASSERT_NE(device, nullptr);
    HxwsConfigurationValues values = ValuesOf(*device, "wrong");
    values.name = QStringLiteral("intruder");
    values.httpPort = 8081;
    EXPECT_EQ(SendHxwsConfiguration(handle, *device, values), HxwsConfigurationOutcome::Refused);
    EXPECT_TRUE(cams2->WaitForLine("[HY000001]: wrong credentials, ignored", kLineTimeoutMs));

    // The refusal alone is not enough: a fresh reply must still show the old name and port 80.
    SearchAgain(&page, handle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.Find("HY000001") != nullptr; }, kReplyTimeoutMs));
    EXPECT_EQ(HxwsFieldText(page.Find("HY000001")->name), "dedicated1");
    EXPECT_EQ(HxwsFieldText(page.Find("HY000001")->httpPort), "80");
}

TEST_F(DedicatedRoad, ARecordFromBeforeTheDevicesRestartIsRefreshedByTheLibrary)
{
    ASSERT_TRUE(WaitForDevices(5));
    // A copy, not a pointer into the page's list: it has to keep the nonce and salt that the first
    // process handed out.
    const HxwsDeviceInfo stale = *page.Find("HY000002");
    // Ends the old process before the new one starts with the same addresses and keys. Assignment
    // alone would create the new process first and release the old one afterwards.
    cams2.reset();
    cams2 = std::make_unique<lan::ChildProcess>(
        env.cams2,
        std::vector<std::string>{lan::CamsimPath(env), "--dedicated", "2", "--dedicated-first-ip",
                                 "10.77.2.100", "--dedicated-key", "HY"});
    ASSERT_TRUE(cams2->WaitForLine("camsim ready", kReadyTimeoutMs));
    char user[100] = "admin", password[100] = "camsim", port[100] = "8090";
    const SearchLibCommandTarget target{&stale, user, password};
    // The single call covers both lines expected below: the attempt with the stale nonce is
    // ignored, the library retries with fresh values, and the result is that of the retry. The
    // test itself never searches in between.
    EXPECT_EQ(SearchLibConfigure(handle, &target, 2, port), SEARCHLIB_RESULT_APPLIED);
    // The restarted device knows neither the nonce nor the salt of the record.
    EXPECT_TRUE(cams2->WaitForLine("[HY000002]: unknown nonce, ignored", kLineTimeoutMs));
    EXPECT_TRUE(cams2->WaitForLine("[HY000002]: http port 8090 applied", kLineTimeoutMs));
}

TEST_F(DedicatedRoad, ConfigureRefusesTextsWithoutTerminator)
{
    ASSERT_TRUE(WaitForDevices(5));
    const HxwsDeviceInfo *device = page.Find("HX000003");
    ASSERT_NE(device, nullptr);
    char user[100], password[100] = "camsim", port[100] = "82";
    // Fills all 100 bytes, so no terminating zero is left within the array.
    std::memset(user, 'u', sizeof user);
    const SearchLibCommandTarget target{device, user, password};
    EXPECT_EQ(SearchLibConfigure(handle, &target, 2, port), -1);
    char admin[100] = "admin", longPassword[100];
    std::memset(longPassword, 'p', sizeof longPassword);
    const SearchLibCommandTarget noTerminator{device, admin, longPassword};
    EXPECT_EQ(SearchLibConfigure(handle, &noTerminator, 2, port), -1);
    // Both texts are terminated here, which leaves command code 3 as the reason for the refusal.
    const SearchLibCommandTarget sound{device, admin, password};
    EXPECT_EQ(SearchLibConfigure(handle, &sound, 3, port), -1);
}

// Counts the callbacks that begin, then hands each on as the page's callback does.
struct FloodContext {
    platform::HWND page = nullptr;
    // Atomic because the callback increments it while the window thread reads it.
    std::atomic<int> begun{0};
};

int SEARCHLIB_CALL CountingCallback(SearchLibHandle endpoint, unsigned int source,
                                    const void *record, void *context)
{
    auto *flood = static_cast<FloodContext *>(context);
    // Counted before the send, which may block until the window thread answers, so a waiting
    // callback already counts as begun.
    ++flood->begun;
    return HxwsSearchCallback(endpoint, source, record, flood->page);
}

// How the window thread closes the endpoint while replies keep arriving.
enum class CloseMode {
    FromTheWindowThread,  // between two records, a callback waiting for the window
    FromInsideTheHandler, // inside the handler of the send a callback is waiting on
    AsThePageIsDestroyed, // the page's queue closed first, the page deleted at once
};

class DedicatedFlood : public ::testing::Test
{
protected:
    // The modes take turns by i % 3, so 45 iterations run each of them 15 times.
    static constexpr int kIterations = 45;
    static constexpr int kDeadlockBoundMs = 5000;

    static void SetUpTestSuite()
    {
        Application();
        std::string whyNot;
        const lan::LanEnv env = lan::CurrentLan(&whyNot).value();
        // 200 devices with 10 copies each make up to 2000 replies per search and 4000 for the two
        // searches of an iteration, so replies are still arriving when Close is called after a few
        // records.
        cams = std::make_unique<lan::ChildProcess>(
            env.cams1, std::vector<std::string>{lan::CamsimPath(env), "--dedicated", "200",
                                                "--dedicated-repeat", "10", "--pace", "0"});
        ASSERT_TRUE(cams->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    static void TearDownTestSuite() { cams.reset(); }

    static std::unique_ptr<lan::ChildProcess> cams;
};

std::unique_ptr<lan::ChildProcess> DedicatedFlood::cams;

TEST_F(DedicatedFlood, CloseDuringAReplyFloodReturnsPromptlyAndEndsTheCallbacks)
{
    const CloseMode modes[] = {CloseMode::FromTheWindowThread, CloseMode::FromInsideTheHandler,
                               CloseMode::AsThePageIsDestroyed};
    // A list never moves its elements, so the address given to the library stays valid as later
    // iterations add theirs.
    std::list<FloodContext> contexts;
    for (int i = 0; i < kIterations; ++i) {
        const CloseMode mode = modes[i % 3];
        SCOPED_TRACE(i);
        auto page = std::make_unique<TestPage>();
        // A callback still on its way after Close may read its context: keep them all.
        FloodContext &flood = contexts.emplace_back();
        flood.page = page->GetSafeHwnd();
        SearchLibHandle handle = nullptr;
        ASSERT_EQ(SearchLibOpen(kHxwsGroup, kHxwsPort, kHxwsHopLimit, &handle), 0);
        char addresses[kHxwsAddressBufferSize] = {};
        int count = 0;
        ListLocalAddresses(addresses, &count);
        SearchLibSetLocalAddresses(handle, addresses, count);
        ASSERT_EQ(SearchLibSetCallback(handle, &CountingCallback, &flood), 0);

        bool closed = false;
        long closeMs = 0;
        int begunAtClose = 0;
        const auto close = [&] {
            const auto start = Clock::now();
            if (mode == CloseMode::AsThePageIsDestroyed)
                page->CloseMessageQueue();
            SearchLibClose(handle);
            closeMs =
                long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                         .count());
            // Read after Close has returned, so callbacks that began during Close are included.
            // With 7 counted here, a final 8 passes and 9 fails.
            begunAtClose = flood.begun;
            closed = true;
        };
        if (mode == CloseMode::FromInsideTheHandler)
            page->onRecord = [&] {
                // More records may be handled after the first, and the handle must not be closed
                // twice.
                if (!closed)
                    close();
            };
        SearchLibSearch(handle);
        SearchLibSearch(handle);
        // Three handled records show that the flood is under way. In the handler mode the first
        // record already closes the endpoint, so the wait ends through closed instead.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->handled >= 3 || closed; }, kReplyTimeoutMs));
        if (!closed)
            close();
        // The page goes before the wait below, so that the rest of the flood arrives with no
        // window left.
        if (mode == CloseMode::AsThePageIsDestroyed)
            page.reset();
        QTest::qWait(100); // the flood goes on; nothing may reach the library's callback now

        EXPECT_LT(closeMs, kDeadlockBoundMs);
        // Only a callback that had begun before Close may still have been running.
        EXPECT_LE(flood.begun - begunAtClose, 1);
        // The handler refers to closed and close, which are destroyed before page because they
        // were declared after it. page is null here if it was already destroyed.
        if (page)
            page->onRecord = nullptr;
    }
}

} // namespace
