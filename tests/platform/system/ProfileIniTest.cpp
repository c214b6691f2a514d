/*
 * Checks the reading and writing of INI files through ProfileIni.h on real files, each test in a
 * temporary folder of its own. The fixture's helpers put raw bytes into config.ini, call the
 * platform functions on it and take the raw bytes back, so that line ends, encodings and untouched
 * lines are compared exactly. Tables of cases cover parsing, rewriting and cut UTF-16 input, and
 * each row writes the file anew before it is used. The remaining tests turn to the file system:
 * missing folders, nodes that are no regular file, the size limit, leftover temporaries, and a
 * process that ends in the middle of a write.
 */
#include "ProfileIni.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// Longer than every value the tests expect, so nothing is cut unless a test passes a size of its
// own.
constexpr int kBufferChars = 260;

// Writes the mark FF FE and then the low byte of each unit first, whatever the byte order of the
// host: '[' becomes 5B 00 and 名 (U+540D) becomes 0D 54.
QByteArray Utf16Le(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// GoogleTest builds a new fixture for each test, so no file outlives the test that made it.
class ProfileIni : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("config.ini")) const
    {
        return dir.filePath(name);
    }

    // Replaces the whole content; the bytes reach the disk when `file` closes at the end of the
    // scope. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
    void writeFile(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The text "<missing>" keeps a file that cannot be opened apart from one that is empty.
    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Passes "<default>" as the default, so a key that is not found differs from a key with an
    // empty value, which gives "".
    QString read(const QString &section, const QString &key, int bufferChars = kBufferChars) const
    {
        return platform::GetPrivateProfileStringW(section, key, QStringLiteral("<default>"),
                                                  bufferChars, path());
    }

    bool write(const QString &section, const QString &key, const QString &value) const
    {
        return platform::WritePrivateProfileStringW(section, key, value, path());
    }

    // Deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
};

// Holds one oddity per line: a key before any section, blanks and tabs around names and values,
// paired and unpaired quotes, a repeated key, a line without '=', and a second [system] that
// differs from the first only in case.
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

// An `expected` of "<default>" means that the key must not be found.
struct ReadCase {
    const char *section;
    const char *key;
    const char *expected;
};

// Names match in any case, blanks around a value go, and the first of two equal keys wins. Quotes
// are taken off only as a pair: "quoted value" loses both, while "open keeps its single one.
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
    // The literal is split before b because a hex escape takes in every hex digit after it, so
    // \x80b would be read as one escape.
    writeFile("[S]\nk=abcdef\npair=a\xF0\x9F\x98\x80"
              "b\n");
    // The size counts one place for a terminator, as in the Windows call: 4 leaves room for "abc",
    // 1 leaves room for nothing, and 0 must give an empty text too. For `pair`, 3 leaves two
    // UTF-16 units, which are 'a' and the first half of the emoji.
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("k"), 4), QStringLiteral("abc"));
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("k"), 1), QString());
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("k"), 0), QString());
    // The default is cut by the same rule as a value, so "<default>" becomes "<de".
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("none"), 4), QStringLiteral("<de"));
    // Cutting inside the emoji's surrogate pair drops the whole character.
    EXPECT_EQ(read(QStringLiteral("S"), QStringLiteral("pair"), 3), QStringLiteral("a"));
}

TEST_F(ProfileIni, ReadsEveryEncoding)
{
    const QString text = QStringLiteral("[System]\r\nname=摄像头\r\n");
    // The first entry carries no byte order mark and must still be taken as UTF-8; the other two
    // announce their encoding.
    const QByteArray encodings[] = {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), Utf16Le(text)};
    for (const QByteArray &bytes : encodings) {
        writeFile(bytes);
        EXPECT_EQ(read(QStringLiteral("System"), QStringLiteral("name")), u"摄像头"_qs)
            << bytes.toHex().toStdString();
    }
}

// `before` and `after` are the bytes of the whole file, so a change to any other line fails the
// row. `what` names the row in a failure.
struct WriteCase {
    const char *what;
    QByteArray before;
    const char *section;
    const char *key;
    const char *value;
    QByteArray after;
};

