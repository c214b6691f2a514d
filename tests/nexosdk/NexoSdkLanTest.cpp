// The library on a virtual LAN against scripted devices (smart_peer) in the
// two camera namespaces: the exact datagrams on the wire, replies stored and
// notified, the bind failure of a second object, and a prompt release.
#include "ChildProcess.h"
#include "LanEnv.h"
#include "LumoBytes.h"
#include "NexoSdk.h"
#include "NotifyRecorder.h"
#include "net/AdapterAddresses.h"
#include "net/Ipv4Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

namespace
{

using lumo_test::Item;
using lumo_test::Note;
using lumo_test::NotifyRecorder;

// This number is given to NexoCreateObject together with a recorder and is expected back as the
// first member of each Note, so a note posted under another number fails the comparison.
constexpr unsigned kMessage = 0x7E8;
// This limits one awaited line or note, not a whole test: WaitForDatagrams(9) can spend close to
// 45 s before it gives up on the ninth datagram.
constexpr int kArriveMs = 5000;
// Longer than one service pass: after it no further repetition may arrive.
constexpr auto kSettle = std::chrono::milliseconds(800);

// One datagram as a peer reported it. The sender is text of the form "ip:port", bytes holds the
// raw payload and may contain NULs, and ms is the peer's time stamp, of which the tests use only
// differences.
struct Datagram {
    std::string from;
    std::string bytes;
    long long ms = 0;
};

// The loop variable is unsigned so that bytes from 0x80 up shift to an index between 0 and 15; a
// signed char could give a negative one. 0xA5 becomes "a5".
std::string Hex(const std::string &bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

// Undoes Hex two digits at a time, so "4c55" gives the bytes 0x4C 0x55. The bound i + 1 < size
// leaves out an unpaired last digit, and a pair such as "zz" makes std::stoi throw.
std::string FromHex(const std::string &hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// When the environment names no directory, the one holding the running test binary is used, found
// through Linux's /proc/self/exe; smart_peer must then lie beside that binary.
std::string BinDir(const lan::LanEnv &lan)
{
    if (!lan.binDir.empty())
        return lan.binDir;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// One smart_peer process in a camera namespace.
class Peer
{
public:
    // Replies travel as hex because a command-line argument ends at its first NUL, and item
    // headers contain NUL bytes. A peer that does not report READY in time does not fail here, so
    // a test must assert ready before it starts the service; otherwise the first datagrams could
    // be sent before anyone listens.
    Peer(const lan::LanEnv &lan, const std::string &ns, const std::vector<std::string> &replies)
    {
        std::vector<std::string> argv = {BinDir(lan) + "/smart_peer"};
        for (const std::string &reply : replies) {
            argv.push_back("--reply");
            argv.push_back(Hex(reply));
        }
        process = std::make_unique<lan::ChildProcess>(ns, argv);
        ready = process->WaitForLine("READY", kArriveMs);
    }

    bool ready = false;

    // Waits for count more datagrams; false when they do not come in time.
    bool WaitForDatagrams(int count)
    {
        // The timeout starts afresh for each datagram, so three of them may take up to about 15 s
        // in total.
        for (int i = 0; i < count; ++i) {
            if (!process->WaitForLine("RECV ", kArriveMs))
                return false;
        }
        return true;
    }

    // Returns what the peer has received since it was started, including datagrams already waited
    // for, so a test that waits twice for three finds six here.
    std::vector<Datagram> Datagrams()
    {
        std::vector<Datagram> datagrams;
        for (const std::string &line : process->Lines()) {
            std::istringstream fields(line);
            std::string tag, length, hex;
            Datagram d;
            // A line counts only if all five fields can be read and the tag is RECV, which leaves
            // out other output. The length is read just to reach the hex field behind it.
            if (fields >> tag >> d.from >> length >> hex >> d.ms && tag == "RECV") {
                d.bytes = FromHex(hex);
                datagrams.push_back(d);
            }
        }
        return datagrams;
    }

private:
    std::unique_ptr<lan::ChildProcess> process;
};

// Zeroing first and copying at most size - 1 characters leaves the last byte of each text field
// NUL, so longer input is cut but still terminated. The command test relies on this when it builds
// a std::string from mac.
LumoDeviceRecord Device(const char *mac, const char *user, const char *password)
{
    LumoDeviceRecord record;
    std::memset(&record, 0, sizeof record);
    record.size = NEXO_RECORD_SIZE;
    std::strncpy(record.mac, mac, sizeof record.mac - 1);
    std::strncpy(record.user, user, sizeof record.user - 1);
    std::strncpy(record.password, password, sizeof record.password - 1);
    return record;
}

// A fatal failure in SetUp keeps gtest from running the test body, so the tests can use lan
// without checking it.
class NexoLanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto current = lan::CurrentLan(nullptr);
        ASSERT_TRUE(current);
        lan = *current;
    }

    void ExpectFrom(const std::vector<Datagram> &datagrams, const std::string &from,
                    const std::vector<std::string> &expected)
    {
        // The sizes must agree before the loop indexes both vectors. A failed ASSERT returns from
        // this helper only and the calling test goes on, so a caller that indexes the datagrams
        // afterwards has to check their number itself.
        ASSERT_EQ(datagrams.size(), expected.size()) << from;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(datagrams[i].from, from) << i;
            // Both sides are compared as hex so that a mismatch prints readable text instead of
            // raw binary.
            EXPECT_EQ(Hex(datagrams[i].bytes), Hex(expected[i])) << i;
        }
    }

    lan::LanEnv lan;
};

TEST_F(NexoLanTest, AdaptersAreListedInTheSystemsOrder)
{
    portico::net::Ipv4Address addresses[50];
    const std::size_t found = portico::net::ListAdapterAddresses(addresses, 50);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < found; ++i) {
        char text[portico::net::kDottedQuadCapacity];
        portico::net::FormatDottedQuad(addresses[i], text);
        texts.emplace_back(text);
    }
    // The order matters as well as the content: the other tests expect source port 43440 with
    // pcIp1 and 43441 with pcIp2.
    EXPECT_EQ(texts, (std::vector<std::string>{lan.pcIp1, lan.pcIp2}));
}

