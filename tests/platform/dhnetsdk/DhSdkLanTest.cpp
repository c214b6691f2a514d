// dhnetsdk in the virtual LAN against camsim's DH devices in both camera
// segments: a search reaches every adapter's segment, an IP change is
// confirmed and shows at the next search, a record from before the device's
// restart is refreshed by the SDK's own re-search, a wrong password changes
// nothing, and releasing the SDK during a reply flood returns with no
// callback after.
#include "ChildProcess.h"
#include "LanEnv.h"
#include "dhnetsdk.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kReadyTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 3000;
constexpr auto kSearchTimeout = std::chrono::seconds(5);
constexpr int kChangeWaitMs = 3000;
constexpr int kRestartChangeWaitMs = 10000;
constexpr auto kReleaseBound = std::chrono::seconds(5);
constexpr auto kQuietAfterRelease = std::chrono::milliseconds(300);
constexpr int kFloodDevices = 1000;
// The release must fall after 50 callbacks and before all 1000 devices have been reported; both
// bounds are asserted.
constexpr int kFloodStartsAfter = 50;

// What the callback collected: each MAC with its last record.
struct Seen {
    // Guards the map, which the SDK's callback fills while the test reads it. The call counter is
    // atomic and is read without the lock.
    std::mutex lock;
    std::condition_variable changed;
    // Keyed by MAC, so repeated replies replace a record and the size counts distinct devices.
    std::map<std::string, DhDeviceInfo> devices;
    std::atomic<int> calls{0};

    bool WaitFor(std::size_t count)
    {
        std::unique_lock guard(lock);
        // The condition is tested under the lock before waiting, so devices that have already
        // arrived count at once. Returns false when the time runs out.
        return changed.wait_for(guard, kSearchTimeout, [&] { return devices.size() >= count; });
    }

    bool WaitForIp(const std::string &mac, const std::string &ip)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, kSearchTimeout, [&] {
            const auto found = devices.find(mac);
            return found != devices.end() && ip == found->second.ip;
        });
    }

    // Returns a copy, because a later reply may overwrite the stored record. Throws for a MAC not
    // yet seen, so tests wait for the device first.
    DhDeviceInfo Record(const std::string &mac)
    {
        std::lock_guard guard(lock);
        return devices.at(mac);
    }

    void Clear()
    {
        std::lock_guard guard(lock);
        devices.clear();
    }

    std::size_t Size()
    {
        std::lock_guard guard(lock);
        return devices.size();
    }
};

void DHNETSDK_CALL Collect(const DhDeviceInfo *device, void *context)
{
    auto *seen = static_cast<Seen *>(context);
    // Counted before the lock is taken, so a callback held up by the lock is already included.
    ++seen->calls;
    {
        std::lock_guard guard(seen->lock);
        seen->devices[device->mac] = *device;
    }
    // Notified after the lock is released, so the woken test doesn't run straight into it.
    seen->changed.notify_all();
}

class DhSdkLan : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        // A fatal failure here skips the test body but not TearDown, so cleanup can run without an
        // init.
        ASSERT_TRUE(current) << whyNot;
        env = *current;
        ASSERT_EQ(DhSdkInit(nullptr, nullptr), 1);
    }

    void TearDown() override { DhSdkCleanup(); }

    void StartCameras(std::vector<std::string> cams1Args, std::vector<std::string> cams2Args = {})
    {
        cams1 = Start(env.cams1, std::move(cams1Args));
        // The second segment stays without cameras unless arguments are given for it.
        if (!cams2Args.empty())
            cams2 = Start(env.cams2, std::move(cams2Args));
    }

    std::unique_ptr<lan::ChildProcess> Start(const std::string &ns, std::vector<std::string> args)
    {
        args.insert(args.begin(), env.binDir + "/camsim");
        auto child = std::make_unique<lan::ChildProcess>(ns, args);
        // A search sent before camsim is ready could go unanswered, so no test continues before
        // this line or the timeout.
        EXPECT_TRUE(child->WaitForLine("camsim ready", kReadyTimeoutMs));
        return child;
    }

    // The SDK keeps a pointer to seen. TearDown releases the SDK before the fixture's members are
    // destroyed, so no callback outlives it.
    void Search() { ASSERT_NE(DhSdkStartSearch(Collect, &seen, nullptr), nullptr); }

    int Change(const std::string &mac, const char *ip, int waitMs = kChangeWaitMs)
    {
        // Takes the stored record as it is, even if the device has since changed or restarted; the
        // restart test depends on that.
        const DhDeviceInfo record = seen.Record(mac);
        char buffer[DH_IP_BUFFER_SIZE] = {};
        std::snprintf(buffer, sizeof buffer, "%s", ip);
        error = -1;
        return DhSdkModifyDeviceIp(&record, waitMs, &error, buffer, nullptr);
    }

    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
    Seen seen;
    int error = -1;
};

