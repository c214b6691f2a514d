// The checks of the WS-Security UsernameToken that ONVIF devices require:
// PasswordDigest = Base64(SHA-1(nonce + created + password)), a Created time
// within a window of the device's clock, and no nonce taken twice.
#pragma once

#include "OnvifCodec.h"

#include <cstddef>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace onvif
{

std::string Base64Encode(std::string_view bytes);
// Strict Base64 with padding; nullopt for anything else.
std::optional<std::string> Base64Decode(std::string_view text);
std::string PasswordDigest(std::string_view nonce, std::string_view created,
                           std::string_view password);
// xs:dateTime in UTC: YYYY-MM-DDThh:mm:ss, optional fraction, then Z or +00:00.
std::optional<std::time_t> ParseUtcTime(std::string_view text);
std::string Md5Hex(std::string_view bytes);
// `bytes` random bytes from the system's source, as lower-case hex.
std::string RandomHex(std::size_t bytes);

enum class TokenCheck { Accepted, Missing, WrongCredentials, Stale, Replayed };

// One device's memory of the nonces it took. A token is accepted at most
// once: its nonce is remembered while its Created time is inside the window,
// at most kNoncesKept per device (the oldest is forgotten first).
class TokenChecker
{
public:
    static constexpr long kWindowSeconds = 300;
    static constexpr std::size_t kNoncesKept = 1024;

    TokenCheck Check(const std::optional<UsernameToken> &token, std::string_view user,
                     std::string_view password, std::time_t deviceNow);

private:
    struct Taken {
        std::string nonce;
        std::time_t created;
    };

    void Forget(std::time_t deviceNow);

    std::deque<Taken> taken;
    std::unordered_set<std::string> nonces;
};

const char *TokenCheckText(TokenCheck check);

} // namespace onvif
