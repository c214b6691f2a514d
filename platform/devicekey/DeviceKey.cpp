/*
 * Derives device keys and remembers them in a bounded cache. A lookup turns salt and password into
 * a tag, searches the entries for it and runs the slow derivation only on a miss, all of the
 * search and derivation under one lock.
 */
#include "DeviceKey.h"

#include "Crypto.h"

namespace devicekey
{

namespace
{

// HMAC-SHA-256 of the password keyed with the salt: what an entry is found by.
bool TagOf(std::string_view password, const unsigned char *salt,
           std::array<unsigned char, kKeySize> *tag)
{
    return crypto::HmacSha256(salt, kSaltSize,
                              reinterpret_cast<const unsigned char *>(password.data()),
                              password.size(), tag->data());
}

} // namespace

bool Pbkdf2Sha256(std::string_view password, const unsigned char *salt, std::size_t saltSize,
                  unsigned iterations, unsigned char *out, std::size_t outSize)
{
    return crypto::Pbkdf2HmacSha256(password, salt, saltSize, iterations, out, outSize);
}

bool Derive(std::string_view password, const unsigned char *salt, Key *key)
{
    return Pbkdf2Sha256(password, salt, kSaltSize, kIterations, key->data(), key->size());
}

KeyCache::~KeyCache()
{
    for (Entry &entry : entries)
        crypto::Wipe(&entry, sizeof entry);
}

bool KeyCache::Get(std::string_view password, const unsigned char *salt, Key *key)
{
    Tag tag;
    if (!TagOf(password, salt, &tag))
        return false;
    // Held through the derivation as well, so two threads that ask for the same new key derive it
    // once; lookups of cached keys wait meanwhile.
    std::lock_guard guard(lock);
    for (const Entry &entry : entries) {
        if (crypto::ConstantTimeEqual(entry.tag.data(), tag.data(), tag.size())) {
            *key = entry.key;
            return true;
        }
    }
    // Counted before the attempt, so a failed derivation is included.
    ++derivations;
    if (!derive(password, salt, key))
        return false;
    // A hit does not move its entry, so the front is the key derived earliest, not the one unused
    // longest: the 65th key pushes out the first. It is wiped before the deque releases it.
    if (entries.size() == kCapacity) {
        crypto::Wipe(&entries.front(), sizeof(Entry));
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

} // namespace devicekey
