// camsim in the cams1 namespace, a plain UDP searcher in the pc namespace:
// requests built by hand, answers read by the test's own strict reader.
#include "ChildProcess.h"
#include "LanEnv.h"
#include "WireBytes.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;
using Fields = std::map<std::uint32_t, std::string>;

constexpr std::uint16_t kSmartPort = 43440;
constexpr int kReadyTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 3000;
constexpr int kCollectTimeoutMs = 3000;
// Larger than the biggest UDP payload over IPv4 (65507 bytes), so recv never cuts a datagram and
// its length can be checked.
constexpr std::size_t kReceiveCapacity = 65536;
// Hundreds of answers can come in one burst; the socket has to hold those the test has not yet
// read, as the kernel drops what does not fit.
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
// Base64 of "admin:secret" and of "admin:wrong".
const std::string kRightCredentials = "YWUkaM59x0YpbvG0";
const std::string kWrongCredentials = "YWUamR02e0Vwklo=";
// Device index 1 of the range StartCamsim sets up: the prefix 00:11:22 and then the index in three
// bytes. Names count from one, so this same device is "cam2", at 10.77.1.51.
const std::string kMac1 = "00:11:22:00:00:01";

// A description as a searcher must be able to read it: every item framed
// exactly, item 2 "01000014", item 4, then each field 501 to 512 once.
std::optional<Fields> ReadDescription(std::string_view datagram)
{
    std::vector<std::pair<std::uint32_t, std::string>> items;
    while (!datagram.empty()) {
        // An item is the tag "LUMO", a four byte code, eight zero bytes and a text ended by a line
        // feed. The 16 byte header and the line feed make 17 the smallest size, and testing it
        // first keeps the reads below inside the datagram.
        if (datagram.size() < 17 || datagram.substr(0, 4) != "LUMO" ||
            datagram.substr(8, 8) != std::string(8, '\0'))
            return std::nullopt;
        // The search sees 256 bytes, so a text has at most 255 characters before its line feed.
        // The position counts from byte 16 and is therefore also the text's length.
        const std::size_t lineFeed = datagram.substr(16, 256).find('\n');
        if (lineFeed == std::string_view::npos)
            return std::nullopt;
        // The code is little endian, so the loop starts at the highest byte: F5 01 00 00 gives 1,
        // then 1 * 256 + 245 = 501.
        std::uint32_t code = 0;
        for (int i = 3; i >= 0; --i)
            code = (code << 8) | static_cast<unsigned char>(datagram[4 + i]);
        items.emplace_back(code, std::string(datagram.substr(16, lineFeed)));
        datagram.remove_prefix(16 + lineFeed + 1);
    }
    if (items.size() != 14 || items[0] != std::pair<std::uint32_t, std::string>(2, "01000014") ||
        items[1].first != 4)
        return std::nullopt;
    Fields fields;
    for (std::size_t i = 2; i < items.size(); ++i) {
        // Entries 0 and 1 are items 2 and 4, so entry 2 must be 501 and entry 13 must be 512. The
        // order is thus fixed, and a missing, repeated or foreign code is refused.
        if (items[i].first != 499 + i || !fields.insert(items[i]).second)
            return std::nullopt;
    }
    return fields;
}

// What a device reports under the options StartCamsim gives; only the name, the address and the
// MAC differ from device to device.
Fields ExpectedFields(const std::string &name, const std::string &ip, const std::string &mac)
{
    return {{501, name},          {502, ip},
            {503, "80"},          {504, "554"},
            {505, "10.77.1.254"}, {506, "255.255.255.0"},
            {507, "10.77.1.254"}, {508, "0.0.0.0"},
            {509, mac},           {510, "1"},
            {511, "IPC"},         {512, "1"}};
}

