// HTTP Digest authentication (RFC 7616 with MD5 and qop "auth") for the
// devices of --onvif-http-digest. Each challenge carries a fresh server nonce,
// remembered (at most kNoncesKept) with the highest nonce count taken under
// it, so that a replayed Authorization is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace onvif
{

class HttpDigest
{
public:
    static constexpr std::size_t kNoncesKept = 256;
    static constexpr const char *kRealm = "camsim";

    // The whole WWW-Authenticate header line of a new challenge.
    std::string Challenge();
    bool Verify(std::string_view authorization, std::string_view method, std::string_view user,
                std::string_view password);

private:
    struct Issued {
        std::string nonce;
        std::uint32_t lastCount = 0;
    };

    std::deque<Issued> issued;
};

} // namespace onvif
