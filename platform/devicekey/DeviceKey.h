// The key that signs the commands and answers of one device: PBKDF2-HMAC-
// SHA-256 of the password under the salt the device sends in its replies, so
// that a sniffed command costs a listener a slow derivation per guess. One
// derivation takes about 50 ms (the iteration count is measured in
// docs/searchlib-protocol.md), so the libraries keep each derived key in a
// cache, per salt and password, and derive once per device.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>

namespace devicekey
{

inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr unsigned kIterations = 200000;

using Key = std::array<unsigned char, kKeySize>;

// PBKDF2-HMAC-SHA-256 of `password` under `saltSize` bytes of `salt`, with
// `iterations` rounds, into `outSize` bytes of out. False when the system's
// cryptographic provider fails.
bool Pbkdf2Sha256(std::string_view password, const unsigned char *salt, std::size_t saltSize,
                  unsigned iterations, unsigned char *out, std::size_t outSize);

// The device key: Pbkdf2Sha256 under the kSaltSize bytes of `salt`, with
// kIterations rounds, into *key.
bool Derive(std::string_view password, const unsigned char *salt, Key *key);

// Derived keys by salt and password. Thread-safe. The password itself is not
// kept: an entry is found by an HMAC-SHA-256 of the password keyed with the salt.
class KeyCache
{
public:
    using DeriveFunction = bool (*)(std::string_view password, const unsigned char *salt, Key *key);
    static constexpr std::size_t kCapacity = 64;

    explicit KeyCache(DeriveFunction derive = &Derive) : derive(derive) {}
    ~KeyCache();
    KeyCache(const KeyCache &) = delete;
    KeyCache &operator=(const KeyCache &) = delete;

    // The key for this salt and password into *key: from the cache, or derived
    // and kept (the oldest entry makes room). False when the derivation fails.
    bool Get(std::string_view password, const unsigned char *salt, Key *key);
    // How many derivations this cache has run.
    std::size_t Derivations() const;

private:
    using Tag = std::array<unsigned char, kKeySize>;
    struct Entry {
        Tag tag;
        Key key;
    };

    DeriveFunction derive;
    mutable std::mutex lock; // guards everything below
    std::deque<Entry> entries;
    std::size_t derivations = 0;
};

// The process's cache, shared by every endpoint and change.
KeyCache &ProcessKeyCache();

} // namespace devicekey
