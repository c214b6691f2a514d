// The cryptographic primitives against published vectors, on whichever
// provider this platform uses.
#include "Crypto.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Writes two lowercase digits per byte, high half first, so b0 becomes "b0". The expected values
// are lowercase too, since they are compared as text.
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

std::vector<unsigned char> Bytes(const std::string &text)
{
    // Picks the iterator constructor, not a list of two elements, because string iterators do not
    // convert to unsigned char. The terminating zero of the text is not copied, so it does not
    // enter the MAC.
    return {text.begin(), text.end()};
}

struct HmacCase {
    const char *name;
    // Kept as bytes because several of the keys and messages are repeated values such as 0xaa, not
    // text.
    std::vector<unsigned char> key;
    std::vector<unsigned char> data;
    const char *expected;
};

// RFC 4231, test cases 1 to 4, 6 and 7 (5 checks a truncated output).
const HmacCase kHmacCases[] = {
    {"case 1 short key", std::vector<unsigned char>(20, 0x0b), Bytes("Hi There"),
     "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
    {"case 2 key shorter than the output", Bytes("Jefe"), Bytes("what do ya want for nothing?"),
     "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    {"case 3 combined key and data", std::vector<unsigned char>(20, 0xaa),
     std::vector<unsigned char>(50, 0xdd),
     "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
    {"case 4 counting key",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
     std::vector<unsigned char>(50, 0xcd),
     "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
    {"case 6 key larger than a block", std::vector<unsigned char>(131, 0xaa),
     Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
     "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    {"case 7 key and data larger than a block", std::vector<unsigned char>(131, 0xaa),
     Bytes("This is a test using a larger than block-size key and a larger than block-size data. "
           "The key needs to be hashed before being used by the HMAC algorithm."),
     "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
};

// The key lengths matter: SHA-256 works on 64-byte blocks, and HMAC hashes a longer key first,
// which the 131-byte keys bring into play.
class HmacSha256Vectors : public testing::TestWithParam<HmacCase>
{
};

TEST_P(HmacSha256Vectors, MatchRfc4231)
{
    const HmacCase &c = GetParam();
    unsigned char mac[crypto::kSha256Size];
    // Must stop the test on failure, because mac is uninitialised until the call succeeds.
    ASSERT_TRUE(crypto::HmacSha256(c.key.data(), c.key.size(), c.data.data(), c.data.size(), mac));
    EXPECT_EQ(Hex(mac, sizeof mac), c.expected);
}

// The case names contain spaces, which GoogleTest does not accept, so they pass through CaseName.
INSTANTIATE_TEST_SUITE_P(Rfc4231, HmacSha256Vectors, testing::ValuesIn(kHmacCases),
                         [](const auto &info) { return CaseName(info.param.name); });

struct Pbkdf2Case {
    const char *name;
    // A std::string and not a C string, so that the case with a zero byte inside keeps all its 9
    // bytes; the salt is held the same way for its 5.
    std::string password;
    std::string salt;
    unsigned iterations;
    // Output bytes asked for, half the number of hex digits in expected. PBKDF2 produces 32 bytes
    // per SHA-256 block, so 40 needs a second block of which 8 bytes are used, and 16 takes half
    // of the first.
    std::size_t size;
    const char *expected;
};

// The vectors of RFC 6070, recomputed for HMAC-SHA-256.
const Pbkdf2Case kPbkdf2Cases[] = {
    {"one round", "password", "salt", 1, 32,
     "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
    {"two rounds", "password", "salt", 2, 32,
     "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
    {"4096 rounds", "password", "salt", 4096, 32,
     "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    {"output longer than one block", "passwordPASSWORDpassword",
     "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
     "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    {"zero bytes inside password and salt", std::string("pass\0word", 9), std::string("sa\0lt", 5),
     4096, 16, "89b69d0516f829893c696226650a8687"},
    {"empty password", "", "salt", 1, 32,
     "f135c27993baf98773c5cdb40a5706ce6a345cde61b000a67858650cd6a324d7"},
};

class Pbkdf2HmacSha256Vectors : public testing::TestWithParam<Pbkdf2Case>
{
};

TEST_P(Pbkdf2HmacSha256Vectors, MatchPublishedVectors)
{
    const Pbkdf2Case &c = GetParam();
    // Sized to exactly what the case asks for, so the comparison covers the whole output and
    // nothing else.
    std::vector<unsigned char> out(c.size);
    ASSERT_TRUE(crypto::Pbkdf2HmacSha256(c.password,
                                         reinterpret_cast<const unsigned char *>(c.salt.data()),
                                         c.salt.size(), c.iterations, out.data(), out.size()));
    EXPECT_EQ(Hex(out.data(), out.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rfc6070Sha256, Pbkdf2HmacSha256Vectors, testing::ValuesIn(kPbkdf2Cases),
                         [](const auto &info) { return CaseName(info.param.name); });

// The password, salt and output buffer are all usable here, so a refusal can only come from the
// round count.
TEST(Pbkdf2HmacSha256, RefusesZeroRounds)
{
    const unsigned char salt[] = {1, 2, 3, 4};
    unsigned char out[crypto::kSha256Size];
    EXPECT_FALSE(crypto::Pbkdf2HmacSha256("password", salt, sizeof salt, 0, out, sizeof out));
}

TEST(RandomBytes, FillsTheWholeBufferWithFreshBytes)
{
    // Two 32-byte draws that agree, or a buffer whose sentinel tail survives,
    // would take a broken source; a working one gives either with odds of 2^-256.
    std::vector<unsigned char> first(33, 0), second(33, 0);
    // Asks for 32 of the 33 bytes. The last one stays 0 unless the call writes beyond the size it
    // was given.
    ASSERT_TRUE(crypto::RandomBytes(first.data(), 32));
    ASSERT_TRUE(crypto::RandomBytes(second.data(), 32));
    EXPECT_NE(first, second);
    // Catches a source that reports success but leaves the buffer untouched. The comparison of the
    // two draws would miss this if only one of them had been filled.
    EXPECT_NE(std::vector<unsigned char>(first.begin(), first.begin() + 32),
              std::vector<unsigned char>(32, 0));
    EXPECT_EQ(first[32], 0) << "wrote past the requested size";
}

// The differences sit in the first and the last byte, so a comparison that skips either end fails.
// What is checked is the result; the time taken is not measured.
TEST(ConstantTimeEqual, ComparesEveryByte)
{
    const unsigned char a[] = {1, 2, 3, 4};
    const unsigned char lastDiffers[] = {1, 2, 3, 5};
    const unsigned char firstDiffers[] = {0, 2, 3, 4};
    EXPECT_TRUE(crypto::ConstantTimeEqual(a, a, sizeof a));
    EXPECT_FALSE(crypto::ConstantTimeEqual(a, lastDiffers, sizeof a));
    EXPECT_FALSE(crypto::ConstantTimeEqual(a, firstDiffers, sizeof a));
    // With a size of 3 the differing fourth byte lies outside the comparison, so the arrays count
    // as equal.
    EXPECT_TRUE(crypto::ConstantTimeEqual(a, lastDiffers, sizeof a - 1));
}

} // namespace
