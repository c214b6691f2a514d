/*
 * Checks the CSV, JSON and terminal table written for scan records, and the helpers that clean and
 * measure text for the terminal. Two builders supply records of different shape, one with an
 * adapter and numeric ports, the other with neither, and these pass through the formatters with
 * the four-family registry. CSV and JSON must keep a device's name exactly, whereas the table must
 * replace characters that could steer a terminal. JSON is parsed back before it is compared, so
 * its spacing and member order do not matter.
 */
#include "ScanOutput.h"
#include "CaseName.h"
#include "FourFamilies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// The ports are set as numbers, and netmask, gateway and DNS stay unset, so their CSV cells come
// out empty.
DeviceRecord Smart(const QString &name)
{
    DeviceRecord record;
    record.familyCode = four_families::kSmartCode;
    record.adapter = {u"eth0"_s, u"10.77.1.1"_s};
    record.Set(u"name"_s, name);
    record.Set(u"ip"_s, u"10.77.1.10"_s);
    record.SetNumber(u"httpPort"_s, 80);
    record.Set(u"mac"_s, u"00:11:22:00:00:00"_s);
    record.SetNumber(u"rtspPort"_s, 554);
    return record;
}

// Has no adapter and holds its port as text, which gives empty adapter cells in CSV and a null
// adapter in JSON.
DeviceRecord Dedicated(const QString &name)
{
    DeviceRecord record;
    record.familyCode = four_families::kDedicatedCode;
    record.Set(u"name"_s, name);
    record.Set(u"httpPort"_s, u"80"_s);
    record.Set(u"deviceKey"_s, u"HX000001"_s);
    return record;
}

// Three fixed columns, then those of the families merged, with a shared key such as httpPort
// listed once. That makes 17 columns, so each row needs 16 separating commas however few values
// its record has.
const QString kHeader = u"family,adapter,adapterAddress,name,ip,httpPort,mac,netmask,gateway,"
                        u"rtspPort,dns1,dns2,typeTag,kind,value510,address,deviceKey\r\n"_s;

struct NameCase {
    const char *what;
    QString name;
    QString csvField; // the name as its CSV field
};

class TrickyNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(TrickyNames, CsvQuotesAndJsonKeepsTheTextExactly)
{
    const std::vector<DeviceRecord> records{Smart(GetParam().name), Dedicated(u"d"_s)};
    const QString csv = QString::fromUtf8(FormatCsv(records, four_families::Table()));
    EXPECT_EQ(csv, kHeader + u"smart,eth0,10.77.1.1,"_s + GetParam().csvField +
                       u",10.77.1.10,80,00:11:22:00:00:00,,,554,,,,,,,\r\n"_s +
                       u"dedicated,,,d,,80,,,,,,,,,,,HX000001\r\n"_s);

    ScanOptions options;
    QJsonParseError error{};
    const QJsonDocument json =
        QJsonDocument::fromJson(FormatJson(records, four_families::Table(), options), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray devices = json.object()[u"devices"_s].toArray();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0][u"name"_s].toString(), GetParam().name);
    // The parsed name above still holds the escape character, so the raw bytes must carry it in
    // escaped form.
    EXPECT_FALSE(
        QString::fromUtf8(FormatJson(records, four_families::Table(), options)).contains(u'\x1b'));

    const QString table = QString::fromUtf8(FormatTable(records, four_families::Table()));
    // Tab and carriage return count as Other_Control too, so a name holding them must not bring
    // them into the table; the line feed that ends rows is the one exception.
    for (const QChar c : table)
        EXPECT_TRUE(c == u'\n' || c.category() != QChar::Other_Control)
            << "control character " << int(c.unicode()) << " in the table";
}

// A comma, quote or line break puts the CSV field in quotes, and inner quotes are doubled. Other
// control characters pass unchanged and unquoted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrickyNames,
    testing::Values(NameCase{"plain", u"cam1"_s, u"cam1"_s},
                    NameCase{"comma", u"hall, north"_s, u"\"hall, north\""_s},
                    NameCase{"quotes", u"the \"big\" one"_s, u"\"the \"\"big\"\" one\""_s},
                    NameCase{"line break", u"a\r\nb"_s, u"\"a\r\nb\""_s},
                    NameCase{"chinese", u"大门摄像机"_s, u"大门摄像机"_s},
                    NameCase{"escape sequence", u"\x1b[2Jcam"_s, u"\x1b[2Jcam"_s},
                    NameCase{"bell and tab", u"a\x07\tb"_s, u"a\x07\tb"_s}),
    [](const testing::TestParamInfo<NameCase> &info) { return CaseName(info.param.what); });

