#include "DeviceKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace devicekey
{

namespace
{

// SHA-256 over salt and password: what an entry is found by.
bool TagOf(std::string_view password, const unsigned char *salt,
           std::array<unsigned char, kKeySize> *tag)
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    if (!context)
        return false;
    unsigned int length = 0;
    const bool done = EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                      EVP_DigestUpdate(context, salt, kSaltSize) == 1 &&
                      EVP_DigestUpdate(context, password.data(), password.size()) == 1 &&
                      EVP_DigestFinal_ex(context, tag->data(), &length) == 1 && length == kKeySize;
    EVP_MD_CTX_free(context);
    return done;
}

} // namespace

bool Pbkdf2Sha256(std::string_view password, const unsigned char *salt, std::size_t saltSize,
                  unsigned iterations, unsigned char *out, std::size_t outSize)
{
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(saltSize), static_cast<int>(iterations), EVP_sha256(),
                             static_cast<int>(outSize), out) == 1;
}

bool Derive(std::string_view password, const unsigned char *salt, Key *key)
{
    return Pbkdf2Sha256(password, salt, kSaltSize, kIterations, key->data(), key->size());
}

KeyCache::~KeyCache()
{
    for (Entry &entry : entries)
        Wipe(&entry, sizeof entry);
}

bool KeyCache::Get(std::string_view password, const unsigned char *salt, Key *key)
{
    Tag tag;
    if (!TagOf(password, salt, &tag))
        return false;
    std::lock_guard guard(lock);
    for (const Entry &entry : entries) {
        if (CRYPTO_memcmp(entry.tag.data(), tag.data(), tag.size()) == 0) {
            *key = entry.key;
            return true;
        }
    }
    ++derivations;
    if (!derive(password, salt, key))
        return false;
    if (entries.size() == kCapacity) {
        Wipe(&entries.front(), sizeof(Entry));
        entries.pop_front();
    }
    entries.push_back({tag, *key});
    return true;
}

std::size_t KeyCache::Derivations() const
{
    std::lock_guard guard(lock);
    return derivations;
}

KeyCache &ProcessKeyCache()
{
    static KeyCache cache;
    return cache;
}

void Wipe(void *buffer, std::size_t size)
{
    OPENSSL_cleanse(buffer, size);
}

} // namespace devicekey