std::string BinDir(const lan::LanEnv &env)
{
    if (!env.binDir.empty())
        return env.binDir;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

class CamsimLan : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        ASSERT_TRUE(current) << whyNot;
        env = *current;
        OpenSearcher();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even when an assertion ended SetUp early, so the socket may
        // never have been opened.
        if (searcher >= 0)
            close(searcher);
    }

    void StartCamsim(std::vector<std::string> extra)
    {
        std::vector<std::string> argv = {BinDir(env) + "/camsim",
                                         "--smart-first-ip",
                                         "10.77.1.50",
                                         "--smart-mac-prefix",
                                         "00:11:22",
                                         "--smart-name",
                                         "cam",
                                         "--smart-user",
                                         "admin",
                                         "--smart-password",
                                         "secret"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        camsim = std::make_unique<lan::ChildProcess>(env.cams1, argv);
        // A datagram sent before camsim listens is lost, and nothing here sends it again, so the
        // tests start sending only after the ready line.
        ASSERT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    void OpenSearcher()
    {
        searcher = socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(searcher, 0);
        const int on = 1;
        setsockopt(searcher, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        setsockopt(searcher, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes,
                   sizeof kReceiveBufferBytes);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, env.pcIp1.c_str(), &local.sin_addr);
        // The port stays 0, so the kernel picks a free one. Bound to pcIp1, the socket sends from
        // that address and, on Linux, receives no broadcasts, so an answer has to be sent to this
        // address itself.
        ASSERT_EQ(bind(searcher, reinterpret_cast<sockaddr *>(&local), sizeof local), 0);
    }

    void Broadcast(const std::string &datagram)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(kSmartPort);
        to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
        ASSERT_EQ(sendto(searcher, datagram.data(), datagram.size(), 0,
                         reinterpret_cast<sockaddr *>(&to), sizeof to),
                  static_cast<ssize_t>(datagram.size()));
    }

    // Reads until `count` datagrams arrived or timeoutMs passed.
    std::vector<std::string> Collect(std::size_t count, int timeoutMs = kCollectTimeoutMs)
    {
        std::vector<std::string> datagrams;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        std::string buffer(kReceiveCapacity, '\0');
        // The loop ends as soon as enough datagrams are here, so asking for more than will come
        // costs the whole timeout. The 50 ms poll brings the deadline check round again while
        // nothing arrives.
        while (datagrams.size() < count && Clock::now() < deadline) {
            pollfd pfd{searcher, POLLIN, 0};
            if (poll(&pfd, 1, 50) <= 0)
                continue;
            const ssize_t got = recv(searcher, buffer.data(), buffer.size(), 0);
            if (got >= 0)
                datagrams.emplace_back(buffer.data(), static_cast<std::size_t>(got));
        }
        return datagrams;
    }

    // MAC to fields of every description that one search brings.
    std::map<std::string, Fields> Search(std::size_t devices)
    {
        Broadcast(kWireSearch);
        std::map<std::string, Fields> found;
        // Collect stops at `devices` datagrams and the map keeps one entry per MAC. A device that
        // answers twice therefore takes another's place, and the caller finds fewer entries than
        // it asked for.
        for (const std::string &datagram : Collect(devices)) {
            const auto fields = ReadDescription(datagram);
            EXPECT_TRUE(fields) << "malformed description of " << datagram.size() << " bytes";
            if (fields)
                found[fields->at(509)] = *fields;
        }
        return found;
    }

    std::string Command(std::uint32_t code, const std::string &credentials)
    {
        // The item's code is the command itself: these tests send 5 to update, 8 to reboot and 12
        // for the default settings. The text pairs the credentials with the MAC of the one device
        // meant.
        return WirePreamble() + WireItem(code, credentials + "," + kMac1);
    }

    std::string RenameDevice1(const std::string &credentials)
    {
        // Each field carries "old,new". Only 501, 502 and 503 change; the others name the same
        // value twice.
        return Command(5, credentials) + WireItem(501, "cam2,renamed") +
               WireItem(502, "10.77.1.51,10.77.1.99") + WireItem(503, "80,8080") +
               WireItem(504, "554,554") + WireItem(505, "10.77.1.254,10.77.1.254") +
               WireItem(506, "255.255.255.0,255.255.255.0") +
               WireItem(507, "10.77.1.254,10.77.1.254") + WireItem(508, "0.0.0.0,0.0.0.0") +
               WireItem(509, kMac1 + "," + kMac1) + WireItem(510, "1,1");
    }

    lan::LanEnv env;
    int searcher = -1;
    std::unique_ptr<lan::ChildProcess> camsim;
};

