/*
 * Picks the credential store in use and builds the secret functions on it. Two function-local
 * statics hold the choice: the run's memory store comes first, then a store set by
 * SetCredentialStore, and the keychain store is constructed only once neither is there.
 */
#include "CredentialStore.h"

#include "KeychainCredentialStore.h"
#include "MemoryCredentialStore.h"

namespace platform
{
namespace
{

std::shared_ptr<CredentialStore> &StoreOverride()
{
    static std::shared_ptr<CredentialStore> store;
    return store;
}

std::unique_ptr<MemoryCredentialStore> &RunMemory()
{
    static std::unique_ptr<MemoryCredentialStore> store;
    return store;
}

} // namespace

// Do not keep the reference across SetCredentialStore, which destroys the memory store and drops
// its hold on the previous override.
CredentialStore &CurrentCredentialStore()
{
    if (RunMemory())
        return *RunMemory();
    if (StoreOverride())
        return *StoreOverride();
    static KeychainCredentialStore system;
    return system;
}

void SetCredentialStore(std::shared_ptr<CredentialStore> store)
{
    RunMemory().reset();
    StoreOverride() = std::move(store);
}

void KeepSecretsInMemoryForThisRun()
{
    if (!RunMemory())
        RunMemory() = std::make_unique<MemoryCredentialStore>();
}

bool SecretsKeptInMemoryForThisRun()
{
    return RunMemory() != nullptr;
}

QString ReadSecret(const QString &key)
{
    return CurrentCredentialStore().read(key).value_or(QString());
}

bool WriteSecret(const QString &key, const QString &secret)
{
    if (secret.isEmpty())
        return CurrentCredentialStore().remove(key);
    return CurrentCredentialStore().write(key, secret);
}

} // namespace platform
