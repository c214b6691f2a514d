// The UsernameToken checks of camsim's ONVIF devices: the digest itself, the
// refusals (wrong user or password, plain-text type, bad nonce or time, stale
// Created either way), replayed nonces, and the strict Base64 and time readers.
#include "OnvifSecurity.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace
{

// The checks below measure a token's age against this instant, and kCreated is the same moment as
// text. The default token is thus exactly current, and the other Created values can be read as
// distances from 10:00:00.
constexpr std::time_t kNow = 1797588000; // 2026-12-18T10:00:00Z
const std::string kCreated = "2026-12-18T10:00:00Z";
// These are the raw nonce bytes. The digest is computed over them, while a token carries them in
// Base64.
const std::string kNonce = "NONCE1234567890ab";

TEST(OnvifPasswordDigest, IsBase64OfSha1OfNonceCreatedAndPassword)
{
    // printf 'NONCE1234567890ab2026-12-18T10:00:00Zcamsim' | openssl sha1 -binary | base64
    EXPECT_EQ(onvif::PasswordDigest(kNonce, kCreated, "camsim"), "WflsCQ9NokePosvM99l5SsQIvVs=");
    // The 17 bytes make five full groups of three and a rest of two, hence 24 characters with one
    // "=" at the end.
    EXPECT_EQ(onvif::Base64Encode(kNonce), "Tk9OQ0UxMjM0NTY3ODkwYWI=");
    EXPECT_EQ(onvif::Base64Decode("Tk9OQ0UxMjM0NTY3ODkwYWI=").value(), kNonce);
    EXPECT_EQ(onvif::Md5Hex("admin:camsim:camsim"), "42d06e390dc4ffb3520476700f08c12f");
}

// Builds a token that is sound by default, so that each case changes only the part it is about.
// The digest is made from the given arguments, so a changed Created or nonce still comes with a
// matching digest.
onvif::UsernameToken Token(const std::string &user = "admin",
                           const std::string &password = "camsim",
                           const std::string &created = kCreated, const std::string &nonce = kNonce)
{
    return {user, onvif::PasswordDigest(nonce, created, password), onvif::kPasswordDigestType,
            onvif::Base64Encode(nonce), created};
}

struct TokenCase {
    const char *what;
    // An empty optional stands for a request that carries no token, which is told apart from a
    // wrong one.
    std::optional<onvif::UsernameToken> token;
    onvif::TokenCheck expected;
};

class TokenTest : public testing::TestWithParam<TokenCase>
{
};

TEST_P(TokenTest, ChecksOneToken)
{
    // Each case gets its own checker. Nearly all of them share kNonce, and a common checker would
    // refuse the later ones as replays.
    onvif::TokenChecker checker;
    EXPECT_EQ(checker.Check(GetParam().token, "admin", "camsim", kNow), GetParam().expected);
}

// Changes the type after the digest was made, so user, digest, nonce and time are still right and
// only the type can cause the refusal.
onvif::UsernameToken WithType(std::string type)
{
    onvif::UsernameToken token = Token();
    token.passwordType = std::move(type);
    return token;
}

// Puts the text into the token as it is, without encoding it, which Token() could not do.
onvif::UsernameToken WithNonceText(std::string nonce)
{
    onvif::UsernameToken token = Token();
    token.nonce = std::move(nonce);
    return token;
}

// The window is 300 seconds either way: 09:55:00 is exactly 300 seconds old and accepted, while
// 09:54:59 and 10:05:01 are 301 seconds off and stale. A Created without a zone counts as wrong
// credentials, not as stale. The user name is not part of the digest, so the "root" token has a
// valid one and is refused for its name alone.
INSTANTIATE_TEST_SUITE_P(
    Onvif, TokenTest,
    testing::Values(
        TokenCase{"sound token", Token(), onvif::TokenCheck::Accepted},
        TokenCase{"fraction and offset", Token("admin", "camsim", "2026-12-18T10:00:00.123+00:00"),
                  onvif::TokenCheck::Accepted},
        TokenCase{"none", std::nullopt, onvif::TokenCheck::Missing},
        TokenCase{"wrong password", Token("admin", "wrong"), onvif::TokenCheck::WrongCredentials},
        TokenCase{"wrong user", Token("root"), onvif::TokenCheck::WrongCredentials},
        TokenCase{"plain text type",
                  WithType("http://docs.oasis-open.org/wss/2004/01/"
                           "oasis-200401-wss-username-token-profile-1.0#"
                           "PasswordText"),
                  onvif::TokenCheck::WrongCredentials},
        TokenCase{"nonce not base64", WithNonceText("!!!!"), onvif::TokenCheck::WrongCredentials},
        TokenCase{"created local time", Token("admin", "camsim", "2026-12-18T10:00:00"),
                  onvif::TokenCheck::WrongCredentials},
        TokenCase{"created at the window's edge", Token("admin", "camsim", "2026-12-18T09:55:00Z"),
                  onvif::TokenCheck::Accepted},
        TokenCase{"created too long ago", Token("admin", "camsim", "2026-12-18T09:54:59Z"),
                  onvif::TokenCheck::Stale},
        TokenCase{"created in the future", Token("admin", "camsim", "2026-12-18T10:05:01Z"),
                  onvif::TokenCheck::Stale}),
    [](const auto &info) { return CaseName(info.param.what); });

TEST(OnvifTokenChecker, RefusesANonceTakenBeforeAndTakesFreshOnes)
{
    onvif::TokenChecker checker;
    EXPECT_EQ(checker.Check(Token(), "admin", "camsim", kNow), onvif::TokenCheck::Accepted);
    // Ten seconds later the token is still well inside the time window, so only the remembered
    // nonce can refuse it.
    EXPECT_EQ(checker.Check(Token(), "admin", "camsim", kNow + 10), onvif::TokenCheck::Replayed);
    const auto other = Token("admin", "camsim", kCreated, "another nonce");
    EXPECT_EQ(checker.Check(other, "admin", "camsim", kNow + 10), onvif::TokenCheck::Accepted);
    // A refused token does not use up its nonce.
    onvif::TokenChecker fresh;
    // Both tokens carry the nonce "third" and differ only in the password, so the second can pass
    // only if the checker leaves the nonce of a refused token unrecorded.
    const auto wrong = Token("admin", "wrong", kCreated, "third");
    EXPECT_EQ(fresh.Check(wrong, "admin", "camsim", kNow), onvif::TokenCheck::WrongCredentials);
    EXPECT_EQ(fresh.Check(Token("admin", "camsim", kCreated, "third"), "admin", "camsim", kNow),
              onvif::TokenCheck::Accepted);
}

TEST(OnvifBase64, RefusesWhatIsNotStrictBase64)
{
    // Among these are a length that is no multiple of four, padding in the middle, three padding
    // signs, and a space or line end, which a lenient decoder might skip.
    for (const char *bad : {"", "abc", "ab=c", "a===", "ab c", "abc\n"})
        EXPECT_FALSE(onvif::Base64Decode(bad)) << bad;
    EXPECT_EQ(onvif::Base64Decode("YQ==").value(), "a");
    EXPECT_EQ(onvif::Base64Decode("YWI=").value(), "ab");
}

TEST(OnvifUtcTime, ReadsUtcOnly)
{
    EXPECT_EQ(onvif::ParseUtcTime("2026-12-18T10:00:00Z").value(), kNow);
    // An offset other than zero is refused, not converted; +00:00 is accepted in the token cases
    // above. The others have a month 13, a space in place of the T, and a point with no digits
    // after it.
    for (const char *bad : {"2026-12-18T10:00:00+01:00", "2026-13-18T10:00:00Z",
                            "2026-12-18 10:00:00Z", "2026-12-18T10:00:00.Z", "x"})
        EXPECT_FALSE(onvif::ParseUtcTime(bad)) << bad;
}

} // namespace