TEST(ScanOutput, TableReplacesControlAndBidiCharactersAndAlignsWideOnes)
{
    // U+009B opens a control sequence as a single character, so replacing ESC alone would not be
    // enough. The "[31m" after it stays as ordinary text.
    EXPECT_EQ(TerminalSafe(u"\x1b[31mred\x9b"_s), u"\uFFFD[31mred\uFFFD"_s);
    // U+202E reverses the direction of the text after it. Its Unicode category is format, not
    // control, so a test for control characters would miss it.
    EXPECT_EQ(TerminalSafe(u"abc\u202Edef"_s), u"abc\uFFFDdef"_s);
    // The camera sign is a surrogate pair in UTF-16 and must pass whole.
    EXPECT_EQ(TerminalSafe(u"门\U0001F4F7"_s), u"门\U0001F4F7"_s);
    // Two wide characters take two columns each, and "cam" takes three: 2 * 2 + 3 = 7.
    EXPECT_EQ(TerminalWidth(u"大门cam"_s), 7);

    const QString table = QString::fromUtf8(
        FormatTable({Smart(u"大门"_s), Smart(u"gate\x1b]0;x\x07"_s)}, four_families::Table()));
    const QStringList lines = table.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(u"family  adapter  adapterAddress  name"_s));
    // Columns that no record fills are left out; the ip column starts at the
    // same terminal column in every line.
    EXPECT_FALSE(lines[0].contains(u"deviceKey"_s));
    const auto ipColumn = [](const QString &line) {
        return TerminalWidth(line.left(line.indexOf(u"10.77.1.10"_s)));
    };
    EXPECT_EQ(ipColumn(lines[1]), ipColumn(lines[2]));
    // One replacement for ESC and one for BEL in the second name.
    EXPECT_EQ(lines[2].count(u'\uFFFD'), 2);
}

TEST(ScanOutput, JsonDescribesTheRunAndWritesNumbersAsNumbers)
{
    ScanOptions options;
    options.time = std::chrono::milliseconds(1500);
    options.families = {u"smart"_s, u"dedicated"_s};
    options.interfaces = {u"eth0"_s};
    const QJsonObject scan = QJsonDocument::fromJson(FormatJson({Smart(u"s"_s), Dedicated(u"d"_s)},
                                                                four_families::Table(), options))
                                 .object();
    EXPECT_EQ(scan[u"tool"_s].toString(), u"portico-scan"_s);
    EXPECT_FALSE(scan[u"version"_s].toString().isEmpty());
    // The option is in milliseconds, the output in seconds: 1500 becomes 1.5.
    EXPECT_EQ(scan[u"seconds"_s].toDouble(), 1.5);
    EXPECT_EQ(scan[u"families"_s].toArray(), (QJsonArray{u"smart"_s, u"dedicated"_s}));
    EXPECT_EQ(scan[u"interfaces"_s].toArray(), QJsonArray{u"eth0"_s});
    EXPECT_EQ(scan[u"count"_s].toInt(), 2);
    const QJsonObject smart = scan[u"devices"_s][0].toObject();
    EXPECT_EQ(smart[u"family"_s].toString(), u"smart"_s);
    EXPECT_EQ(smart[u"adapter"_s][u"name"_s].toString(), u"eth0"_s);
    EXPECT_EQ(smart[u"adapter"_s][u"address"_s].toString(), u"10.77.1.1"_s);
    EXPECT_TRUE(smart[u"httpPort"_s].isDouble());
    EXPECT_EQ(smart[u"rtspPort"_s].toInt(), 554);
    const QJsonObject dedicated = scan[u"devices"_s][1].toObject();
    // A missing member would read as undefined, not null, so this also proves that the adapter
    // member is written.
    EXPECT_TRUE(dedicated[u"adapter"_s].isNull());
    // The dedicated record holds its port as text.
    EXPECT_EQ(dedicated[u"httpPort"_s].toString(), u"80"_s);
    // A value the record lacks is left out of the object, unlike the CSV, which keeps an empty
    // cell for it.
    EXPECT_FALSE(dedicated.contains(u"rtspPort"_s));
}

// The CSV header depends on the registry and not on the records, so an empty scan still yields the
// full heading line.
TEST(ScanOutput, NoDevicesStillGivesAHeaderAndAnEmptyList)
{
    EXPECT_EQ(QString::fromUtf8(FormatCsv({}, four_families::Table())), kHeader);
    const QJsonObject scan =
        QJsonDocument::fromJson(FormatJson({}, four_families::Table(), ScanOptions{})).object();
    EXPECT_TRUE(scan[u"devices"_s].isArray());
    EXPECT_EQ(scan[u"count"_s].toInt(), 0);
}

} // namespace