TEST_F(NexoLanTest, SearchLeavesEachAdapterThreeTimes)
{
    Peer near(lan, lan.cams1, {});
    Peer far(lan, lan.cams2, {});
    ASSERT_TRUE(near.ready && far.ready);
    NotifyRecorder recorder;
    NexoObject *object = NexoCreateObject(recorder.Target(), kMessage);
    NexoQuery(object);
    NexoQuery(object); // raised twice before a pass: one search
    NexoStartService(object);

    ASSERT_TRUE(near.WaitForDatagrams(3));
    ASSERT_TRUE(far.WaitForDatagrams(3));
    std::this_thread::sleep_for(kSettle);
    const std::string search = lumo_test::SearchRequest();
    // The expected bytes come from a shared helper, so their length is pinned before they are
    // compared with what the peers saw.
    ASSERT_EQ(search.size(), 42u);
    const std::vector<Datagram> nearSeen = near.Datagrams();
    ExpectFrom(nearSeen, lan.pcIp1 + ":43440", {search, search, search});
    ExpectFrom(far.Datagrams(), lan.pcIp2 + ":43441", {search, search, search});
    // The repetitions are paced, not sent in one burst.
    if (nearSeen.size() == 3) {
        // Both stamps come from the same peer, so their difference does not depend on where its
        // clock starts.
        EXPECT_GE(nearSeen[1].ms - nearSeen[0].ms, 5);
        EXPECT_GE(nearSeen[2].ms - nearSeen[1].ms, 5);
    }
    // Neither peer was given a reply to send, so no device can be stored, and a note here would
    // point to something else, such as a failed bind.
    EXPECT_TRUE(recorder.Notes().empty());
    NexoReleaseObject(object);
}