TEST_F(DhSdkLan, SearchReachesBothSegments)
{
    // The second prefix keeps the MACs apart. With a shared one, the 3 and 2 devices would merge
    // into 3 map entries and the wait for 5 would time out.
    StartCameras({"--dh", "3", "--dh-first-ip", "10.77.1.200"},
                 {"--dh", "2", "--dh-first-ip", "10.77.2.200", "--dh-mac-prefix", "00:44:77"});
    Search();
    ASSERT_TRUE(seen.WaitFor(5));
    const DhDeviceInfo first = seen.Record("00:44:66:00:00:00");
    EXPECT_STREQ(first.ip, "10.77.1.200");
    EXPECT_STREQ(first.name, "dh1");
    EXPECT_STREQ(first.gateway, "10.77.1.254");
    EXPECT_EQ(first.httpPort, 80);
    // Addresses count up from the first one, so the second device of this segment has .201.
    EXPECT_STREQ(seen.Record("00:44:77:00:00:01").ip, "10.77.2.201");
}

TEST_F(DhSdkLan, ConfirmedChangeShowsAtTheNextSearch)
{
    StartCameras({"--dh", "3"});
    ASSERT_EQ(DhSdkSetLogin("admin", "camsim"), 1);
    Search();
    ASSERT_TRUE(seen.WaitFor(3));
    EXPECT_EQ(Change("00:44:66:00:00:01", "10.77.1.77"), 1);
    EXPECT_EQ(error, DH_ERROR_NONE);
    EXPECT_TRUE(
        cams1->WaitForLine("dh 00:44:66:00:00:01: ip changed to 10.77.1.77", kLineTimeoutMs));
    // The same stored record serves a second change under a higher sequence.
    EXPECT_EQ(Change("00:44:66:00:00:01", "10.77.1.78"), 1);
    // Forgets the records of the first search, so the new address has to come from a reply
    // received after this point.
    seen.Clear();
    Search();
    EXPECT_TRUE(seen.WaitForIp("00:44:66:00:00:01", "10.77.1.78"));
}

TEST_F(DhSdkLan, ARecordFromBeforeTheDevicesRestartIsRefreshedByTheSdk)
{
    const std::vector<std::string> args = {"--dh", "2", "--dh-first-ip", "10.77.1.200"};
    StartCameras(args);
    ASSERT_EQ(DhSdkSetLogin("admin", "camsim"), 1);
    Search();
    ASSERT_TRUE(seen.WaitFor(2));
    // The old child must go first: plain assignment would start the second camsim while the first
    // one was still held.
    cams1.reset();
    StartCameras(args);
    // Two key derivations (the stale record's and the fresh one's), the refusal's grace and a
    // search fit this wait even on a loaded machine; it returns once the change is confirmed.
    EXPECT_EQ(Change("00:44:66:00:00:01", "10.77.1.79", kRestartChangeWaitMs), 1);
    EXPECT_EQ(error, DH_ERROR_NONE);
    // The two log lines show both halves of the single call: the old record's nonce is refused,
    // then the change under a fresh nonce is applied.
    EXPECT_TRUE(cams1->WaitForLine("dh 00:44:66:00:00:01: unknown nonce, ignored", kLineTimeoutMs));
    EXPECT_TRUE(
        cams1->WaitForLine("dh 00:44:66:00:00:01: ip changed to 10.77.1.79", kLineTimeoutMs));
}

