/*
 * Checks the exact bytes that nexo::BuildRequest writes for each kind of request, and the Base64
 * encoder behind the credentials. Device fills a record, Build runs the builder on a current and a
 * desired record and returns the bytes as a string, and the tests compare that string with one put
 * together from Item(code, text) pieces. An expected request starts with the preamble item; the
 * items that follow depend on the request. The limits are covered too: text fields filled to their
 * last byte, the widest numbers, and a buffer one byte too short.
 */
#include "Base64.h"
#include "LumoBytes.h"
#include "LumoRequestBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using lumo_test::Item;
using nexo::LumoRequest;

// Only the name and MAC vary between calls. The empty dns2 and the negative value510 are
// deliberate inputs: the update test expects them as "," and "-3,-3".
LumoDeviceRecord Device(const char *name, const char *mac)
{
    LumoDeviceRecord record = nexo::StampedRecord();
    nexo::SetField(record.name, name);
    nexo::SetField(record.ip, "192.168.1.20");
    record.httpPort = 80;
    record.rtspPort = 554;
    nexo::SetField(record.gateway, "192.168.1.1");
    nexo::SetField(record.netmask, "255.255.255.0");
    nexo::SetField(record.dns1, "8.8.8.8");
    nexo::SetField(record.dns2, "");
    nexo::SetField(record.mac, mac);
    record.value510 = -3;
    nexo::SetField(record.user, "admin");
    nexo::SetField(record.password, "secret");
    return record;
}

std::string Build(LumoRequest request, const LumoDeviceRecord &current,
                  const LumoDeviceRecord &desired)
{
    std::uint8_t buffer[nexo::kRequestCapacity];
    const std::size_t length = nexo::BuildRequest(request, current, desired, buffer, sizeof buffer);
    // The length is passed explicitly so that a zero byte in the request does not cut the string
    // short. A refused request has length 0 and comes back as an empty string.
    return std::string(reinterpret_cast<const char *>(buffer), length);
}

const std::string kPreamble = Item(lumo_test::kPreamble, "01000014");
// Base64 of "admin:secret".
const std::string kCredentials = "YWUkaM59x0YpbvG0";

TEST(RequestBuilderTest, SearchIsExactly42Bytes)
{
    const LumoDeviceRecord none = nexo::StampedRecord();
    const std::string search = Build(nexo::LumoRequestQuery, none, none);
    // The preamble item is 25 bytes for its 8 characters of text, so an item costs 17 bytes beyond
    // its text, and the empty search item brings the total to 25 + 17 = 42.
    ASSERT_EQ(search.size(), 42u);
    EXPECT_EQ(search, lumo_test::SearchRequest());
}

TEST(RequestBuilderTest, UpdateCarriesEveryFieldAsCurrentCommaDesired)
{
    const LumoDeviceRecord current = Device("cam1", "00:11:22:33:44:55");
    LumoDeviceRecord desired = current;
    nexo::SetField(desired.name, "cam2");
    desired.httpPort = 8080;
    // The new user name must appear nowhere in the expected bytes: the credentials come from the
    // current record, since the device still knows the old login.
    nexo::SetField(desired.user, "ignored");

    const std::string expected =
        kPreamble + Item(lumo_test::kModify, kCredentials + ",00:11:22:33:44:55") +
        Item(501, "cam1,cam2") + Item(502, "192.168.1.20,192.168.1.20") + Item(503, "80,8080") +
        Item(504, "554,554") + Item(505, "192.168.1.1,192.168.1.1") +
        Item(506, "255.255.255.0,255.255.255.0") + Item(507, "8.8.8.8,8.8.8.8") + Item(508, ",") +
        Item(509, "00:11:22:33:44:55,00:11:22:33:44:55") + Item(510, "-3,-3");
    EXPECT_EQ(Build(nexo::LumoRequestUpdate, current, desired), expected);
}

