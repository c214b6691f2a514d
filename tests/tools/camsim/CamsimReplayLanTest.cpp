// camsim's dedicated and DH devices across a restart: a command recorded on
// the LAN before the restart, sent again byte for byte after it, is refused,
// since the restarted devices draw fresh nonces and salts from the system's
// random source whatever --seed says. The requests are built with camsim's
// own codecs; a plain UDP socket in the pc namespace plays the recorder.
#include "ChildProcess.h"
#include "DedicatedCodec.h"
#include "DhCodec.h"
#include "LanEnv.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kReadyTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 3000;
constexpr int kAnswerTimeoutMs = 3000;
constexpr std::size_t kReceiveCapacity = 2048;
constexpr int kPollMs = 50;

class CamsimReplayLan : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        ASSERT_TRUE(current) << whyNot;
        env = *current;
        peer = socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(peer, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, env.pcIp1.c_str(), &local.sin_addr);
        ASSERT_EQ(bind(peer, reinterpret_cast<sockaddr *>(&local), sizeof local), 0);
    }

    void TearDown() override
    {
        if (peer >= 0)
            close(peer);
    }

    // Starts camsim in cams1 with the same seed each time, as a restart does.
    void Start(std::vector<std::string> args)
    {
        // The old process object goes first. With the assignment alone, make_unique would start
        // the new camsim before the old object was destroyed.
        camsim.reset();
        args.insert(args.begin(), lan::CamsimPath(env));
        // The same seed on every start: a nonce that differs after a restart then cannot come from
        // the seed.
        args.insert(args.end(), {"--seed", "1"});
        camsim = std::make_unique<lan::ChildProcess>(env.cams1, args);
        ASSERT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    // Sends to camsim's address in cams1 and returns the first datagram of
    // `size` bytes that comes back.
    std::optional<std::string> Exchange(const std::string &datagram, std::uint16_t port,
                                        std::size_t size)
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        inet_pton(AF_INET, env.cams1Ip.c_str(), &to.sin_addr);
        // EXPECT, because ASSERT returns without a value and does not compile in a function that
        // returns one.
        EXPECT_EQ(sendto(peer, datagram.data(), datagram.size(), 0,
                         reinterpret_cast<sockaddr *>(&to), sizeof to),
                  static_cast<ssize_t>(datagram.size()));
        const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
        std::string buffer(kReceiveCapacity, '\0');
        while (Clock::now() < deadline) {
            pollfd pfd{peer, POLLIN, 0};
            if (poll(&pfd, 1, kPollMs) <= 0)
                continue;
            const ssize_t got = recv(peer, buffer.data(), buffer.size(), 0);
            // Datagrams of another length are dropped and the wait goes on. Search replies and
            // command answers are told apart by their size alone, and the returned string has
            // exactly `size` bytes, which the fixed offsets in the tests rely on.
            if (got == static_cast<ssize_t>(size))
                return buffer.substr(0, size);
        }
        return std::nullopt;
    }

    lan::LanEnv env;
    int peer = -1;
    std::unique_ptr<lan::ChildProcess> camsim;
};

// Copies `Size` bytes into an array as unsigned values. The caller sees to it that offset + Size
// stays within `bytes`.
template <std::size_t Size>
std::array<unsigned char, Size> At(const std::string &bytes, std::size_t offset)
{
    std::array<unsigned char, Size> out;
    std::copy_n(bytes.begin() + std::ptrdiff_t(offset), Size, out.begin());
    return out;
}

TEST_F(CamsimReplayLan, ARecordedDedicatedCommandIsRefusedAfterARestart)
{
    const std::vector<std::string> args = {"--dedicated", "1"};
    const std::string search("HXSL\x01\x01\x00\x00", 8);
    Start(args);
    const auto reply = Exchange(search, dedicated::kPort, dedicated::kReplySize);
    ASSERT_TRUE(reply);
    // The nonce starts at byte 41 of the reply and the salt at byte 57. Both are needed to build a
    // command the running device accepts.
    const auto nonce = At<dedicated::kNonceSize>(*reply, 8 + 33);
    const auto salt = At<secrets::kSaltSize>(*reply, 8 + 49);
    DedicatedDeviceSettings values;
    values.httpPort = "8088";
    // The key comes from the password and the salt the device has just sent, and the nonce goes
    // into the command as well, so the datagram is tied to this run of camsim.
    const std::string recorded =
        dedicated::EncodeCommand(dedicated::CommandCode::HttpPort, "HX000001", nonce, 1, "admin",
                                 secrets::DeriveKey("camsim", salt), values);
    const auto applied = Exchange(recorded, dedicated::kPort, dedicated::kAnswerSize);
    ASSERT_TRUE(applied);
    // Byte 61 holds the result and 0 means applied. This step proves the recording good: without
    // it, the refusal after the restart could be due to a badly built command.
    EXPECT_EQ(applied->at(61), 0);
    EXPECT_TRUE(camsim->WaitForLine("[HX000001]: http port 8088 applied", kLineTimeoutMs));

    Start(args);
    const auto fresh = Exchange(search, dedicated::kPort, dedicated::kReplySize);
    ASSERT_TRUE(fresh);
    EXPECT_NE((At<dedicated::kNonceSize>(*fresh, 8 + 33)), nonce);
    EXPECT_NE((At<secrets::kSaltSize>(*fresh, 8 + 49)), salt);
    // The recorded bytes go out unchanged, still built with the first run's nonce and key.
    const auto replayed = Exchange(recorded, dedicated::kPort, dedicated::kAnswerSize);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->at(61), 2); // unknown nonce
    EXPECT_TRUE(camsim->WaitForLine("[HX000001]: unknown nonce, ignored", kLineTimeoutMs));
}

TEST_F(CamsimReplayLan, ARecordedDhChangeIsRefusedAfterARestart)
{
    const std::vector<std::string> args = {"--dh", "1", "--dh-first-ip", "10.77.1.200"};
    const std::string search("DHSP\x01\x01\x00\x00", 8);
    Start(args);
    const auto reply = Exchange(search, dh::kPort, dh::kReplySize);
    ASSERT_TRUE(reply);
    // The DH reply has its nonce at byte 8 and its salt at byte 156, unlike the dedicated one.
    const auto nonce = At<dh::kNonceSize>(*reply, 8);
    const auto salt = At<secrets::kSaltSize>(*reply, 156);
    const std::string recorded = dh::EncodeChange("00:44:66:00:00:00", nonce, 1, "admin",
                                                  secrets::DeriveKey("camsim", salt), "10.77.1.77");
    const auto applied = Exchange(recorded, dh::kPort, dh::kAnswerSize);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->at(46), 0);

    Start(args);
    const auto fresh = Exchange(search, dh::kPort, dh::kReplySize);
    ASSERT_TRUE(fresh);
    EXPECT_NE((At<dh::kNonceSize>(*fresh, 8)), nonce);
    const auto replayed = Exchange(recorded, dh::kPort, dh::kAnswerSize);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->at(46), 2); // unknown nonce
    EXPECT_TRUE(
        camsim->WaitForLine("dh 00:44:66:00:00:00: unknown nonce, ignored", kLineTimeoutMs));
    const auto after = Exchange(search, dh::kPort, dh::kReplySize);
    ASSERT_TRUE(after);
    // The address has 11 characters; the twelfth byte must be zero, so a longer text that only
    // begins the same fails.
    EXPECT_EQ(after->substr(42, 12), std::string("10.77.1.200\0", 12));
}

} // namespace