TEST_F(DhSdkLan, WrongPasswordChangesNothing)
{
    StartCameras({"--dh", "2", "--dh-first-ip", "10.77.1.200"});
    ASSERT_EQ(DhSdkSetLogin("admin", "guess"), 1);
    Search();
    ASSERT_TRUE(seen.WaitFor(2));
    EXPECT_EQ(Change("00:44:66:00:00:01", "10.77.1.77"), 0);
    EXPECT_EQ(error, DH_ERROR_WRONG_LOGIN);
    EXPECT_TRUE(
        cams1->WaitForLine("dh 00:44:66:00:00:01: wrong credentials, ignored", kLineTimeoutMs));
    seen.Clear();
    Search();
    EXPECT_TRUE(seen.WaitForIp("00:44:66:00:00:01", "10.77.1.201"));
}

TEST_F(DhSdkLan, ChangeForNoDeviceTimesOut)
{
    StartCameras({"--dh", "1"});
    ASSERT_EQ(DhSdkSetLogin("admin", "camsim"), 1);
    Search();
    ASSERT_TRUE(seen.WaitFor(1));
    DhDeviceInfo stranger = seen.Record("00:44:66:00:00:00");
    // Only the MAC is changed; the rest is a live device's record, so the silence comes from no
    // device owning this MAC.
    std::snprintf(stranger.mac, sizeof stranger.mac, "%s", "00:44:66:0F:0F:0F");
    char ip[DH_IP_BUFFER_SIZE] = "10.77.1.90";
    // Calls the export directly, because Change looks the MAC up among the devices seen and would
    // throw for this one.
    EXPECT_EQ(DhSdkModifyDeviceIp(&stranger, 300, &error, ip, nullptr), 0);
    EXPECT_EQ(error, DH_ERROR_TIMEOUT);
}