// Replacing keeps the blanks around '=', and added lines take the file's own line end, or LF in an
// empty file. A new key goes before the empty line that closes its section, and a new section is
// set off by an empty line unless the file was empty. In the row with leading blanks, keeping the
// line's own blank as well would give two blanks after '='.
const WriteCase kWriteCases[] = {
    {"replaces the value in place",
     "; c\r\n[System]\r\nrefreshtime = 5\r\nother=1\r\n[UI]\r\nui_iscolor=1\r\n", "System",
     "refreshtime", "7",
     "; c\r\n[System]\r\nrefreshtime = 7\r\nother=1\r\n[UI]\r\nui_iscolor=1\r\n"},
    {"keeps the file's spelling of names", "[SYSTEM]\nRefreshTime=3\n", "system", "refreshtime",
     "9", "[SYSTEM]\nRefreshTime=9\n"},
    {"replaces a quoted value", "[S]\nk=\"a b\"\n", "S", "k", "new", "[S]\nk=new\n"},
    {"a value's own leading blanks take the place of the line's", "[S]\nk= \"a\"\n", "S", "k",
     " \"a\"", "[S]\nk= \"a\"\n"},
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
    // The new line must be UTF-16 as well, placed after the section's last key, with the mark
    // still only at the front.
    EXPECT_EQ(readFile(), Utf16Le(u"[System]\r\nrefreshtime=3\r\nname=大华\r\n[UI]\r\n"
                                  "ui_isshade=0\r\n"_qs));
}

TEST_F(ProfileIni, WriteCreatesTheConfFolder)
{
    // The conf folder does not exist yet, so the write has to make it before it can put a file
    // there.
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
    // A line break in the value would start new lines, so the first row would bring in a [UI]
    // section. A '=' in the key gives refresh=time=4, which no longer tells where the key ends,
    // and a ']' would close the header early.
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
    // One comparison after the loop is enough, since a change made by any row would still be in
    // the file.
    EXPECT_EQ(readFile(), before);
}

TEST_F(ProfileIni, WriteFailsWhenTheFolderCannotBeMade)
{
    // config.ini is a regular file here, so no folder can be made beneath it, whatever rights the
    // user running the test has.
    writeFile("not a folder");
    const QString file = path() + QStringLiteral("/conf/config.ini");
    EXPECT_FALSE(platform::WritePrivateProfileStringW(
        QStringLiteral("System"), QStringLiteral("refreshtime"), QStringLiteral("4"), file));
}

// A UTF-16LE file cut inside its last code unit.
struct OddLengthCase {
    const char *what;
    QByteArray bytes;
    const char *expected; // [System] refreshtime
};

// 'A' adds a single byte, half of a UTF-16 unit. In the second row it directly follows the value,
// so padding it to a full unit would turn "7" into a longer text. In the third row only the mark
// is left, so the key is not found.
const OddLengthCase kOddLengthCases[] = {
    {"byte after the last line end", Utf16Le(u"[System]\r\nrefreshtime=7\r\n"_qs) + 'A', "7"},
    {"byte after the last value", Utf16Le(u"[System]\r\nrefreshtime=7"_qs) + 'A', "7"},
    {"byte after the mark only", QByteArray("\xFF\xFE", 2) + 'A', "<default>"},
};

TEST_F(ProfileIni, OddLengthUtf16ReadsWithoutTheDanglingByte)
{
    for (const OddLengthCase &c : kOddLengthCases) {
        writeFile(c.bytes);
        EXPECT_EQ(read(QStringLiteral("System"), QStringLiteral("refreshtime")),
                  QString::fromUtf8(c.expected))
            << c.what;
        // Adds a section at the end of the file, just where the dangling byte was.
        ASSERT_TRUE(write(QStringLiteral("UI"), QStringLiteral("ui_isshade"), QStringLiteral("1")))
            << c.what;
        EXPECT_EQ(read(QStringLiteral("UI"), QStringLiteral("ui_isshade")), QStringLiteral("1"))
            << c.what;
        const QByteArray after = readFile();
        EXPECT_EQ(after.size() % 2, 0) << c.what;
        // Everything but the dangling byte must survive. The first row has 53 bytes: the mark, 25
        // units and the extra byte. The rewritten file must begin with the first 52 and go on in
        // whole units.
        EXPECT_TRUE(after.startsWith(c.bytes.chopped(1))) << c.what;
    }
}

