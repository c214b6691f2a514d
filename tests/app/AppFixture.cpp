/*
 * Points the module file name and the current folder at two temporary folders before each test,
 * then releases the skin and the singletons. A test that needs settings or the skin calls
 * WriteConfig or PutSkinInWorkFolder before the code that loads them.
 */
#include "AppFixture.h"

#include "AppPlatform.h"
#include "CAppConfig.h"
#include "CSearchChannels.h"
#include "SkinKit.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

void AppFixture::SetUp()
{
    ASSERT_TRUE(programFolder.isValid() && workFolder.isValid());
    AppPlatform::OverrideModuleFileName(QDir(programFolder.path()).filePath(u"portico"_s));
    savedFolder = QDir::currentPath();
    QDir::setCurrent(workFolder.path());
}

void AppFixture::TearDown()
{
    platform::skin::SetMessageBoxHook({});
    dsExitSkin();
    CAppConfig::ReleaseInstance();
    CSearchChannels::ReleaseInstance();
    AppPlatform::OverrideModuleFileName(QString());
    // Leaves the work folder before QTemporaryDir deletes it along with the fixture.
    QDir::setCurrent(savedFolder);
}

QString AppFixture::ConfigFile() const
{
    return QDir(programFolder.path()).filePath(u"conf/config.ini"_s);
}

void AppFixture::WriteConfig(const QByteArray &text)
{
    ASSERT_TRUE(QDir(programFolder.path()).mkpath(u"conf"_s));
    QFile file(ConfigFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void AppFixture::PutSkinInWorkFolder()
{
    // QFile::copy does not overwrite, so a second call in one test fails.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(GANTRY_DB_PATH),
                            QDir(workFolder.path()).filePath(u"gantry.db"_s)));
}