TEST_F(CamsimLan, SearchGetsOneWellFormedDescriptionPerDevice)
{
    StartCamsim({"--smart", "3"});
    const auto found = Search(3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.at("00:11:22:00:00:00"),
              ExpectedFields("cam1", "10.77.1.50", "00:11:22:00:00:00"));
    EXPECT_EQ(found.at(kMac1), ExpectedFields("cam2", "10.77.1.51", kMac1));
    EXPECT_EQ(found.at("00:11:22:00:00:02"),
              ExpectedFields("cam3", "10.77.1.52", "00:11:22:00:00:02"));
    EXPECT_EQ(camsim->Stop(), 0);
}

TEST_F(CamsimLan, UpdateChangesTheNextAnswerAndDefaultBringsTheFirstSettingsBack)
{
    StartCamsim({"--smart", "3"});
    Broadcast(RenameDevice1(kRightCredentials));
    // The log line shows the update is in force, so the search below cannot overtake it.
    ASSERT_TRUE(camsim->WaitForLine("smart " + kMac1 + ": update applied", kLineTimeoutMs));

    Fields renamed = ExpectedFields("renamed", "10.77.1.99", kMac1);
    renamed[503] = "8080";
    auto found = Search(3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.at(kMac1), renamed);
    EXPECT_EQ(found.at("00:11:22:00:00:02")[501], "cam3");

    Broadcast(Command(12, kRightCredentials));
    ASSERT_TRUE(camsim->WaitForLine("smart " + kMac1 + ": default", kLineTimeoutMs));
    found = Search(3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.at(kMac1), ExpectedFields("cam2", "10.77.1.51", kMac1));
}

TEST_F(CamsimLan, WrongCredentialsChangeNothingAndAreReported)
{
    StartCamsim({"--smart", "3"});
    Broadcast(RenameDevice1(kWrongCredentials));
    ASSERT_TRUE(
        camsim->WaitForLine("smart " + kMac1 + ": wrong credentials, ignored", kLineTimeoutMs));
    Broadcast(Command(8, kWrongCredentials));
    ASSERT_TRUE(
        camsim->WaitForLine("smart " + kMac1 + ": wrong credentials, ignored", kLineTimeoutMs));

    const auto found = Search(3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.at(kMac1), ExpectedFields("cam2", "10.77.1.51", kMac1));
    // A device that reported the wrong credentials and still obeyed would show up here, as a
    // rename logs "applied" and a reboot logs "reboot".
    for (const std::string &line : camsim->Lines()) {
        EXPECT_EQ(line.find("applied"), std::string::npos) << line;
        EXPECT_EQ(line.find("reboot"), std::string::npos) << line;
    }
}

// A rebooted device is silent for its reboot time, as a restarting camera is,
// and then answers again with its settings.
TEST_F(CamsimLan, ARebootedDeviceAnswersNoSearchUntilItsRebootTimeHasPassed)
{
    StartCamsim({"--smart", "3", "--smart-reboot-seconds", "1"});
    Broadcast(Command(8, kRightCredentials));
    ASSERT_TRUE(camsim->WaitForLine("smart " + kMac1 + ": reboot", kLineTimeoutMs));
    // Two answers are fewer than the three asked for, so this search listens for its full 3000 ms.
    // The 1 s reboot ends within that time, so the device must not answer the missed search late
    // either.
    const auto whileRebooting = Search(3);
    EXPECT_EQ(whileRebooting.size(), 2u);
    EXPECT_EQ(whileRebooting.count(kMac1), 0u);

    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    const auto after = Search(3);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.at(kMac1), ExpectedFields("cam2", "10.77.1.51", kMac1));
}