TEST(RequestBuilderTest, CommandsAddressCurrentMacWithItsCredentials)
{
    const LumoDeviceRecord current = Device("cam1", "AA:BB");
    // Passed as the desired record. Its MAC "CC:DD" must not show up, because these commands take
    // both address and login from the current record.
    const LumoDeviceRecord other = Device("x", "CC:DD");
    const struct {
        LumoRequest request;
        std::uint32_t code;
    } cases[] = {{nexo::LumoRequestReboot, lumo_test::kReboot},
                 {nexo::LumoRequestRestore, lumo_test::kRestore},
                 {nexo::LumoRequestDefault, lumo_test::kDefault}};
    for (const auto &c : cases) {
        EXPECT_EQ(Build(c.request, current, other),
                  kPreamble + Item(c.code, kCredentials + ",AA:BB"))
            << c.code;
    }
}

TEST(RequestBuilderTest, CredentialsAreBoundedByTheirFields)
{
    LumoDeviceRecord device = Device("cam1", std::string(20, 'M').c_str());
    nexo::SetField(device.password, "");
    // An empty password still sends the user name and the colon: "admin:".
    EXPECT_EQ(Build(nexo::LumoRequestReboot, device, device),
              kPreamble + Item(lumo_test::kReboot, "YWRtaW46," + std::string(20, 'M')));

    // Fills both fields to the last byte, leaving no terminating zero, so the builder has to stop
    // at the field size. The expected text is 32 + 1 + 32 = 65 bytes, which Base64 turns into 88
    // characters.
    std::memset(device.user, 'u', sizeof device.user);
    std::memset(device.password, 'p', sizeof device.password);
    char expected[nexo::Base64EncodedSize(65)];
    const std::string plain = std::string(32, 'u') + ":" + std::string(32, 'p');
    nexo::Base64Encode(reinterpret_cast<const std::uint8_t *>(plain.data()), plain.size(),
                       expected);
    EXPECT_EQ(Build(nexo::LumoRequestRestore, device, device),
              kPreamble +
                  Item(lumo_test::kRestore, std::string(expected) + "," + std::string(20, 'M')));
}

TEST(RequestBuilderTest, LongestUpdateStaysUnder700Bytes)
{
    LumoDeviceRecord full;
    // Leaves every text field without a terminator, which gives the longest texts possible. The
    // numeric members are overwritten as well and so are set again below, the ports to five digits
    // and value510 to eleven characters.
    std::memset(&full, 'z', sizeof full);
    full.size = 268;
    full.httpPort = 65535;
    full.rtspPort = 65535;
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
    // spelled as one negated int literal.
    full.value510 = -2147483647 - 1;
    const std::string update = Build(nexo::LumoRequestUpdate, full, full);
    EXPECT_GT(update.size(), 600u);
    EXPECT_LT(update.size(), 700u);
    // Finding item 510 whole shows that the widest number was not cut off.
    EXPECT_NE(update.find(Item(510, "-2147483648,-2147483648")), std::string::npos);
}

TEST(RequestBuilderTest, NothingIsBuiltForClearOrATooSmallBuffer)
{
    const LumoDeviceRecord device = Device("cam1", "AA:BB");
    std::uint8_t buffer[nexo::kRequestCapacity];
    EXPECT_EQ(nexo::BuildRequest(nexo::LumoRequestClear, device, device, buffer, sizeof buffer),
              0u);
    // One byte short of the 42 that a search needs must give 0, not a partial request; the exact
    // size on the next line must succeed.
    EXPECT_EQ(nexo::BuildRequest(nexo::LumoRequestQuery, device, device, buffer, 41), 0u);
    EXPECT_EQ(nexo::BuildRequest(nexo::LumoRequestQuery, device, device, buffer, 42), 42u);
}

TEST(Base64Test, EncodesRfc4648Vectors)
{
    // The lengths 0 to 6 cover all three padding cases. The last vector reaches the end of the
    // alphabet: ff fe 00 splits into the values 63, 63, 56 and 0, which give "//4A". Its length is
    // explicit because the text ends in a zero byte.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const auto &[plain, encoded] : vectors) {
        char out[nexo::Base64EncodedSize(8)];
        nexo::Base64Encode(reinterpret_cast<const std::uint8_t *>(plain.data()), plain.size(), out);
        // Compares out as a C string, so the encoder must write the terminator, even for empty
        // input.
        EXPECT_EQ(out, encoded);
    }
}

} // namespace
