#include "CredentialStore.h"

#include "KeychainCredentialStore.h"

namespace platform
{
namespace
{

std::shared_ptr<CredentialStore> &StoreOverride()
{
    static std::shared_ptr<CredentialStore> store;
    return store;
}

} // namespace

CredentialStore &CurrentCredentialStore()
{
    if (StoreOverride())
        return *StoreOverride();
    static KeychainCredentialStore system;
    return system;
}

void SetCredentialStore(std::shared_ptr<CredentialStore> store)
{
    StoreOverride() = std::move(store);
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
