// The exports' argument handling, without sending anything: opening and
// closing an endpoint and handing over addresses touch no network.
#include "SearchLib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Hands SearchLibSetCallback a non-null function; no search is started on an open endpoint here,
// so its result does not matter.
int SEARCHLIB_CALL IgnoreReply(SearchLibHandle, unsigned int, const void *, void *)
{
    return 0;
}

TEST(SearchLibApi, EveryExportRefusesANullHandle)
{
    // Ten slots of 16 bytes each. The arguments around the null handle point at real memory,
    // leaving the handle as the reason for each -1.
    char slots[160] = {};
    SearchLibCommandTarget target{slots, slots, slots};
    EXPECT_EQ(SearchLibClose(nullptr), -1);
    EXPECT_EQ(SearchLibSetLocalAddresses(nullptr, slots, 0), -1);
    EXPECT_EQ(SearchLibSearch(nullptr), -1);
    EXPECT_EQ(SearchLibConfigure(nullptr, &target, 2, slots), -1);
    EXPECT_EQ(SearchLibSetCallback(nullptr, &IgnoreReply, nullptr), -1);
}

TEST(SearchLibApi, OpenRefusesBadArgumentsWithANullHandle)
{
    struct Case {
        const char *group;
        int port;
        int hops;
    };
    const Case cases[] = {
        {nullptr, 8002, 4},           {"10.77.1.1", 8002, 4},        {"239.255.255.250x", 8002, 4},
        {"239.255.255", 8002, 4},     {"239.255.255.250", 0, 4},     {"239.255.255.250", 65536, 4},
        {"239.255.255.250", 8002, 0}, {"239.255.255.250", 8002, 256}};
    for (const Case &c : cases) {
        // Starts as a non-null value, so the null seen afterwards must have been written by the
        // refused open.
        SearchLibHandle handle = reinterpret_cast<SearchLibHandle>(&handle);
        EXPECT_EQ(SearchLibOpen(c.group, c.port, c.hops, &handle), -1) << (c.group ? c.group : "");
        EXPECT_EQ(handle, nullptr);
    }
    EXPECT_EQ(SearchLibOpen("239.255.255.250", 8002, 4, nullptr), -1);
}

TEST(SearchLibApi, OpenSetCallbackAddressesAndClose)
{
    SearchLibHandle handle = nullptr;
    ASSERT_EQ(SearchLibOpen("239.255.255.250", 8002, 4, &handle), 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(SearchLibSetCallback(handle, &IgnoreReply, nullptr), 0);
    EXPECT_EQ(SearchLibSetCallback(handle, nullptr, nullptr), -1);

    char slots[160] = {};
    std::strcpy(slots, "127.0.0.1");
    std::strcpy(slots + 16, "not an address");
    std::memset(slots + 32, '1', 16); // no terminator inside the slot
    // Only slot 0 counts: slot 1 holds no address and slot 2 has no terminator, so three slots
    // give 1.
    EXPECT_EQ(SearchLibSetLocalAddresses(handle, slots, 3), 1);
    EXPECT_EQ(SearchLibSetLocalAddresses(handle, slots, 0), 0);
    // Eleven slots would be 176 bytes, past the end of the 160-byte array.
    EXPECT_EQ(SearchLibSetLocalAddresses(handle, slots, 11), -1);
    EXPECT_EQ(SearchLibSetLocalAddresses(handle, slots, -1), -1);
    EXPECT_EQ(SearchLibClose(handle), 0);
}

} // namespace
