#pragma once

#include "CredentialStore.h"

#include <QHash>

namespace platform
{

// A store in memory: the run-only store of KeepSecretsInMemoryForThisRun, and a fake for tests
// (install it with SetCredentialStore). Always reachable.
class MemoryCredentialStore : public CredentialStore
{
public:
    bool reachable() override;
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;

private:
    QHash<QString, QString> secrets_;
};

} // namespace platform