// Runs `command` (fixed text and the LAN's own addresses) in the pc namespace,
// which belongs to this run alone.
void Shell(const std::string &command)
{
    // The fatal assertion returns from this function only; the caller goes on.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Takes the address off the pc's second adapter, so that it has none, and
// puts it back, with the multicast route the address's removal took along.
class SecondAdapterAddress
{
public:
    explicit SecondAdapterAddress(const lan::LanEnv &env) : address(env.pcIp2 + "/24") {}
    // Puts the address back when a failed assertion leaves the test early, so later tests find
    // both adapters. The flag prevents adding it twice.
    ~SecondAdapterAddress()
    {
        if (removed)
            Restore();
    }
    void Remove()
    {
        Shell("ip addr del " + address + " dev eth1");
        removed = true;
    }
    void Restore()
    {
        Shell("ip addr add " + address + " dev eth1");
        // With replace, the command succeeds whether or not the route is already there.
        Shell("ip route replace 224.0.0.0/4 dev eth1 metric 20");
        removed = false;
    }

private:
    std::string address;
    bool removed = false;
};

// How long the tests listen for replies that must not come; silence can only be shown by waiting.
constexpr auto kNoAnswerWait = std::chrono::milliseconds(700);

TEST_F(DhSdkLan, ASearchReachesAnAdapterThatCameAfterTheFirstSearch)
{
    StartCameras({"--dh", "1", "--dh-first-ip", "10.77.1.200"},
                 {"--dh", "2", "--dh-first-ip", "10.77.2.200", "--dh-mac-prefix", "00:44:77"});
    SecondAdapterAddress second(env);
    second.Remove();
    Search();
    ASSERT_TRUE(seen.WaitFor(1));
    // WaitFor returns at the first device, so a wrong reply from the second segment needs this
    // extra time to show up.
    std::this_thread::sleep_for(kNoAnswerWait);
    EXPECT_EQ(seen.Size(), 1u) << "the second segment answered without its adapter";

    second.Restore();
    seen.Clear();
    Search();
    // One device in the first segment and two in the second.
    EXPECT_TRUE(seen.WaitFor(3));
    EXPECT_STREQ(seen.Record("00:44:77:00:00:01").ip, "10.77.2.201");

    // The adapter goes again: its socket is closed and the search goes on without it.
    second.Remove();
    seen.Clear();
    Search();
    EXPECT_TRUE(seen.WaitFor(1));
    second.Restore();
}

TEST_F(DhSdkLan, ASearchByUnicastReachesDevicesNoBroadcastReaches)
{
    // Bound to its own address, camsim takes no broadcast.
    StartCameras({"--dh", "1", "--dh-first-ip", "10.77.1.200"},
                 {"--bind", env.cams2Ip, "--dh", "2", "--dh-first-ip", "10.77.2.200",
                  "--dh-mac-prefix", "00:44:77"});
    Search();
    ASSERT_TRUE(seen.WaitFor(1));
    std::this_thread::sleep_for(kNoAnswerWait);
    ASSERT_EQ(seen.Size(), 1u);

    in_addr cams2{};
    // inet_pton gives network byte order, while the targets are passed in host order. That also
    // lets adding 1 step the last octet: 0x0A4D0102 becomes 0x0A4D0103.
    ASSERT_EQ(inet_pton(AF_INET, env.cams2Ip.c_str(), &cams2), 1);
    // The address after camsim's holds no device: it answers nothing.
    const unsigned int addresses[] = {ntohl(cams2.s_addr), ntohl(cams2.s_addr) + 1};
    DhSearchTargets targets{sizeof targets, addresses, std::size(addresses)};
    seen.Clear();
    ASSERT_NE(DhSdkStartSearch(Collect, &seen, &targets), nullptr);
    // The silent address must not hold up or spoil the search; both devices behind the first
    // address still report.
    ASSERT_TRUE(seen.WaitFor(2));
    EXPECT_STREQ(seen.Record("00:44:77:00:00:00").ip, "10.77.2.200");
    EXPECT_STREQ(seen.Record("00:44:77:00:00:01").name, "dh2");
    std::this_thread::sleep_for(kNoAnswerWait);
    EXPECT_EQ(seen.Size(), 2u) << "a unicast search reached the first segment";
}

// Set by the test thread and read in the callback, hence atomic, as is the counter.
std::atomic<bool> released{false};
std::atomic<int> lateCallbacks{0};

void DHNETSDK_CALL SlowCollect(const DhDeviceInfo *device, void *context)
{
    if (released)
        ++lateCallbacks;
    // The pause after each record slows the handling of the replies, which leaves time to release
    // while more are still coming.
    Collect(device, context);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(DhSdkLan, ReleaseDuringAFloodReturnsPromptlyWithNoLaterCallback)
{
    StartCameras({"--dh", std::to_string(kFloodDevices), "--pace", "0"});
    ASSERT_NE(DhSdkStartSearch(SlowCollect, &seen, nullptr), nullptr);
    const auto deadline = Clock::now() + kSearchTimeout;
    // Polls with a deadline, so a flood that never starts fails the assertion below instead of
    // hanging the test.
    while (seen.calls < kFloodStartsAfter && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(seen.calls, kFloodStartsAfter);
    ASSERT_LT(seen.calls, kFloodDevices) << "the flood ended before the release";

    const auto start = Clock::now();
    DhSdkCleanup();
    // Set only once cleanup has returned, so callbacks that finish during the release don't count
    // as late.
    released = true;
    EXPECT_LT(Clock::now() - start, kReleaseBound);
    // Catches what the flag can miss: the count taken after the release must stand still for the
    // whole quiet period.
    const int callsAtRelease = seen.calls;
    std::this_thread::sleep_for(kQuietAfterRelease);
    EXPECT_EQ(seen.calls, callsAtRelease);
    EXPECT_EQ(lateCallbacks, 0);
}

} // namespace