TEST_F(NexoLanTest, RepliesAreStoredAndNotified)
{
    const lumo_test::Fields cam1 = {
        {501, "cam1"}, {502, "10.77.1.20"}, {503, "80"}, {504, "554"}, {509, "00:11:22:33:44:55"}};
    lumo_test::Fields cam2 = cam1;
    // The last entry is item 509, so the two cameras differ in their MAC alone. That they end up
    // as two devices despite the same name and address shows that the MAC tells them apart.
    cam2.back().second = "00:11:22:33:44:66";
    Peer peer(lan, lan.cams1, {lumo_test::Reply(cam1), lumo_test::Reply(cam2)});
    ASSERT_TRUE(peer.ready);
    NotifyRecorder recorder;
    NexoObject *object = NexoCreateObject(recorder.Target(), kMessage);
    NexoStartService(object);
    NexoQuery(object);

    // Each of the three searches is answered with both replies: two adds,
    // then replacements, each notified with the count after the change.
    const std::vector<Note> expected = {{kMessage, 1, 1}, {kMessage, 1, 2}, {kMessage, 1, 2},
                                        {kMessage, 1, 2}, {kMessage, 1, 2}, {kMessage, 1, 2}};
    // Polls for at most 50 × 100 ms = 5 s and stops early once six notes are there. The pause
    // after the loop gives a surplus seventh note time to arrive and break the comparison.
    for (int i = 0; i < 50 && recorder.Notes().size() < expected.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(recorder.Notes(), expected);

    LumoDeviceRecord out;
    std::memset(&out, 0, sizeof out);
    // The caller states the record's size before the first call, as Device does for records passed
    // in.
    out.size = NEXO_RECORD_SIZE;
    std::int32_t index = 0;
    std::vector<std::string> macs;
    // The same index variable goes through both calls and carries the position from one device to
    // the next; a zero result ends the walk.
    for (int found = NexoGetDeviceFirst(object, &index, &out); found;
         found = NexoGetDeviceNext(object, &index, &out)) {
        macs.emplace_back(out.mac);
        EXPECT_STREQ(out.name, "cam1");
        EXPECT_STREQ(out.ip, "10.77.1.20");
        EXPECT_EQ(out.httpPort, 80);
        EXPECT_EQ(out.rtspPort, 554);
        EXPECT_EQ(out.kind, 1);
        EXPECT_EQ(out.inUse, 1);
    }
    // Four of the six replies replaced a stored device, yet there are still two entries in the
    // order of their first arrival, so a replacement keeps its place.
    EXPECT_EQ(macs, (std::vector<std::string>{"00:11:22:33:44:55", "00:11:22:33:44:66"}));
    EXPECT_EQ(NexoGetDeviceCount(object), 2);
    NexoReleaseObject(object);
}

TEST_F(NexoLanTest, CommandsAreServedLowestFirstWithTheLatestRecord)
{
    Peer peer(lan, lan.cams1, {});
    ASSERT_TRUE(peer.ready);
    NexoObject *object = NexoCreateObject(nullptr, 0);
    const LumoDeviceRecord a = Device("AA:AA:AA:AA:AA:AA", "root", "one");
    const LumoDeviceRecord b = Device("BB:BB:BB:BB:BB:BB", "admin", "pw");
    // Both commands are raised before the service starts, so they are pending together. The second
    // call's record displaces the first one's: the reboot datagrams expected below carry the
    // credentials and MAC of b, although the reboot was requested with a.
    NexoRebootDevice(object, &a);
    NexoDefaultDevice(object, &b);
    // Raised last but served first, which shows that the order on the wire does not follow the
    // order of the calls.
    NexoQuery(object);
    NexoStartService(object);

    // Three requests are pending and each is sent three times, which makes nine datagrams.
    ASSERT_TRUE(peer.WaitForDatagrams(9));
    std::this_thread::sleep_for(kSettle);
    const std::string search = lumo_test::SearchRequest();
    const std::string preamble = Item(lumo_test::kPreamble, "01000014");
    // "YWRtaW46cHc=" is the Base64 of "admin:pw".
    const std::string reboot =
        preamble + Item(lumo_test::kReboot, "YWRtaW46cHc=," + std::string(b.mac));
    const std::string factory =
        preamble + Item(lumo_test::kDefault, "YWRtaW46cHc=," + std::string(b.mac));
    ExpectFrom(peer.Datagrams(), lan.pcIp1 + ":43440",
               {search, search, search, reboot, reboot, reboot, factory, factory, factory});
    NexoReleaseObject(object);
}

TEST_F(NexoLanTest, SecondObjectCannotBindUntilTheFirstStops)
{
    Peer peer(lan, lan.cams1, {});
    ASSERT_TRUE(peer.ready);
    NotifyRecorder first;
    NotifyRecorder second;
    NexoObject *holder = NexoCreateObject(first.Target(), kMessage);
    NexoStartService(holder);
    NexoQuery(holder);
    // Without this wait the second object might bind first, and the failure would be reported to
    // the wrong recorder.
    ASSERT_TRUE(peer.WaitForDatagrams(3)); // the first object's sockets are bound

    NexoObject *latecomer = NexoCreateObject(second.Target(), kMessage);
    NexoStartService(latecomer);
    NexoStartService(latecomer); // a running service is not started twice
    EXPECT_TRUE(second.WaitFor({kMessage, 2, 0}, kArriveMs));
    std::this_thread::sleep_for(kSettle);
    // Exactly one note, although start was called twice: a second bind attempt would have added
    // another.
    EXPECT_EQ(second.Notes(), (std::vector<Note>{{kMessage, 2, 0}}));
    EXPECT_TRUE(first.Notes().empty());

    // A request raised while stopped is served after the next start, which
    // binds the ports the first object has given up.
    NexoStopService(holder);
    // The latecomer must be stopped too, although its bind failed, because starting a service that
    // still counts as running has no effect.
    NexoStopService(latecomer);
    NexoQuery(latecomer);
    NexoStartService(latecomer);
    ASSERT_TRUE(peer.WaitForDatagrams(3));
    const std::vector<Datagram> seen = peer.Datagrams();
    // The peer's list also holds the three datagrams of the first object, so 3 + 3 = 6, and index
    // 5 is the last one sent by the latecomer.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[5].from, lan.pcIp1 + ":43440");
    // Still the single note from the failed start, so the restart raised no new bind failure.
    EXPECT_EQ(second.Notes().size(), 1u);

    NexoReleaseObject(latecomer);
    NexoReleaseObject(holder);
}

TEST_F(NexoLanTest, ReleaseWhileWaitingForRepliesIsPrompt)
{
    NexoObject *object = NexoCreateObject(nullptr, 0);
    NexoStartService(object);
    // Let the thread open its sockets and enter its wait for replies.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A steady clock is used because a change of the system time must not distort the measured
    // duration.
    const auto start = std::chrono::steady_clock::now();
    NexoReleaseObject(object);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    RecordProperty("release_ms", static_cast<int>(took.count()));
    std::printf("NexoReleaseObject took %lld ms\n", static_cast<long long>(took.count()));
    // Far below the 10000 ms that a thread blind to the stop flag would cost.
    constexpr long long kPromptReleaseMs = 5000;
    EXPECT_LT(took.count(), kPromptReleaseMs);
}

} // namespace
