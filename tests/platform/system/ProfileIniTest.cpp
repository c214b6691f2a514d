#include "ProfileIni.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace
{

constexpr int kBufferChars = 260;

QByteArray Utf16Le(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

class ProfileIni : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("config.ini")) const
    {
        return dir.filePath(name);
    }

    void writeFile(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString read(const QString &section, const QString &key, int bufferChars = kBufferChars) const
    {
        return platform::GetPrivateProfileStringW(section, key, QStringLiteral("<default>"),
                                                  bufferChars, path());
    }

    QTemporaryDir dir;
};

const QByteArray kSample = "orphan=1\r\n"
                           "; settings of the program\r\n"
                           "[System]\r\n"
                           "refreshtime = 5 \r\n"
                           "Name=\"quoted value\"\r\n"
                           "single='x'\r\n"
                           "half=\"open\r\n"
                           "empty=\r\n"
                           "dup=first\r\n"
                           "dup=second\r\n"
                           "noequals\r\n"
                           "  [ UI ]  \r\n"
                           "  ui_color1\t=\t-1\r\n"
                           "[system]\r\n"
                           "late=1\r\n";

struct ReadCase {
    const char *section;
    const char *key;
    const char *expected;
};

const ReadCase kReadCases[] = {
    {"System", "refreshtime", "5"},     {"SYSTEM", "REFRESHTIME", "5"},
    {"System", "name", "quoted value"}, {"System", "single", "x"},
    {"System", "half", "\"open"},       {"System", "empty", ""},
    {"System", "dup", "first"},         {"UI", "ui_color1", "-1"},
    {"System", "late", "<default>"}, // only the first [System] is read
    {"System", "orphan", "<default>"},  {"System", "noequals", "<default>"},
    {"System", "missing", "<default>"}, {"Missing", "refreshtime", "<default>"},
};

TEST_F(ProfileIni, ReadsWithWindowsSemantics)
{
    writeFile(kSample);
    for (const ReadCase &c : kReadCases) {
        EXPECT_EQ(read(QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
}

TEST_F(ProfileIni, MissingFileGivesTheDefaultWithoutTrailingBlanks)
{
    EXPECT_EQ(platform::GetPrivateProfileStringW(QStringLiteral("System"), QStringLiteral("k"),
                                                 QStringLiteral("3  "), kBufferChars, path()),
              QStringLiteral("3"));
}

TEST_F(ProfileIni, BufferBoundsValueAndDefault)
{
    writeFile("[S]\nk=abcdef\npair=a\xF0\x9F\x98\x80"
              "b\n");
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("k"), 4), QStringLiteral("abc"));
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("k"), 1), QString());
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("k"), 0), QString());
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("none"), 4), QStringLiteral("<de"));
    // Cutting inside the emoji's surrogate pair drops the whole character.
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("pair"), 3), QStringLiteral("a"));
}

TEST_F(ProfileIni, ReadsEveryEncoding)
{
    const QString text = QStringLiteral("[System]\r\nname=摄像头\r\n");
    const QByteArray encodings[] = {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), Utf16Le(text)};
    for (const QByteArray &bytes : encodings) {
        writeFile(bytes);
        EXPECT_EQ(read(QStringLiteral("System"), QStringLiteral("name")), u"摄像头"_qs)
            << bytes.toHex().toStdString();
    }
}

struct WriteCase {
    const char *what;
    QByteArray before;
    const char *section;
    const char *key;
    const char *value;
    QByteArray after;
};

