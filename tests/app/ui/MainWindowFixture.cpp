/*
 * Prepares the process-wide state that a main window test needs and undoes it again. SetUp must
 * run before Start, because Start writes into the folder that SetUp has checked and loads the
 * settings after the module path was pointed there.
 */
#include "MainWindowFixture.h"

#include "AppPlatform.h"
#include "CAppConfig.h"
#include "CSearchChannels.h"
#include "SkinKit.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

void MainWindowFixture::SetUp()
{
    ASSERT_TRUE(programFolder.isValid());
    AppPlatform::OverrideModuleFileName(QDir(programFolder.path()).filePath(u"portico"_s));
    platform::skin::SetMessageBoxHook(
        [this](QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
            // Flags are written in hexadecimal, so 0x40 ends the entry as "|40".
            messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
            messageOwners.append(owner);
            return platform::skin::kResultOk;
        });
}

void MainWindowFixture::TearDown()
{
    platform::skin::SetMessageBoxHook({});
    dsExitSkin();
    CAppConfig::ReleaseInstance();
    CSearchChannels::ReleaseInstance();
    AppPlatform::OverrideModuleFileName(QString());
}

void MainWindowFixture::Start(const QByteArray &configText)
{
    ASSERT_TRUE(QDir(programFolder.path()).mkpath(u"conf"_s));
    QFile file(ConfigFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(configText);
    // Closing flushes the text to disk before Load reads it.
    file.close();
    // The skin package lies beside the test program.
    ASSERT_TRUE(CAppConfig::GetInstance()->Load());
}

QString MainWindowFixture::ConfigFile() const
{
    return QDir(programFolder.path()).filePath(u"conf/config.ini"_s);
}
