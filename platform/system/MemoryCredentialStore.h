#pragma once

#include "CredentialStore.h"

#include <QHash>

namespace platform
{

// An in-memory store for tests: install it with SetCredentialStore.
class MemoryCredentialStore : public CredentialStore
{
public:
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;

private:
    QHash<QString, QString> secrets_;
};

} // namespace platform