const WriteCase kWriteCases[] = {
    {"replaces the value in place",
     "; c\r\n[System]\r\nrefreshtime = 5\r\nother=1\r\n[UI]\r\nui_iscolor=1\r\n", "System",
     "refreshtime", "7",
     "; c\r\n[System]\r\nrefreshtime = 7\r\nother=1\r\n[UI]\r\nui_iscolor=1\r\n"},
    {"keeps the file's spelling of names", "[SYSTEM]\nRefreshTime=3\n", "system", "refreshtime",
     "9", "[SYSTEM]\nRefreshTime=9\n"},
    {"replaces a quoted value", "[S]\nk=\"a b\"\n", "S", "k", "new", "[S]\nk=new\n"},
    {"changes only the first duplicate", "[S]\nk=1\nk=2\n", "S", "k", "9", "[S]\nk=9\nk=2\n"},
    {"keeps mixed line ends", "[S]\r\nk=1\nj=2\r\n", "S", "j", "5", "[S]\r\nk=1\nj=5\r\n"},
    {"adds the key at the end of its section", "[System]\r\na=1\r\n\r\n[UI]\r\nb=2\r\n", "System",
     "refreshtime", "4", "[System]\r\na=1\r\nrefreshtime=4\r\n\r\n[UI]\r\nb=2\r\n"},
    {"ends an unterminated last line first", "[System]\na=1", "System", "refreshtime", "4",
     "[System]\na=1\nrefreshtime=4\n"},
    {"adds a missing section", "[UI]\r\nb=2\r\n", "System", "refreshtime", "4",
     "[UI]\r\nb=2\r\n\r\n[System]\r\nrefreshtime=4\r\n"},
    {"fills an empty file", "", "System", "refreshtime", "4", "[System]\nrefreshtime=4\n"},
    {"keeps a UTF-8 byte order mark", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "名",
     "\xEF\xBB\xBF[S]\nk=\xE5\x90\x8D\n"},
};

TEST_F(ProfileIni, WriteChangesOnlyTheKeyLine)
{
    for (const WriteCase &c : kWriteCases) {
        writeFile(c.before);
        EXPECT_TRUE(platform::WritePrivateProfileStringW(QString::fromUtf8(c.section),
                                                         QString::fromUtf8(c.key),
                                                         QString::fromUtf8(c.value), path()))
            << c.what;
        EXPECT_EQ(readFile(), c.after) << c.what;
    }
}

TEST_F(ProfileIni, WriteKeepsUtf16Files)
{
    writeFile(Utf16Le(QStringLiteral("[System]\r\nrefreshtime=3\r\n[UI]\r\nui_isshade=0\r\n")));
    ASSERT_TRUE(platform::WritePrivateProfileStringW(QStringLiteral("System"),
                                                     QStringLiteral("name"), u"大华"_qs, path()));
    EXPECT_EQ(readFile(), Utf16Le(u"[System]\r\nrefreshtime=3\r\nname=大华\r\n[UI]\r\n"
                                  "ui_isshade=0\r\n"_qs));
}

TEST_F(ProfileIni, WriteCreatesTheConfFolder)
{
    const QString file = dir.filePath(QStringLiteral("conf/config.ini"));
    ASSERT_TRUE(platform::WritePrivateProfileStringW(
        QStringLiteral("System"), QStringLiteral("refreshtime"), QStringLiteral("6"), file));
    EXPECT_EQ(platform::GetPrivateProfileStringW(QStringLiteral("System"),
                                                 QStringLiteral("refreshtime"), QString(),
                                                 kBufferChars, file),
              QStringLiteral("6"));
}

TEST_F(ProfileIni, WriteRefusesTextThatWouldAddLines)
{
    const QByteArray before = "[System]\nrefreshtime=3\n";
    writeFile(before);
    const char *const refused[][3] = {
        {"System", "refreshtime", "4\n[UI]\nui_iscolor=0"},
        {"System", "refreshtime", "4\r"},
        {"System", "refresh=time", "4"},
        {"System", "", "4"},
        {"Sys]tem", "refreshtime", "4"},
        {"System\n", "refreshtime", "4"},
    };
    for (const auto &c : refused) {
        EXPECT_FALSE(platform::WritePrivateProfileStringW(
            QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]), path()))
            << c[0] << "/" << c[1] << "=" << c[2];
    }
    EXPECT_EQ(readFile(), before);
}

TEST_F(ProfileIni, WriteFailsWhenTheFolderCannotBeMade)
{
    writeFile("not a folder");
    const QString file = path() + QStringLiteral("/conf/config.ini");
    EXPECT_FALSE(platform::WritePrivateProfileStringW(
        QStringLiteral("System"), QStringLiteral("refreshtime"), QStringLiteral("4"), file));
}

using ProfileIniDeathTest = ProfileIni;

TEST_F(ProfileIniDeathTest, CrashBeforeTheRenameLeavesTheOldFile)
{
    const QByteArray before = "; keep me\r\n[System]\r\nrefreshtime=3\r\n";
    writeFile(before);
    EXPECT_EXIT(
        {
            platform::SetProfileWriteHook([] { std::_Exit(3); });
            platform::WritePrivateProfileStringW(QStringLiteral("System"),
                                                 QStringLiteral("refreshtime"), QStringLiteral("9"),
                                                 path());
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(readFile(), before);
}

} // namespace
