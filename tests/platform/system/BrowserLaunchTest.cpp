/*
 * Checks which addresses ShellOpenUrl hands to a browser and in what form. The fixture installs a
 * hook that records each launch as "program|url", so its tests can count launches without starting
 * anything. The last test runs without the hook and goes as far as trying to start a program. Hook
 * and browser setting outlive a test, so both are put back afterwards.
 */
#include "BrowserLaunch.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace
{

class BrowserLaunch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetBrowserLaunchHook([this](const QString &program, const QString &url) {
            launches << program + u'|' + url;
        });
    }
    // The hook captures the fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override
    {
        platform::SetBrowserLaunchHook(nullptr);
        platform::SetBrowserProgram(QString());
    }

    QStringList launches;
};

TEST_F(BrowserLaunch, OpensDeviceAddressesAsOneArgument)
{
    const char *const accepted[] = {
        "http://192.168.1.20:80",       "http://192.168.1.20:80/", "http://0.0.0.0:1",
        "http://255.255.255.255:65535", "http://10.77.1.2:08080",
    };
    for (const char *url : accepted)
        EXPECT_TRUE(platform::ShellOpenUrl(QString::fromUtf8(url))) << url;
    // Equal counts show one launch per accepted address.
    ASSERT_EQ(launches.size(), qsizetype(std::size(accepted)));
    // Nothing stands before the bar because no browser is configured.
    EXPECT_EQ(launches.front(), QStringLiteral("|http://192.168.1.20:80"));

    // The outer spaces are trimmed and the inner one is kept: the setting is one program path, not
    // a command line to split.
    platform::SetBrowserProgram(QStringLiteral(" /usr/bin/my browser "));
    EXPECT_TRUE(platform::ShellOpenUrl(QStringLiteral("http://10.0.0.1:8080/")));
    EXPECT_EQ(launches.back(), QStringLiteral("/usr/bin/my browser|http://10.0.0.1:8080/"));
}

TEST_F(BrowserLaunch, RefusesAnythingButAnHttpIpv4AddressAndPort)
{
    const char16_t *const refused[] = {
        u"http://192.168.1.20:80 --x",  u"http://192.168.1.20:80/--x",
        u"http://192.168.1.20 :80",     u"http://192.168.1.20\":80",
        u"http://192.168.1.20':80",     u"http://192.168.1.20:eighty",
        u"http://192.168.1.20:",        u"http://192.168.1.20",
        u"http://192.168.1.20:0",       u"http://192.168.1.20:65536",
        u"http://192.168.1.20:123456",  u"http://192.168.1.20:-80",
        u"http://192.168.1.20:+80",     u"http://192.168.1.256:80",
        u"http://192.168.1:80",         u"http://192.168.1.2.3:80",
        u"http://192.168.01.2:80",      u"http://0x7f.0.0.1:80",
        u"http://camera.local:80",      u"https://192.168.1.20:443",
        u"HTTP://192.168.1.20:80",      u"file:///etc/passwd",
        u" http://192.168.1.20:80",     u"http://192.168.1.20:80//",
        u"http://192.168.1.20:80\n",    u"http://192.168.1.20:80?x",
        u"http://user@192.168.1.20:80", u"http://192.168.1.20:８０",
        u"http://１.2.3.4:80",          u"",
    };
    for (const char16_t *url : refused) {
        const QString text = QString::fromUtf16(url);
        EXPECT_FALSE(platform::ShellOpenUrl(text)) << text.toStdString();
    }
    // Kept out of the table because a plain char16_t pointer would end at the NUL and test a valid
    // address. QStringLiteral keeps the full length.
    EXPECT_FALSE(platform::ShellOpenUrl(QStringLiteral("http://1.2.3.4:80\0x")));
    // A refusal must come before the launch, not merely be reported after it.
    EXPECT_TRUE(launches.isEmpty()) << launches.join(u',').toStdString();
}

// Without the hook: the configured browser is a program that does not exist, so nothing starts
// and the caller learns it.
TEST(BrowserLaunchReal, AConfiguredBrowserThatCannotStartIsReported)
{
    platform::SetBrowserProgram(QStringLiteral("/nonexistent/portico-test-browser"));
    EXPECT_FALSE(platform::ShellOpenUrl(QStringLiteral("http://10.77.1.2:80")));
    platform::SetBrowserProgram(QString());
}

} // namespace
