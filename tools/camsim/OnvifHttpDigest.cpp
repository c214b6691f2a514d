/*
 * Issues HTTP Digest challenges and checks the Authorization values that answer them. Challenge()
 * draws a random nonce and stores it in the issued queue; Verify() splits the header into
 * parameters, looks its nonce up in that queue and recomputes the response from the user and
 * password it is given. The queue is the state the two share, so a header can pass only after
 * Challenge() on the same object handed out its nonce. A successful check raises the count stored
 * with the nonce, and the next request must exceed it.
 */
#include "OnvifHttpDigest.h"

#include "OnvifSecurity.h"

#include <map>
#include <optional>

namespace onvif
{

namespace
{

constexpr std::size_t kNonceBytes = 16;
constexpr std::size_t kCountDigits = 8;
constexpr int kHexBase = 16;

// The parameters of "Digest a=b, c="d", ..."; nullopt when malformed.
std::optional<std::map<std::string, std::string>> Parameters(std::string_view text)
{
    constexpr std::string_view kScheme = "Digest ";
    if (text.substr(0, kScheme.size()) != kScheme)
        return std::nullopt;
    text.remove_prefix(kScheme.size());
    std::map<std::string, std::string> parameters;
    while (!text.empty()) {
        while (!text.empty() && (text.front() == ' ' || text.front() == ','))
            text.remove_prefix(1);
        if (text.empty())
            break;
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return std::nullopt;
        std::string name(text.substr(0, equals));
        text.remove_prefix(equals + 1);
        std::string value;
        if (!text.empty() && text.front() == '"') {
            const std::size_t close = text.find('"', 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            value = std::string(text.substr(1, close - 1));
            text.remove_prefix(close + 1);
        } else {
            const std::size_t comma = text.find(',');
            // Without a comma, substr() with npos takes the rest of the text. With one, the comma
            // stays in the text for the skip loop above.
            value = std::string(text.substr(0, comma));
            text.remove_prefix(comma == std::string_view::npos ? text.size() : comma);
        }
        // emplace() fails on a name already present, so a header that gives a parameter twice is
        // refused as a whole.
        if (!parameters.emplace(std::move(name), std::move(value)).second)
            return std::nullopt;
    }
    return parameters;
}

std::optional<std::uint32_t> ParseCount(const std::string &text)
{
    // Exactly eight hex digits fit 32 bits, so the sum below cannot overflow: "0000001f" gives 31.
    if (text.size() != kCountDigits)
        return std::nullopt;
    std::uint32_t count = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        count = count * kHexBase + static_cast<std::uint32_t>(digit);
    }
    return count;
}

} // namespace

std::string HttpDigest::Challenge()
{
    const std::string nonce = RandomHex(kNonceBytes);
    // At the limit the oldest nonce goes, and a client still using it needs a new challenge.
    if (issued.size() == kNoncesKept)
        issued.pop_front();
    issued.push_back({nonce, 0});
    return std::string("WWW-Authenticate: Digest realm=\"") + kRealm +
           "\", qop=\"auth\", nonce=\"" + nonce + "\", algorithm=MD5";
}

bool HttpDigest::Verify(std::string_view authorization, std::string_view method,
                        std::string_view user, std::string_view password)
{
    const auto parameters = Parameters(authorization);
    if (!parameters)
        return false;
    // A missing parameter reads as an empty string, the same as one sent empty.
    const auto value = [&](const char *name) {
        const auto found = parameters->find(name);
        return found == parameters->end() ? std::string() : found->second;
    };
    const auto count = ParseCount(value("nc"));
    if (value("username") != user || value("realm") != kRealm || value("qop") != "auth" || !count)
        return false;
    const std::string algorithm = value("algorithm");
    if (!algorithm.empty() && algorithm != "MD5")
        return false;
    Issued *nonce = nullptr;
    for (Issued &candidate : issued) {
        if (candidate.nonce == value("nonce"))
            nonce = &candidate;
    }
    // lastCount starts at 0, so a count of 0 is refused. Gaps are allowed: after 3, a 7 passes,
    // and then a 5 fails.
    if (!nonce || *count <= nonce->lastCount)
        return false;
    const std::string ha1 = Md5Hex(std::string(user) + ":" + kRealm + ":" + std::string(password));
    const std::string ha2 = Md5Hex(std::string(method) + ":" + value("uri"));
    const std::string expected = Md5Hex(ha1 + ":" + nonce->nonce + ":" + value("nc") + ":" +
                                        value("cnonce") + ":auth:" + ha2);
    if (expected != value("response"))
        return false;
    // Stored only once the response matched, so a failed attempt uses up no counts.
    nonce->lastCount = *count;
    return true;
}

} // namespace onvif
