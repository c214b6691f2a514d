/*
 * Pins how integers are read from an INI file and how the refresh time is written back, on the
 * fixture's config file, which the tests fill or remove themselves.
 */
#include "ConfigIni.h"
#include "AppFixture.h"

#include <QFile>
#include <climits>

using namespace Qt::StringLiterals;

namespace
{

using ConfigIniTest = AppFixture;

// The default is for a missing file, section or key; a key without leading digits gives 0, as
// "abc" and "- 5" do. 2147483648, one above INT_MAX, is clamped to it.
TEST_F(ConfigIniTest, ReadIniIntReadsAsWtoiDoes)
{
    const struct {
        const char *file;
        int defaultValue;
        int expected;
    } cases[] = {
        {nullptr, 3, 3},
        {"[System]\r\nrefreshtime=12\r\n", 3, 12},
        {"[System]\nrefreshtime= 12abc\n", 3, 12},
        {"[System]\nrefreshtime=7x\n", 3, 7},
        {"[System]\nrefreshtime=abc\n", 3, 0},
        {"[System]\nrefreshtime=\n", 3, 0},
        {"[System]\nrefreshtime=-5\n", 3, -5},
        {"[System]\nrefreshtime=+7\n", 3, 7},
        {"[System]\nrefreshtime=- 5\n", 3, 0},
        {"[System]\nrefreshtime=2147483648\n", 3, INT_MAX},
        {"[system]\nREFRESHTIME=9\n", 3, 9},
        {"[System]\nother=9\n", -1, -1},
        {"[UI]\nrefreshtime=9\n", 136, 136},
    };
    for (const auto &c : cases) {
        // Clears what the previous row wrote, so a row without a file finds none wherever it
        // stands in the table.
        QFile::remove(ConfigFile());
        if (c.file)
            WriteConfig(c.file);
        EXPECT_EQ(ReadIniInt(u"System"_s, u"refreshtime"_s, c.defaultValue, ConfigFile()),
                  c.expected)
            << (c.file ? c.file : "no file");
    }
}

TEST_F(ConfigIniTest, WriteRefreshTimeCreatesTheFolderAndKeepsOtherSettings)
{
    EXPECT_TRUE(WriteRefreshTime(7, ConfigFile())) << "conf folder missing";
    EXPECT_EQ(ReadIniInt(u"System"_s, u"refreshtime"_s, 3, ConfigFile()), 7);

    // The comment, the other section and the order must survive byte for byte; just the 3 becomes
    // 10.
    WriteConfig("; settings\n[UI]\nui_color1=40\n[System]\nrefreshtime=3\n");
    EXPECT_TRUE(WriteRefreshTime(10, ConfigFile()));
    QFile file(ConfigFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("; settings\n[UI]\nui_color1=40\n[System]\nrefreshtime=10\n"));
}

} // namespace