TEST_F(CamsimLan, ChaosRepeatsEachDescriptionAndAddsOneMalformedDatagramOfEachKind)
{
    constexpr std::size_t kDevices = 4;
    constexpr std::size_t kMalformed = 5;
    StartCamsim({"--smart", std::to_string(kDevices), "--smart-chaos", "--seed", "3"});
    Broadcast(kWireSearch);
    // Four devices answer twice and five malformed datagrams are added: 2 * 4 + 5 = 13.
    const auto datagrams = Collect(2 * kDevices + kMalformed);
    ASSERT_EQ(datagrams.size(), 2 * kDevices + kMalformed);

    std::map<std::string, int> copies;
    std::size_t malformed = 0;
    bool overLong = false;
    for (const std::string &datagram : datagrams) {
        const auto fields = ReadDescription(datagram);
        // The strict reader sorts the datagrams. If a malformed one read as valid, `malformed`
        // would fall to 4, and a device would have 3 copies or a fifth MAC would appear.
        if (fields)
            ++copies[fields->at(509)];
        else
            ++malformed;
        overLong = overLong || datagram.size() == 3000;
    }
    EXPECT_EQ(malformed, kMalformed);
    EXPECT_TRUE(overLong);
    ASSERT_EQ(copies.size(), kDevices);
    for (const auto &[mac, count] : copies)
        EXPECT_EQ(count, 2) << mac;
}

TEST_F(CamsimLan, FloodSendsValidDescriptionsAtItsRateUntilItsWindowEnds)
{
    constexpr std::size_t kDevices = 2;
    constexpr std::size_t kPerSecond = 2000;
    constexpr int kSeconds = 1;
    constexpr std::size_t kWindow = kPerSecond * kSeconds;
    constexpr int kQuietMs = 300;
    StartCamsim({"--smart", std::to_string(kDevices), "--smart-flood", std::to_string(kPerSecond),
                 "--smart-flood-seconds", std::to_string(kSeconds)});
    Broadcast(kWireSearch);
    // Everything that arrives while the window lasts, and a little after.
    const auto datagrams = Collect(SIZE_MAX, kSeconds * 1000 + kQuietMs);

    std::string line;
    ASSERT_TRUE(camsim->WaitForLine("smart: flooding", kLineTimeoutMs, &line));
    EXPECT_EQ(line.find("smart: flooding " + env.pcIp1 + ":"), 0u) << line;
    EXPECT_TRUE(line.ends_with(" at " + std::to_string(kPerSecond) + "/s for " +
                               std::to_string(kSeconds) + " s"))
        << line;
    ASSERT_TRUE(camsim->WaitForLine("smart: flood to " + env.pcIp1, kLineTimeoutMs, &line));
    const std::string ended = " ended after ";
    const std::size_t after = line.find(ended);
    ASSERT_NE(after, std::string::npos) << line;
    // stoul reads the digits and stops at the first other character, so whatever follows the
    // number is ignored.
    const std::size_t sent = std::stoul(line.substr(after + ended.size()));
    EXPECT_LE(sent, kWindow);

    std::map<std::string, std::size_t> copies;
    for (const std::string &datagram : datagrams) {
        const auto fields = ReadDescription(datagram);
        ASSERT_TRUE(fields) << "malformed datagram of " << datagram.size() << " bytes";
        ++copies[fields->at(509)];
    }
    EXPECT_EQ(copies.size(), kDevices);
    // Each device may also give its normal answer, so up to 2 datagrams come on top of the flood.
    // At the lower end half the window, 1000, is enough, which leaves room for lost datagrams.
    EXPECT_LE(datagrams.size(), kDevices + sent);
    EXPECT_GE(datagrams.size(), kWindow / 2);
    // Round robin: each device has about half (a datagram lost here and there aside).
    for (const auto &[mac, count] : copies)
        EXPECT_GE(count, datagrams.size() / 4) << mac;
    EXPECT_TRUE(Collect(1, kQuietMs).empty()) << "datagrams after the window";
    std::cout << datagrams.size() << " datagrams received, " << sent << " flooded\n";
}

TEST_F(CamsimLan, FloodStopsAtSigterm)
{
    constexpr std::size_t kSome = 100;
    // At 20000 a second 100 datagrams take a few milliseconds while the window lasts 60 s, so the
    // flood is still running when Stop is called.
    StartCamsim({"--smart", "1", "--smart-flood", "20000", "--smart-flood-seconds", "60"});
    Broadcast(kWireSearch);
    ASSERT_TRUE(camsim->WaitForLine("smart: flooding", kLineTimeoutMs));
    EXPECT_EQ(Collect(kSome).size(), kSome);
    // Stop gives 2 s before SIGKILL, which would make the status -1.
    EXPECT_EQ(camsim->Stop(), 0);
}

