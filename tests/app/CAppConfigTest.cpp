/*
 * Checks where the settings file is placed, what CAppConfig::Load takes from it, and that
 * releasing the singletons resets them. The Load tests prepare the files, fetch the instance, call
 * Load and look at the outcome, often as one Fields value. Load needs the skin package in the
 * working folder, so tests that expect success copy it there first. The SettingsLocation test does
 * without the fixture because it passes its folders in directly.
 */
#include "CAppConfig.h"
#include "AnsiCodePage.h"
#include "AppFixture.h"
#include "CSearchChannels.h"
#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

using CAppConfigTest = AppFixture;

// FieldsOf, kDefaults and the case table fill these nine ints by position, so a change of order
// here still compiles but compares the wrong settings.
struct Fields {
    int refreshTime, uiIsColor, uiColor1, uiColor2, uiIsShade;
    int uiShadeX1, uiShadeY1, uiShadeX2, uiShadeY2;
    bool operator==(const Fields &) const = default;
};

Fields FieldsOf(const CAppConfig &c)
{
    return {c.refreshTime, c.uiIsColor, c.uiColor1,  c.uiColor2, c.uiIsShade,
            c.uiShadeX1,   c.uiShadeY1, c.uiShadeX2, c.uiShadeY2};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Fields. A failed comparison then shows the numbers in member order instead of raw bytes.
void PrintTo(const Fields &f, std::ostream *os)
{
    *os << f.refreshTime << ' ' << f.uiIsColor << ' ' << f.uiColor1 << ' ' << f.uiColor2 << ' '
        << f.uiIsShade << ' ' << f.uiShadeX1 << ' ' << f.uiShadeY1 << ' ' << f.uiShadeX2 << ' '
        << f.uiShadeY2;
}

// Expected of an instance that has read no settings, and for each key the file lacks: refreshTime
// 3, uiColor1 -1, uiColor2 136, shade corners (101, 106) and (102, 102).
const Fields kDefaults{3, 1, -1, 136, 0, 101, 106, 102, 102};

TEST_F(CAppConfigTest, PathsComeFromTheProgramsFolder)
{
    const CAppConfig *config = CAppConfig::GetInstance();
    EXPECT_EQ(CAppConfig::GetInstance(), config);
    EXPECT_EQ(config->installDir, QDir::toNativeSeparators(ProgramFolder()));
    EXPECT_EQ(config->configPath,
              QDir::toNativeSeparators(ProgramFolder() + u"/conf/config.ini"_s));
}

TEST(SettingsLocation, TheProgramsFolderWhileItTakesTheFileElseTheUsersFolder)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString user = scratch.filePath(u"home-config"_s);
    const QString userFile = QDir::toNativeSeparators(user + u"/portico/config.ini"_s);
    // A read-only folder still takes the file of a program run as root.
    const bool root = ::geteuid() == 0;
    const struct {
        const char *name;
        std::function<void(const QString &program)> prepare;
        bool inProgramFolder;
    } cases[] = {
        {"program folder without conf", [](const QString &) {}, true},
        {"writable conf folder",
         [](const QString &program) { ASSERT_TRUE(QDir(program).mkpath(u"conf"_s)); }, true},
        {"conf is a file",
         [](const QString &program) {
             // A plain file named conf blocks the folder for root too, so this row expects false
             // where the two read-only rows expect the value of root.
             QFile file(program + u"/conf"_s);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         false},
        {"read-only conf folder",
         [](const QString &program) {
             ASSERT_TRUE(QDir(program).mkpath(u"conf"_s));
             ASSERT_EQ(::chmod(QFile::encodeName(program + u"/conf"_s).constData(), 0555), 0);
         },
         root},
        {"read-only program folder without conf",
         [](const QString &program) {
             ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0555), 0);
         },
         root},
        {"missing program folder",
         [](const QString &program) { ASSERT_TRUE(QDir(program).removeRecursively()); }, false},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a folder of its own, program0 to program5, so files and permissions left
        // by one row cannot affect the next.
        const QString program = scratch.filePath(u"program%1"_s.arg(index++));
        ASSERT_TRUE(QDir().mkpath(program));
        // A failed ASSERT inside prepare returns only from the lambda; the row is still checked
        // below.
        c.prepare(program);
        const QString own = QDir::toNativeSeparators(program + u"/conf/config.ini"_s);
        EXPECT_EQ(SettingsFilePath(program, user), c.inProgramFolder ? own : userFile);
        // Make the folders removable again.
        ::chmod(QFile::encodeName(program).constData(), 0755);
        ::chmod(QFile::encodeName(program + u"/conf"_s).constData(), 0755);
    }
}