TEST_F(ProfileIni, OddLengthUtf16StaysTheSameSizeOverFiveWrites)
{
    const QString kept = u"; 摄像头\r\n[UI]\r\nui_isshade=0\r\n"_qs;
    writeFile(Utf16Le(kept) + 'A');
    // Stay at 9 or below: with one digit per value, each write after the first replaces a digit by
    // a digit and the size stays the same. The expected text below holds the last number, 5.
    constexpr int kWrites = 5;
    for (int n = 1; n <= kWrites; ++n) {
        ASSERT_TRUE(
            write(QStringLiteral("System"), QStringLiteral("refreshtime"), QString::number(n)));
        EXPECT_EQ(read(QStringLiteral("System"), QStringLiteral("refreshtime")),
                  QString::number(n));
        EXPECT_EQ(read(QStringLiteral("UI"), QStringLiteral("ui_isshade")), QStringLiteral("0"));
    }
    // The first write drops the odd byte and adds the section; the other four change only its
    // value. A stray byte kept or padded on each write would show here as growth.
    const QByteArray expected = Utf16Le(kept + u"\r\n[System]\r\nrefreshtime=5\r\n"_qs);
    // Comparing the sizes first reports growth as two numbers, ahead of the full dump of bytes.
    EXPECT_EQ(readFile().size(), expected.size());
    EXPECT_EQ(readFile(), expected);
}

// Makes `path` something other than a regular file; false when it cannot.
using MakeNode = bool (*)(const QString &path);

// Opening a FIFO for reading blocks until a writer appears, so code that simply opened this node
// would hang the test.
bool MakeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool MakeFolder(const QString &path)
{
    return QDir().mkdir(path);
}

// A check that follows links sees a character device here, not a regular file.
bool MakeDeviceLink(const QString &path)
{
    return QFile::link(QStringLiteral("/dev/null"), path);
}

// Binding creates the node, and the node stays after the descriptor is closed, so no socket has to
// be kept open for the test.
bool MakeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // Uses >= so that one byte is left for the terminating zero, which the zeroed `address`
    // supplies. With a longer temporary path the helper returns false and the test stops at its
    // ASSERT_TRUE.
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

TEST_F(ProfileIni, NodesThatAreNoFileReadAsMissingAndAreNotWritten)
{
    const struct {
        const char *what;
        MakeNode make;
        // The type that lstat must still report after the refused write; for the link it is that
        // of the link itself.
        mode_t type;
    } cases[] = {
        {"FIFO", MakeFifo, S_IFIFO},
        {"folder", MakeFolder, S_IFDIR},
        {"link to a device", MakeDeviceLink, S_IFLNK},
        {"socket", MakeSocket, S_IFSOCK},
    };
    for (const auto &c : cases) {
        // The label is also the node's file name, which is how the last check finds "folder"
        // again.
        const QString node = path(QString::fromUtf8(c.what));
        ASSERT_TRUE(c.make(node)) << c.what;
        EXPECT_EQ(platform::GetPrivateProfileStringW(QStringLiteral("System"),
                                                     QStringLiteral("refreshtime"),
                                                     QStringLiteral("3"), kBufferChars, node),
                  QStringLiteral("3"))
            << c.what;
        EXPECT_FALSE(platform::WritePrivateProfileStringW(
            QStringLiteral("System"), QStringLiteral("refreshtime"), QStringLiteral("4"), node))
            << c.what;
        // Uses lstat, not stat, because following the link would report the device and hide that
        // the link had been replaced.
        struct stat status = {};
        ASSERT_EQ(::lstat(QFile::encodeName(node).constData(), &status), 0) << c.what;
        EXPECT_EQ(status.st_mode & S_IFMT, c.type) << c.what;
    }
    // The refused write must not leave a temporary inside the folder either.
    EXPECT_TRUE(QDir(path(QStringLiteral("folder"))).isEmpty());
}

TEST_F(ProfileIni, FilesLargerThanTheLimitAreNotReadNorWritten)
{
    const QByteArray head = "[System]\nrefreshtime=9\n";
    const struct {
        const char *what;
        qint64 size;
        const char *expected;
    } cases[] = {
        {"at the limit", platform::kMaxProfileBytes, "9"},
        {"one byte over", platform::kMaxProfileBytes + 1, "<default>"},
    };
    for (const auto &c : cases) {
        // Fills up to the exact size with ';', which makes one long comment line after the 23
        // bytes of `head`.
        const QByteArray bytes = head + QByteArray(c.size - head.size(), ';');
        writeFile(bytes);
        EXPECT_EQ(read(QStringLiteral("System"), QStringLiteral("refreshtime")),
                  QString::fromUtf8(c.expected))
            << c.what;
        // The new value is as long as the old one, so the file at the limit does not grow past it
        // through the write.
        const bool written =
            write(QStringLiteral("System"), QStringLiteral("refreshtime"), QStringLiteral("8"));
        EXPECT_EQ(written, c.size <= platform::kMaxProfileBytes) << c.what;
        if (!written) {
            EXPECT_EQ(readFile(), bytes) << c.what;
        }
    }
}

