/*
 * Provides the encodings, hashes and time parsing used for authentication, and the check of a
 * UsernameToken. TokenChecker::Check() decodes the nonce and the Created time, recomputes the
 * password digest, tests the time window and only then consults its memory of nonces. That memory
 * is held twice, as a queue in order of acceptance and as a set for lookup, and the two must
 * change together. Md5Hex() and RandomHex() work apart from it and keep no state.
 */
#include "OnvifSecurity.h"

#include <cstdio>
#include <cstdlib>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <vector>

namespace onvif
{

namespace
{

constexpr std::size_t kBase64Group = 4;
constexpr std::size_t kBinaryGroup = 3;
constexpr int kYearBase = 1900;
constexpr int kMaxHour = 23;
constexpr int kMaxMinute = 59;
// Second 60 admits a leap second; timegm() carries it over, so 23:59:60 becomes 00:00:00 of the
// next day.
constexpr int kMaxSecond = 60;
constexpr int kMaxMonth = 12;
constexpr int kMaxDay = 31;
constexpr std::size_t kDateTimeLength = 19; // YYYY-MM-DDThh:mm:ss

std::string Digest(const EVP_MD *type, std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, type, nullptr);
    return std::string(reinterpret_cast<const char *>(digest), length);
}

// Reads text[at] up to text[at + count - 1] without a length check, so the caller must have made
// sure of the length. Signs and blanks are refused like any other non-digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count, int max)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

} // namespace

std::string Base64Encode(std::string_view bytes)
{
    // Each started group of three bytes becomes four characters, and EVP_EncodeBlock() adds a
    // terminating zero: 16 bytes need 24 + 1.
    std::vector<unsigned char> out((bytes.size() + kBinaryGroup - 1) / kBinaryGroup * kBase64Group +
                                   1);
    const int length =
        EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char *>(bytes.data()),
                        static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char *>(out.data()),
                       static_cast<std::size_t>(length));
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    if (text.empty() || text.size() % kBase64Group != 0)
        return std::nullopt;
    // The characters are checked here because EVP_DecodeBlock() itself tolerates blanks around the
    // text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                              (c >= '0' && c <= '9') || c == '+' || c == '/';
        // '=' may stand only in the last two places, and in the second to last only when another
        // follows: "QQ==" passes, "QQ=A" does not.
        const bool padding =
            c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!alphabet && !padding)
            return std::nullopt;
    }
    std::vector<unsigned char> out(text.size() / kBase64Group * kBinaryGroup);
    const int length =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char *>(text.data()),
                        static_cast<int>(text.size()));
    if (length < 0)
        return std::nullopt;
    // "QQ==" decodes to three bytes, and taking off one per '=' leaves the single byte "A".
    std::size_t size = static_cast<std::size_t>(length);
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        --size;
    return std::string(reinterpret_cast<const char *>(out.data()), size);
}

std::string PasswordDigest(std::string_view nonce, std::string_view created,
                           std::string_view password)
{
    // The nonce goes in as decoded bytes, but the Created time as the text that was sent; a
    // reformatted time would give another digest.
    std::string input(nonce);
    input += created;
    input += password;
    return Base64Encode(Digest(EVP_sha1(), input));
}

