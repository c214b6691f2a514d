/*
 * Backs the primitives of Crypto.h with libcrypto, one library call each and no state of its own.
 * Sizes that libcrypto takes as int are checked against INT_MAX before the cast; the HMAC data
 * size is passed on as size_t and needs no check.
 */
#include "Crypto.h"

#include <climits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace crypto
{

namespace
{

bool FitsInt(std::size_t size)
{
    return size <= static_cast<std::size_t>(INT_MAX);
}

} // namespace

bool HmacSha256(const unsigned char *key, std::size_t keySize, const unsigned char *data,
                std::size_t size, unsigned char *mac)
{
    if (!FitsInt(keySize))
        return false;
    unsigned int macSize = 0;
    // HMAC returns a null pointer on failure, which the && turns into false.
    return HMAC(EVP_sha256(), key, static_cast<int>(keySize), data, size, mac, &macSize) &&
           macSize == kSha256Size;
}

bool Pbkdf2HmacSha256(std::string_view password, const unsigned char *salt, std::size_t saltSize,
                      unsigned iterations, unsigned char *out, std::size_t outSize)
{
    // A round count above INT_MAX would turn negative in the cast below.
    if (iterations == 0 || iterations > static_cast<unsigned>(INT_MAX) ||
        !FitsInt(password.size()) || !FitsInt(saltSize) || !FitsInt(outSize))
        return false;
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(saltSize), static_cast<int>(iterations), EVP_sha256(),
                             static_cast<int>(outSize), out) == 1;
}

bool RandomBytes(unsigned char *out, std::size_t size)
{
    // RAND_bytes can also return -1, which would count as true without the comparison with 1.
    return FitsInt(size) && RAND_bytes(out, static_cast<int>(size)) == 1;
}

bool ConstantTimeEqual(const void *a, const void *b, std::size_t size)
{
    return CRYPTO_memcmp(a, b, size) == 0;
}

void Wipe(void *buffer, std::size_t size)
{
    OPENSSL_cleanse(buffer, size);
}

} // namespace crypto
