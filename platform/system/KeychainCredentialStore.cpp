#include "KeychainCredentialStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace platform
{
namespace
{

const QString kService = QStringLiteral("Portico");
// The entry whose reading tells whether the store answers; it need not exist.
const QString kProbeKey = QStringLiteral("reachable");

// Runs a keychain job to its end in a local event loop; the store answers asynchronously.
void RunToEnd(QKeychain::Job &job, const QString &key)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    QEventLoop loop;
    // Queued, so that a job which fails inside start() still ends the loop.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    job.start();
    loop.exec();
}

} // namespace

bool KeychainCredentialStore::reachable()
{
    QKeychain::ReadPasswordJob job(kService);
    RunToEnd(job, kProbeKey);
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

std::optional<QString> KeychainCredentialStore::read(const QString &key)
{
    QKeychain::ReadPasswordJob job(kService);
    RunToEnd(job, key);
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainCredentialStore::write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(secret);
    RunToEnd(job, key);
    return job.error() == QKeychain::NoError;
}

bool KeychainCredentialStore::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(kService);
    RunToEnd(job, key);
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

} // namespace platform
