// The device key: PBKDF2-HMAC-SHA-256 against published vectors, and the
// cache that derives once per salt and password.
#include "DeviceKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::string Hex(const unsigned char *bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

TEST(Pbkdf2Sha256, MatchesPublishedVectors)
{
    const struct {
        const char *password;
        const char *salt;
        unsigned iterations;
        std::size_t size;
        const char *expected;
    } vectors[] = {
        // RFC 7914, section 11.
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"password", "salt", 4096, 32,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const auto &v : vectors) {
        std::vector<unsigned char> out(v.size);
        const std::string salt = v.salt;
        ASSERT_TRUE(devicekey::Pbkdf2Sha256(v.password,
                                            reinterpret_cast<const unsigned char *>(salt.data()),
                                            salt.size(), v.iterations, out.data(), out.size()));
        EXPECT_EQ(Hex(out.data(), out.size()), v.expected) << v.password;
    }
}

// Stands in for PBKDF2: counts its calls, and gives a key made of the first
// salt byte and the password's length, so that entries can be told apart.
int fakeDerivations = 0;

bool FakeDerive(std::string_view password, const unsigned char *salt, devicekey::Key *key)
{
    ++fakeDerivations;
    key->fill(salt[0]);
    (*key)[1] = static_cast<unsigned char>(password.size());
    return true;
}

class KeyCacheTest : public testing::Test
{
protected:
    void SetUp() override { fakeDerivations = 0; }

    devicekey::Key Get(const char *password, unsigned char saltByte)
    {
        unsigned char salt[devicekey::kSaltSize] = {saltByte};
        devicekey::Key key{};
        EXPECT_TRUE(cache.Get(password, salt, &key));
        return key;
    }

    devicekey::KeyCache cache{&FakeDerive};
};

TEST_F(KeyCacheTest, DerivesOncePerSaltAndPassword)
{
    const devicekey::Key first = Get("camsim", 1);
    EXPECT_EQ(Get("camsim", 1), first);
    EXPECT_EQ(fakeDerivations, 1);
    EXPECT_NE(Get("camsim", 2), first);  // another device
    EXPECT_NE(Get("camsimx", 1), first); // another password
    EXPECT_EQ(Get("camsim", 1), first);
    EXPECT_EQ(fakeDerivations, 3);
    EXPECT_EQ(cache.Derivations(), 3u);
}

TEST_F(KeyCacheTest, TheOldestEntryMakesRoomWhenFull)
{
    for (std::size_t i = 0; i < devicekey::KeyCache::kCapacity; ++i)
        Get("camsim", static_cast<unsigned char>(i));
    Get("camsim", 0);
    EXPECT_EQ(fakeDerivations, int(devicekey::KeyCache::kCapacity));
    Get("other", 0); // pushes out salt 0 with "camsim"
    Get("camsim", 0);
    EXPECT_EQ(fakeDerivations, int(devicekey::KeyCache::kCapacity) + 2);
}

} // namespace
