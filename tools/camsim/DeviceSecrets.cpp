/*
 * Draws nonces and salts from OpenSSL's random generator and derives the device key from password
 * and salt; nothing is stored here.
 */
#include "DeviceSecrets.h"

#include <cstdio>
#include <cstdlib>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace secrets
{

namespace
{

template <std::size_t Size> std::array<unsigned char, Size> RandomBytes()
{
    std::array<unsigned char, Size> bytes;
    // The array starts uninitialised, so it may be returned only when RAND_bytes reports 1.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::fputs("camsim: the system's random source failed\n", stderr);
        std::abort();
    }
    return bytes;
}

} // namespace

Nonce RandomNonce()
{
    return RandomBytes<kNonceSize>();
}

Salt RandomSalt()
{
    return RandomBytes<kSaltSize>();
}

// The same password and salt give the same key, so a sender that knows both can sign commands.
DeviceKey DeriveKey(const std::string &password, const Salt &salt)
{
    DeviceKey key{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                      static_cast<int>(salt.size()), kKeyIterations, EVP_sha256(),
                      static_cast<int>(key.size()), key.data());
    return key;
}

} // namespace secrets
