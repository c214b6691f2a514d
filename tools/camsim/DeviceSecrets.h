// The secrets of the simulated dedicated and DH devices: nonces and salts
// from the operating system's random source (never from --seed, so that no
// restart repeats them), and the device key that signs commands and answers:
// PBKDF2-HMAC-SHA-256 of the password under the device's salt, with the
// iteration count of both protocols.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace secrets
{

inline constexpr std::size_t kNonceSize = 16;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kKeySize = 32;
inline constexpr int kKeyIterations = 200000;

using Nonce = std::array<unsigned char, kNonceSize>;
using Salt = std::array<unsigned char, kSaltSize>;
using DeviceKey = std::array<unsigned char, kKeySize>;

// Fresh bytes from the system's random source. camsim ends at once when that
// source fails, rather than hand out guessable nonces.
Nonce RandomNonce();
Salt RandomSalt();

DeviceKey DeriveKey(const std::string &password, const Salt &salt);

} // namespace secrets
