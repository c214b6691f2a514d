/*
 * Keeps secrets in a hash for as long as the object lives. A missing key reads as nullopt,
 * distinct from a stored empty string, and removing an absent key still succeeds.
 */
#include "MemoryCredentialStore.h"

namespace platform
{

bool MemoryCredentialStore::reachable()
{
    return true;
}

std::optional<QString> MemoryCredentialStore::read(const QString &key)
{
    const auto found = secrets_.constFind(key);
    if (found == secrets_.constEnd())
        return std::nullopt;
    return *found;
}

bool MemoryCredentialStore::write(const QString &key, const QString &secret)
{
    secrets_.insert(key, secret);
    return true;
}

bool MemoryCredentialStore::remove(const QString &key)
{
    secrets_.remove(key);
    return true;
}

} // namespace platform