TEST_F(ProfileIni, ProfileFileServesEveryKeyFromOneRead)
{
    writeFile("[System]\nrefreshtime=5\n[UI]\nui_color1=40\n");
    const platform::ProfileFile settings = platform::ProfileFile::Read(path());
    // With the file gone, the values below can come only from what Read took into memory.
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(settings.GetString(QStringLiteral("System"), QStringLiteral("refreshtime"), QString(),
                                 kBufferChars),
              QStringLiteral("5"));
    EXPECT_EQ(settings.GetString(QStringLiteral("UI"), QStringLiteral("ui_color1"), QString(),
                                 kBufferChars),
              QStringLiteral("40"));
    EXPECT_EQ(settings.GetString(QStringLiteral("UI"), QStringLiteral("missing"),
                                 QStringLiteral("7 "), kBufferChars),
              QStringLiteral("7"));
}

TEST_F(ProfileIni, WriteRemovesOnlyStaleTemporariesOfItsOwn)
{
    writeFile("[System]\nrefreshtime=3\n");
    // Twice the limit puts the time well past it, so the result does not hang on the seconds the
    // test takes.
    const QDateTime stale =
        QDateTime::currentDateTimeUtc().addSecs(-2 * qint64(platform::kStaleTemporarySeconds));
    // A temporary to be removed is named after the whole file name, a dot and exactly six letters,
    // and is old enough. The other rows each miss one point: too recent, five or seven characters,
    // a digit, another file's name, or a further suffix.
    const struct {
        const char *name;
        bool old;
        bool removed;
    } cases[] = {
        {"config.ini.AbCdEf", true, true},   {"config.ini.zyxwvu", true, true},
        {"config.ini.GhIjKl", false, false}, // may be another copy's write in progress
        {"config.ini.AbCdE", true, false},   {"config.ini.AbCdEfG", true, false},
        {"config.ini.AbC1Ef", true, false},  {"config.ini.bak", true, false},
        {"other.ini.AbCdEf", true, false},   {"config.ini.AbCdEf.txt", true, false},
    };
    for (const auto &c : cases) {
        QFile file(path(QString::fromUtf8(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
        file.write("[System]\n");
        // Flushes before the time is set, because bytes written later, at close, would move the
        // modification time back to now.
        file.flush();
        if (c.old) {
            ASSERT_TRUE(file.setFileTime(stale, QFileDevice::FileModificationTime)) << c.name;
        }
    }
    const QString oldFolder = path(QStringLiteral("config.ini.MnOpQr"));
    ASSERT_TRUE(QDir().mkdir(oldFolder));

    // The '=' in the key makes this write fail, and a refused write must leave the old temporaries
    // alone too.
    EXPECT_FALSE(
        write(QStringLiteral("System"), QStringLiteral("refresh=time"), QStringLiteral("4")));
    for (const auto &c : cases)
        EXPECT_TRUE(QFileInfo::exists(path(QString::fromUtf8(c.name)))) << "refused: " << c.name;

    ASSERT_TRUE(
        write(QStringLiteral("System"), QStringLiteral("refreshtime"), QStringLiteral("4")));
    for (const auto &c : cases)
        EXPECT_EQ(QFileInfo::exists(path(QString::fromUtf8(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(oldFolder).isDir());
    EXPECT_EQ(readFile(), QByteArray("[System]\nrefreshtime=4\n"));
}

using ProfileIniDeathTest = ProfileIni;

TEST_F(ProfileIniDeathTest, CrashBeforeTheRenameLeavesTheOldFile)
{
    // The comment line and the CR LF ends would show a file that was rewritten, even one with the
    // same value.
    const QByteArray before = "; keep me\r\n[System]\r\nrefreshtime=3\r\n";
    writeFile(before);
    // The block runs in a child process, so neither the hook nor the exit touches this one. _Exit
    // skips destructors, as a crash would, and so the child does not delete the temporary folder.
    // Code 3 proves that the write reached the hook; without it the call would return and the
    // check would fail.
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
