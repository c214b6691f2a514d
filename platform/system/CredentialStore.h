#pragma once

#include <QString>
#include <memory>
#include <optional>

// The secrets of the program's settings, the pre-filled passwords of the settings dialogs, kept
// in the system's credential store (never in config.ini). Each family names its own entries in
// a header of its folder. Called on the window thread, which runs a Qt event loop while the
// store answers.
namespace platform
{

// Where secrets live: the system's store in the program, a fake one in tests, or memory for
// the rest of the run when the user chose so because the system's store cannot be reached.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    // False when the store itself cannot be reached (no Secret Service running, no credential
    // manager), as opposed to an entry that is absent.
    virtual bool reachable() = 0;
    // nullopt when there is no such entry or the store cannot be reached.
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &secret) = 0;
    // True when the entry is gone afterwards, including when there was none.
    virtual bool remove(const QString &key) = 0;
};

// The store in use: the run's memory once KeepSecretsInMemoryForThisRun was called, otherwise
// the system's credential store unless a test set another.
CredentialStore &CurrentCredentialStore();
// Test hook: replaces the store; null restores the system's. Forgets the run's memory store.
void SetCredentialStore(std::shared_ptr<CredentialStore> store);

// From now on keeps the secrets in memory until the program ends, starting empty; never in a
// file. Chosen by the user when the system's store cannot be reached. Calling it again keeps
// the memory store already in use.
void KeepSecretsInMemoryForThisRun();
// True once KeepSecretsInMemoryForThisRun was called (and no test replaced the store since).
bool SecretsKeptInMemoryForThisRun();

// The secret, or empty text when it is absent or the store cannot be reached.
QString ReadSecret(const QString &key);
// Stores the secret; empty text removes the entry. False when the store refused.
bool WriteSecret(const QString &key, const QString &secret);

} // namespace platform
