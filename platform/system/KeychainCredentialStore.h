#pragma once

#include "CredentialStore.h"

namespace platform
{

// The system's credential store through QtKeychain (the Secret Service on Linux, the Credential
// Manager on Windows), under the service name "Portico". Never falls back to a plain-text file.
class KeychainCredentialStore : public CredentialStore
{
public:
    // Asks the store for an entry: reachable when it answers, with the entry or without it.
    bool reachable() override;
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;
};

} // namespace platform