TEST_F(CamsimLan, SixHundredDevicesAllAnswerOneSearch)
{
    constexpr std::size_t kDevices = 600;
    StartCamsim({"--smart", std::to_string(kDevices)});
    const auto start = Clock::now();
    // Collect returns at the 600th datagram, so the time measured is that of the answers and
    // reaches the timeout only when some are missing. No limit is tested: the time is printed and
    // recorded.
    const auto found = Search(kDevices);
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_EQ(found.size(), kDevices);
    std::cout << "600 descriptions received in " << elapsedMs << " ms\n";
    RecordProperty("descriptions_ms", static_cast<int>(elapsedMs));
}

} // namespace

namespace
{

// A socket of the pc namespace bound to `address`:`port` (0: ephemeral).
int BoundSocket(const std::string &address, std::uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &local.sin_addr);
    // If socket failed, fd is already -1 and passes through unchanged, so -1 covers both failures.
    // On success the caller must close the socket.
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The datagrams that arrive on `fd` within timeoutMs, at most `count`.
std::size_t CountAnswers(int fd, std::size_t count, int timeoutMs)
{
    std::size_t answers = 0;
    std::string buffer(kReceiveCapacity, '\0');
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // It counts whatever arrives without reading it. When no answer is expected, the whole timeout
    // passes before 0 is returned.
    while (answers < count && Clock::now() < deadline) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 50) > 0 && recv(fd, buffer.data(), buffer.size(), 0) >= 0)
            ++answers;
    }
    return answers;
}

void SendTo(int fd, const std::string &datagram, const std::string &address, std::uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &to.sin_addr);
    ASSERT_EQ(sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr *>(&to),
                     sizeof to),
              static_cast<ssize_t>(datagram.size()));
}

} // namespace

// Bound to its own address, camsim's smart, MPEG4 and DH sockets get no
// broadcast, so the answers come from the unicast alone; the dedicated socket
// listens on every address and takes the unicast beside the group's datagrams.
TEST_F(CamsimLan, EveryFamilyAnswersASearchSentByUnicastToItsSender)
{
    constexpr std::size_t kDevices = 2;
    constexpr std::uint16_t kMpeg4QueryPort = 10000;
    constexpr std::uint16_t kMpeg4AnswerPort = 9999;
    struct Probe {
        const char *family;
        std::string search;
        std::uint16_t port;
    };
    // The length 8 is given because these searches hold zero bytes, at which a plain C string
    // would end.
    const Probe probes[] = {
        {"smart", kWireSearch, kSmartPort},
        {"dh", std::string("DHSP\x01\x01\x00\x00", 8), 47130},
        {"dedicated", std::string("HXSL\x01\x01\x00\x00", 8), 8002},
    };
    StartCamsim(
        {"--bind", env.cams1Ip, "--smart", "2", "--mpeg4", "2", "--dh", "2", "--dedicated", "2"});
    Broadcast(kWireSearch);
    EXPECT_EQ(CountAnswers(searcher, kDevices, 500), 0u) << "a broadcast reached camsim";
    for (const Probe &probe : probes) {
        // One family at a time, its answers taken in before the next search goes out, because
        // CountAnswers cannot tell families apart.
        SendTo(searcher, probe.search, env.cams1Ip, probe.port);
        EXPECT_EQ(CountAnswers(searcher, kDevices, kCollectTimeoutMs), kDevices) << probe.family;
    }

    // The socket is bound before the query leaves, so no answer can arrive at port 9999 too early.
    const int mpeg4 = BoundSocket(env.pcIp1, kMpeg4AnswerPort);
    ASSERT_GE(mpeg4, 0);
    SendTo(mpeg4, "IMAGIAQUERY,0", env.cams1Ip, kMpeg4QueryPort);
    EXPECT_EQ(CountAnswers(mpeg4, kDevices, kCollectTimeoutMs), kDevices) << "mpeg4";
    close(mpeg4);
}
