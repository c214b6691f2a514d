/*
 * Checks how the program gets a private runtime folder when the environment names none. The tests
 * call EnsureRuntimeFolder() after the fixture has rearranged two environment variables, then read
 * XDG_RUNTIME_DIR back. Qt's own lookup serves as a second judge, with its warnings collected
 * through a message handler.
 */
#include "RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// At namespace scope because Qt takes a plain function as message handler, which can carry no
// state of its own.
QStringList warnings;

void RecordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

// Runs each test without XDG_RUNTIME_DIR and with its own temporary folder, and puts both
// back afterwards.
class RuntimeFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        savedTemp = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        expected = temp.path() + u"/portico-runtime-"_s + QString::number(::geteuid());
    }
    void TearDown() override
    {
        Restore("XDG_RUNTIME_DIR", savedRuntime);
        Restore("TMPDIR", savedTemp);
    }
    static void Restore(const char *name, const QByteArray &value)
    {
        // qgetenv() gives a null array for an unset variable and an empty one for a variable set
        // to nothing; the difference decides between removing and setting it.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir temp;
    QByteArray savedRuntime;
    QByteArray savedTemp;
    QString expected;
};

TEST_F(RuntimeFolderTest, AnUnsetRuntimeFolderBecomesAPrivateOneAndQtStaysQuiet)
{
    EnsureRuntimeFolder();
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(expected));
    struct stat info {
    };
    ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &info), 0);
    // The mask 07777 keeps the set-id and sticky bits in the comparison, so exactly rwx for the
    // owner passes.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&RecordWarning);
    const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(previous);
    EXPECT_EQ(location, expected);
    EXPECT_EQ(warnings, QStringList());
    // A second start takes the same folder.
    qunsetenv("XDG_RUNTIME_DIR");
    EnsureRuntimeFolder();
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(expected));
}

TEST_F(RuntimeFolderTest, AFolderOpenToOthersOrASetOneIsLeftAlone)
{
    ASSERT_EQ(::mkdir(QFile::encodeName(expected).constData(), 0755), 0);
    // mkdir() cuts its mode by the umask: under 077 the folder would become 0700 and no longer be
    // open to others.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0755), 0);
    EnsureRuntimeFolder();
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));

    qputenv("XDG_RUNTIME_DIR", "/run/user/elsewhere");
    EnsureRuntimeFolder();
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QByteArray("/run/user/elsewhere"));
}

} // namespace
