#include "CredentialStore.h"
#include "DhCredentials.h"
#include "FuhoCredentials.h"
#include "HxwsCredentials.h"
#include "KeychainCredentialStore.h"
#include "MemoryCredentialStore.h"

#include <gtest/gtest.h>

#include <QUuid>
#include <cstdlib>

namespace
{

class CredentialStoreFake : public ::testing::Test
{
protected:
    void SetUp() override { platform::SetCredentialStore(store); }
    void TearDown() override { platform::SetCredentialStore(nullptr); }

    std::shared_ptr<platform::MemoryCredentialStore> store =
        std::make_shared<platform::MemoryCredentialStore>();
};

TEST_F(CredentialStoreFake, AbsentPasswordsAreEmptyAndWrittenOnesComeBack)
{
    EXPECT_EQ(platform::DefaultDevicePassword(), QString());
    EXPECT_EQ(platform::DefaultHxwsPassword(), QString());
    const QString deviceKey = QString::fromUtf16(platform::kDefaultDevicePasswordKey);
    ASSERT_TRUE(platform::WriteSecret(deviceKey, u"pa55-密码"_qs));
    EXPECT_EQ(platform::DefaultDevicePassword(), u"pa55-密码"_qs);
    EXPECT_EQ(platform::DefaultHxwsPassword(), QString());
    ASSERT_TRUE(platform::WriteSecret(deviceKey, QString()));
    EXPECT_FALSE(store->read(deviceKey).has_value()); // empty text removes the entry
}

// A system store that cannot be reached: it answers nothing and refuses every change.
class UnreachableStore : public platform::CredentialStore
{
public:
    bool reachable() override { return false; }
    std::optional<QString> read(const QString &) override { return std::nullopt; }
    bool write(const QString &, const QString &) override { return false; }
    bool remove(const QString &) override { return false; }
};

TEST(CredentialStoreRunMemory, TakesOverFromAnUnreachableStoreUntilTheStoreIsReplaced)
{
    platform::SetCredentialStore(std::make_shared<UnreachableStore>());
    const QString dhKey = QString::fromUtf16(platform::kDhDevicePasswordKey);
    EXPECT_FALSE(platform::CurrentCredentialStore().reachable());
    EXPECT_FALSE(platform::WriteSecret(dhKey, u"camsim"_qs));
    EXPECT_FALSE(platform::SecretsKeptInMemoryForThisRun());

    platform::KeepSecretsInMemoryForThisRun();
    EXPECT_TRUE(platform::SecretsKeptInMemoryForThisRun());
    EXPECT_TRUE(platform::CurrentCredentialStore().reachable());
    ASSERT_TRUE(platform::WriteSecret(dhKey, u"camsim"_qs));
    platform::KeepSecretsInMemoryForThisRun(); // a second call keeps what is stored
    EXPECT_EQ(platform::ReadSecret(dhKey), u"camsim"_qs);

    platform::SetCredentialStore(nullptr);
    EXPECT_FALSE(platform::SecretsKeptInMemoryForThisRun());
}

// Run with a session bus address where nothing listens (see CMakeLists.txt): the store says it
// cannot be reached, and refuses to store, instead of falling back to a file.
TEST(CredentialStoreKeychainAbsent, IsUnreachableAndRefusesToStore)
{
    if (!qEnvironmentVariableIsSet("PORTICO_NO_SECRET_SERVICE"))
        GTEST_SKIP() << "needs a session bus address where nothing listens";
    platform::KeychainCredentialStore keychain;
    EXPECT_FALSE(keychain.reachable());
    EXPECT_FALSE(keychain.write(u"test-absent"_qs, u"secret"_qs));
    EXPECT_FALSE(keychain.read(u"test-absent"_qs).has_value());
}

// Runs against the system's store only inside a private Secret Service session (see
// with-secret-service.sh); elsewhere there may be no store, or the user's own.
TEST(CredentialStoreKeychain, RoundTripThroughTheSecretService)
{
    if (!qEnvironmentVariableIsSet("PORTICO_PRIVATE_SECRET_SERVICE"))
        GTEST_SKIP() << "needs the private Secret Service session of with-secret-service.sh";
    platform::KeychainCredentialStore keychain;
    EXPECT_TRUE(keychain.reachable());
    const QString key = u"test-"_qs + QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_FALSE(keychain.read(key).has_value());
    ASSERT_TRUE(keychain.write(key, u"s3cret 密码"_qs));
    EXPECT_EQ(keychain.read(key), std::optional<QString>(u"s3cret 密码"_qs));
    ASSERT_TRUE(keychain.write(key, u"second"_qs));
    EXPECT_EQ(keychain.read(key), std::optional<QString>(u"second"_qs));
    EXPECT_TRUE(keychain.remove(key));
    EXPECT_FALSE(keychain.read(key).has_value());
    EXPECT_TRUE(keychain.remove(key));
}

} // namespace
