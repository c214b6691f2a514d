// The exports' refusals that need no network: every one reports its reason
// and sends nothing.
#include "dhnetsdk.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Serves where a callback is required, so that a refused search can't be put down to a null
// callback.
void DHNETSDK_CALL IgnoreDevice(const DhDeviceInfo *, void *) {}

class DhSdkApi : public testing::Test
{
protected:
    // Also runs after tests that have already cleaned up, so cleanup must bear being called twice
    // in a row.
    void TearDown() override { DhSdkCleanup(); }

    int Modify(const DhDeviceInfo *target, int waitMs, const char *newIp, void *reserved = nullptr)
    {
        // Preset to a value that no test expects, so a code left by an earlier call can't pass for
        // this one's.
        error = -1;
        return DhSdkModifyDeviceIp(target, waitMs, &error, newIp, reserved);
    }

    DhDeviceInfo device{};
    char newIp[DH_IP_BUFFER_SIZE] = "10.77.1.50";
    int error = -1;
};

TEST_F(DhSdkApi, RefusesEverythingBeforeInit)
{
    EXPECT_EQ(DhSdkStartSearch(IgnoreDevice, nullptr, nullptr), nullptr);
    EXPECT_EQ(DhSdkSetLogin("admin", "camsim"), 0);
    EXPECT_EQ(Modify(&device, 1000, newIp), 0);
    EXPECT_EQ(error, DH_ERROR_NOT_INITIALISED);
    // Cleanup without a preceding init must do no harm; TearDown then calls it once more.
    DhSdkCleanup();
}

TEST_F(DhSdkApi, ModifyChecksItsArgumentsFirst)
{
    // No login is set, yet each case must report the argument error, so the arguments are checked
    // before the login.
    ASSERT_EQ(DhSdkInit(nullptr, nullptr), 1);
    int reserved = 0;
    // Each row spoils one argument and keeps the others valid, so dropping any single check fails
    // its row.
    const struct {
        const DhDeviceInfo *target;
        int waitMs;
        const char *ip;
        void *reserved;
    } cases[] = {{nullptr, 1000, newIp, nullptr},
                 {&device, 1000, nullptr, nullptr},
                 {&device, 0, newIp, nullptr},
                 {&device, 60001, newIp, nullptr},
                 {&device, 1000, newIp, &reserved}};
    for (const auto &c : cases) {
        EXPECT_EQ(Modify(c.target, c.waitMs, c.ip, c.reserved), 0);
        EXPECT_EQ(error, DH_ERROR_ARGUMENT);
    }
}

TEST_F(DhSdkApi, ModifyWithoutPasswordSendsNothing)
{
    ASSERT_EQ(DhSdkInit(nullptr, nullptr), 1);
    EXPECT_EQ(Modify(&device, 1000, newIp), 0);
    EXPECT_EQ(error, DH_ERROR_NO_LOGIN);
    // An empty password is accepted here, but a change still treats it as no login.
    ASSERT_EQ(DhSdkSetLogin("admin", ""), 1);
    EXPECT_EQ(Modify(&device, 1000, newIp), 0);
    EXPECT_EQ(error, DH_ERROR_NO_LOGIN);
}

TEST_F(DhSdkApi, LoginTextsMustFitAndCleanupForgetsThem)
{
    ASSERT_EQ(DhSdkInit(nullptr, nullptr), 1);
    char longPassword[DH_LOGIN_TEXT_SIZE];
    // Fills the buffer to its end without a terminator, so the length check must stop at the
    // buffer size.
    std::memset(longPassword, 'p', sizeof longPassword);
    EXPECT_EQ(DhSdkSetLogin("admin", longPassword), 0);
    EXPECT_EQ(DhSdkSetLogin(nullptr, "camsim"), 0);
    ASSERT_EQ(DhSdkSetLogin("admin", "camsim"), 1);
    DhSdkCleanup();
    ASSERT_EQ(DhSdkInit(nullptr, nullptr), 1);
    EXPECT_EQ(Modify(&device, 1000, newIp), 0);
    EXPECT_EQ(error, DH_ERROR_NO_LOGIN);
}

TEST_F(DhSdkApi, StopSearchWithoutSearchIsRefused)
{
    ASSERT_EQ(DhSdkInit(nullptr, nullptr), 1);
    EXPECT_EQ(DhSdkStopSearch(nullptr), 0);
    EXPECT_EQ(DhSdkStartSearch(nullptr, nullptr, nullptr), nullptr);
}

TEST_F(DhSdkApi, SearchByUnicastRefusesTargetsThatAreNotAsDescribed)
{
    ASSERT_EQ(DhSdkInit(nullptr, nullptr), 1);
    // One entry above the limit, so the row with the excessive count still describes an array of
    // that size.
    const unsigned int addresses[DH_MAX_SEARCH_TARGETS + 1] = {};
    const DhSearchTargets refused[] = {
        {sizeof(DhSearchTargets) - 1, addresses, 1},
        {sizeof(DhSearchTargets), nullptr, 1},
        {sizeof(DhSearchTargets), addresses, 0},
        {sizeof(DhSearchTargets), addresses, DH_MAX_SEARCH_TARGETS + 1},
    };
    for (const DhSearchTargets &targets : refused) {
        // The search takes a non-const pointer, while the table is const.
        DhSearchTargets copy = targets;
        EXPECT_EQ(DhSdkStartSearch(IgnoreDevice, nullptr, &copy), nullptr)
            << targets.size << " " << targets.count;
    }
}

} // namespace