TEST_F(CAppConfigTest, AProgramFolderThatCannotTakeTheFileSendsTheSettingsToTheUsersFolder)
{
    QTemporaryDir configHome;
    ASSERT_TRUE(configHome.isValid());
    const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
    // Set before GetInstance, since configPath is already worked out when that returns.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    {
        QFile conf(ProgramFolder() + u"/conf"_s);
        // Opening for writing creates conf as an empty file, so no folder of that name can be
        // made.
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    }
    PutSkinInWorkFolder();
    CAppConfig *config = CAppConfig::GetInstance();
    const QString expected = QDir::toNativeSeparators(configHome.path() + u"/portico/config.ini"_s);
    EXPECT_EQ(config->configPath, expected);
    // The folder is there for the first save, and the settings are read from it.
    QFile file(expected);
    // QFile creates a file but not its folder, so this succeeds only if the portico folder was
    // made along with the instance.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[System]\nrefreshtime=9\n");
    // Flushes the buffered text, which Load would otherwise not find in the file.
    file.close();
    EXPECT_TRUE(config->Load());
    EXPECT_EQ(config->refreshTime, 9);
    // A null array means the variable was not set before, so it is removed again rather than left
    // empty.
    if (savedHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedHome);
}

TEST_F(CAppConfigTest, LoadReadsEveryKeyIntoItsField)
{
    // Expected values follow member order, not file order: ui_isshade=1 is last in the text but
    // fifth in its row. In the last row a value that is present but not numeric does not fall back
    // to its default: abc gives 0, not 3, and 7x gives 7.
    const struct {
        const char *name;
        const char *file;
        Fields expected;
    } cases[] = {
        {"no settings file", nullptr, kDefaults},
        {"empty sections", "[System]\n[UI]\n", kDefaults},
        {"every key",
         "[System]\nrefreshtime=50\n[UI]\nui_iscolor=2\nui_color1=20\nui_color2=30\n"
         "ui_shadex1=41\nui_shadey1=42\nui_shadex2=43\nui_shadey2=44\nui_isshade=1\n",
         {50, 2, 20, 30, 1, 41, 42, 43, 44}},
        {"values that are not numbers",
         "[System]\nrefreshtime=abc\n[UI]\nui_color2=7x\n",
         {0, 1, -1, 7, 0, 101, 106, 102, 102}},
    };
    PutSkinInWorkFolder();
    for (const auto &c : cases) {
        QFile::remove(ConfigFile());
        if (c.file)
            WriteConfig(c.file);
        CAppConfig *config = CAppConfig::GetInstance();
        EXPECT_TRUE(config->Load()) << c.name;
        EXPECT_EQ(FieldsOf(*config), c.expected) << c.name;
        // The next row starts with a new instance, so a value loaded here, such as refreshTime 50,
        // cannot carry over into it.
        CAppConfig::ReleaseInstance();
    }
}

TEST_F(CAppConfigTest, LoadTakesTheDefaultsAtOnceFromAFifo)
{
    PutSkinInWorkFolder();
    ASSERT_TRUE(QDir(ProgramFolder()).mkpath(u"conf"_s));
    // Nobody opens the writing end, so a blocking open for reading would hang the test here rather
    // than fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ConfigFile()).constData(), 0600), 0);
    CAppConfig *config = CAppConfig::GetInstance();
    EXPECT_TRUE(config->Load());
    EXPECT_EQ(FieldsOf(*config), kDefaults);
}

TEST_F(CAppConfigTest, LoadFailsWithoutSkinAndReadsNothing)
{
    // Both values differ from the defaults (9 against 3, 1 against 0), so a Load that took them
    // before failing on the skin would show.
    WriteConfig("[System]\nrefreshtime=9\n[UI]\nui_isshade=1\n");
    CAppConfig *config = CAppConfig::GetInstance();
    EXPECT_FALSE(config->Load());
    EXPECT_EQ(FieldsOf(*config), kDefaults);
}

TEST_F(CAppConfigTest, LoadSelectsTheConfiguredCodePage)
{
    PutSkinInWorkFolder();
    ASSERT_TRUE(CAppConfig::GetInstance()->Load());
    // Recorded from a load without a settings file, so the test need not know which page is the
    // default.
    const QByteArray defaultPage = platform::AnsiCodePageName();
    CAppConfig::ReleaseInstance();

    WriteConfig("[System]\ncodepage=65001\n");
    ASSERT_TRUE(CAppConfig::GetInstance()->Load());
    EXPECT_NE(platform::AnsiCodePageName(), defaultPage);
    CAppConfig::ReleaseInstance();

    // The code page is set through a free function, not kept in CAppConfig, so a load without the
    // key has to select the default again.
    QFile::remove(ConfigFile());
    ASSERT_TRUE(CAppConfig::GetInstance()->Load());
    EXPECT_EQ(platform::AnsiCodePageName(), defaultPage);
}

TEST_F(CAppConfigTest, SearchChannelsStartEmptyAndAreFreedWithoutClosing)
{
    CSearchChannels *channels = CSearchChannels::GetInstance();
    EXPECT_EQ(CSearchChannels::GetInstance(), channels);
    EXPECT_EQ(channels->multicastHandle, nullptr);
    EXPECT_EQ(channels->broadcastSocket, CSearchChannels::kInvalidSocket);

    // The address of a local int and the number 42 play an open handle and socket, which release
    // must forget without closing.
    int handle = 0;
    channels->multicastHandle = &handle;
    channels->broadcastSocket = 42;
    CSearchChannels::ReleaseInstance();
    // The second release finds no instance and must do nothing.
    CSearchChannels::ReleaseInstance();
    channels = CSearchChannels::GetInstance();
    EXPECT_EQ(channels->multicastHandle, nullptr);
    EXPECT_EQ(channels->broadcastSocket, CSearchChannels::kInvalidSocket);
}

} // namespace
