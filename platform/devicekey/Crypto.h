// The few cryptographic primitives the device protocols need, from the
// system's own provider: CNG (bcrypt) on Windows, libcrypto elsewhere. Every
// function is thread-safe and returns false when the provider fails; no
// output is then to be used.
#pragma once

#include <cstddef>
#include <string_view>

namespace crypto
{

inline constexpr std::size_t kSha256Size = 32;

// HMAC-SHA-256 of `size` bytes of `data` under `keySize` bytes of `key`, into
// kSha256Size bytes of mac.
bool HmacSha256(const unsigned char *key, std::size_t keySize, const unsigned char *data,
                std::size_t size, unsigned char *mac);

// PBKDF2 with HMAC-SHA-256 of `password` under `saltSize` bytes of `salt`,
// with `iterations` rounds (at least 1), into `outSize` bytes of out.
bool Pbkdf2HmacSha256(std::string_view password, const unsigned char *salt, std::size_t saltSize,
                      unsigned iterations, unsigned char *out, std::size_t outSize);

// `size` bytes from the system's cryptographic random source.
bool RandomBytes(unsigned char *out, std::size_t size);

// Whether `size` bytes of a and b are equal, in a time that does not depend
// on where they differ.
bool ConstantTimeEqual(const void *a, const void *b, std::size_t size);

// Clears a buffer that held a secret in a way the compiler keeps.
void Wipe(void *buffer, std::size_t size);

} // namespace crypto