std::optional<std::time_t> ParseUtcTime(std::string_view text)
{
    // One character more than the date and time is required, for the zone. This also keeps the
    // fixed positions and rest.front() within the text.
    if (text.size() < kDateTimeLength + 1 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    std::string_view rest = text.substr(kDateTimeLength);
    if (rest.front() == '.') {
        std::size_t digits = 1;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        // A fraction needs at least one digit and is then dropped: "05.9Z" counts as second 5.
        if (digits == 1)
            return std::nullopt;
        rest.remove_prefix(digits);
    }
    if (rest != "Z" && rest != "+00:00")
        return std::nullopt;
    const auto year = Digits(text, 0, 4, 9999);
    const auto month = Digits(text, 5, 2, kMaxMonth);
    const auto day = Digits(text, 8, 2, kMaxDay);
    const auto hour = Digits(text, 11, 2, kMaxHour);
    const auto minute = Digits(text, 14, 2, kMaxMinute);
    const auto second = Digits(text, 17, 2, kMaxSecond);
    if (!year || !month || !day || !hour || !minute || !second || *month == 0 || *day == 0)
        return std::nullopt;
    // timegm() reads the fields as UTC whatever the local time zone. Years count from 1900 and
    // months from 0, so March 2024 is stored as 124 and 2.
    std::tm parts{};
    parts.tm_year = *year - kYearBase;
    parts.tm_mon = *month - 1;
    parts.tm_mday = *day;
    parts.tm_hour = *hour;
    parts.tm_min = *minute;
    parts.tm_sec = *second;
    return timegm(&parts);
}

std::string Md5Hex(std::string_view bytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char c : Digest(EVP_md5(), bytes)) {
        // char may be signed; without the cast, bytes from 0x80 up would give a negative index.
        const auto byte = static_cast<unsigned char>(c);
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

std::string RandomHex(std::size_t bytes)
{
    std::string raw(bytes, '\0');
    // Ends the process rather than return the zero-filled buffer, which would make nonces
    // predictable. On success the result has two digits per byte, so 16 bytes give 32.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(raw.data()), static_cast<int>(bytes)) != 1) {
        std::fputs("camsim: the system's random source failed\n", stderr);
        std::abort();
    }
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

void TokenChecker::Forget(std::time_t deviceNow)
{
    // Drops entries from the front until one is to be kept. The queue is in order of acceptance,
    // not of Created, so an older entry may wait behind a newer one; that only keeps its nonce
    // longer.
    while (!taken.empty() &&
           (taken.size() > kNoncesKept || taken.front().created < deviceNow - kWindowSeconds)) {
        nonces.erase(taken.front().nonce);
        taken.pop_front();
    }
}

TokenCheck TokenChecker::Check(const std::optional<UsernameToken> &token, std::string_view user,
                               std::string_view password, std::time_t deviceNow)
{
    if (!token)
        return TokenCheck::Missing;
    const auto nonce = Base64Decode(token->nonce);
    const auto created = ParseUtcTime(token->created);
    // A wrong user, type, nonce, time or password gives the same answer, so the caller cannot tell
    // which failed. The tests for nonce and created come before the digest, which dereferences the
    // nonce.
    if (token->username != user || token->passwordType != kPasswordDigestType || !nonce ||
        !created || PasswordDigest(*nonce, token->created, password) != token->password)
        return TokenCheck::WrongCredentials;
    // Both ends are inclusive: a time exactly 300 seconds off still passes.
    if (*created < deviceNow - kWindowSeconds || *created > deviceNow + kWindowSeconds)
        return TokenCheck::Stale;
    Forget(deviceNow);
    // The lookup uses the decoded bytes, so the same nonce in a different Base64 spelling is still
    // found.
    if (nonces.count(*nonce) != 0)
        return TokenCheck::Replayed;
    // A nonce older than the window is refused as stale, so forgetting it is safe.
    taken.push_back({*nonce, *created});
    nonces.insert(*nonce);
    // The second call trims the queue back to 1024 entries after the new one went in.
    Forget(deviceNow);
    return TokenCheck::Accepted;
}

const char *TokenCheckText(TokenCheck check)
{
    switch (check) {
    case TokenCheck::Accepted:
        return "accepted";
    case TokenCheck::Missing:
        return "no credentials";
    case TokenCheck::WrongCredentials:
        return "wrong credentials";
    case TokenCheck::Stale:
        return "stale credentials";
    case TokenCheck::Replayed:
        return "replayed nonce";
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new enumerator lacks its text.
    return "";
}

} // namespace onvif
