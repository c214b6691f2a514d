#include "CredentialStore.h"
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

// Runs against the system's store only inside a private Secret Service session (see
// with-secret-service.sh); elsewhere there may be no store, or the user's own.
TEST(CredentialStoreKeychain, RoundTripThroughTheSecretService)
{
    if (!qEnvironmentVariableIsSet("PORTICO_PRIVATE_SECRET_SERVICE"))
        GTEST_SKIP() << "needs the private Secret Service session of with-secret-service.sh";
    platform::KeychainCredentialStore keychain;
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
