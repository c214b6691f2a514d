/*
 * Backs the primitives of Crypto.h with CNG. HMAC and PBKDF2 share one algorithm handle that the
 * first of them to run opens for the process, while random bytes come from the system's preferred
 * generator without a handle. Sizes arrive as size_t but CNG takes ULONG, so each one is checked
 * before it is narrowed.
 */
#include "Crypto.h"

#include <climits>
#include <windows.h>

#include <bcrypt.h>

namespace crypto
{

namespace
{

bool Succeeded(NTSTATUS status)
{
    // Success and informational codes are zero or positive; warnings and errors have the top bit
    // set and so read as negative.
    return status >= 0;
}

bool FitsUlong(std::size_t size)
{
    // Where size_t has 64 bits, a size of 2^32 + 5 would otherwise be cast to 5 and only five
    // bytes would be processed.
    return size <= static_cast<std::size_t>(ULONG_MAX);
}

// The HMAC-SHA-256 provider, opened once for the process; CNG's algorithm
// handles may be shared by threads.
BCRYPT_ALG_HANDLE HmacProvider()
{
    struct Provider {
        BCRYPT_ALG_HANDLE handle = nullptr;
        Provider()
        {
            if (!Succeeded(BCryptOpenAlgorithmProvider(&handle, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                       BCRYPT_ALG_HANDLE_HMAC_FLAG)))
                handle = nullptr;
        }
        ~Provider()
        {
            if (handle)
                BCryptCloseAlgorithmProvider(handle, 0);
        }
    };
    // Initialised once even when threads race on the first call. A failed open leaves a null
    // handle that stays for the life of the process, so later calls fail too.
    static const Provider provider;
    return provider.handle;
}

// CNG takes its inputs through non-const pointers without writing to them.
PUCHAR Input(const void *bytes)
{
    return static_cast<PUCHAR>(const_cast<void *>(bytes));
}

} // namespace

bool HmacSha256(const unsigned char *key, std::size_t keySize, const unsigned char *data,
                std::size_t size, unsigned char *mac)
{
    BCRYPT_ALG_HANDLE provider = HmacProvider();
    if (!provider || !FitsUlong(keySize) || !FitsUlong(size))
        return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    // With no object buffer given, CNG allocates the hash state itself, and BCryptDestroyHash has
    // to free it whether or not the hashing worked.
    if (!Succeeded(BCryptCreateHash(provider, &hash, nullptr, 0, Input(key),
                                    static_cast<ULONG>(keySize), 0)))
        return false;
    const bool done = Succeeded(BCryptHashData(hash, Input(data), static_cast<ULONG>(size), 0)) &&
                      Succeeded(BCryptFinishHash(hash, mac, static_cast<ULONG>(kSha256Size), 0));
    BCryptDestroyHash(hash);
    return done;
}

bool Pbkdf2HmacSha256(std::string_view password, const unsigned char *salt, std::size_t saltSize,
                      unsigned iterations, unsigned char *out, std::size_t outSize)
{
    BCRYPT_ALG_HANDLE provider = HmacProvider();
    if (!provider || iterations == 0 || !FitsUlong(password.size()) || !FitsUlong(saltSize) ||
        !FitsUlong(outSize))
        return false;
    // CNG uses the provider passed here as the pseudo-random function, which is why it must be the
    // one opened with the HMAC flag.
    return Succeeded(BCryptDeriveKeyPBKDF2(
        provider, Input(password.data()), static_cast<ULONG>(password.size()), Input(salt),
        static_cast<ULONG>(saltSize), iterations, out, static_cast<ULONG>(outSize), 0));
}

bool RandomBytes(unsigned char *out, std::size_t size)
{
    return FitsUlong(size) && Succeeded(BCryptGenRandom(nullptr, out, static_cast<ULONG>(size),
                                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool ConstantTimeEqual(const void *a, const void *b, std::size_t size)
{
    const auto *left = static_cast<const volatile unsigned char *>(a);
    const auto *right = static_cast<const volatile unsigned char *>(b);
    unsigned char difference = 0;
    // Differences are gathered with OR and the loop has no early exit: 0x41 against 0x43 leaves
    // 0x02 set until the end. The volatile reads keep the compiler from shortening it.
    for (std::size_t i = 0; i < size; ++i)
        difference |= static_cast<unsigned char>(left[i] ^ right[i]);
    return difference == 0;
}

void Wipe(void *buffer, std::size_t size)
{
    SecureZeroMemory(buffer, size);
}

} // namespace crypto
