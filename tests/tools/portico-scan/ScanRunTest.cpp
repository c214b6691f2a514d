// ScanRun and the three formats over a registry of toy families (ListSession):
// the scan names no family of its own, passes each chosen family the
// adapters and the login, and prints the columns of the families' schemas;
// the toy family beside the program's own is scanned and printed as they are.
#include "ScanRun.h"
#include "FamilyDescriptions.h"
#include "ListSession.h"
#include "ScanOptions.h"
#include "ScanOutput.h"
#include "ToyFamily.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Keeps one QCoreApplication alive for the whole run, as Qt's event loop needs one. GoogleTest
// calls SetUp before the first test and TearDown after the last, so the application is gone before
// static objects are destroyed.
class CoreApplication : public testing::Environment
{
public:
    void SetUp() override { application = std::make_unique<QCoreApplication>(argc, argv); }
    void TearDown() override { application.reset(); }

private:
    // QCoreApplication takes argc by reference and keeps using argv, so both must outlive it; as
    // members declared ahead of the pointer they do.
    int argc = 1;
    // A writable array, because argv holds pointers to non-const char.
    char name[16] = "scan_run_tests";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
};

// Registration happens while static objects are set up, before the tests start. GoogleTest takes
// ownership of the environment and deletes it, so it must come from new and not be deleted here.
[[maybe_unused]] testing::Environment *const kApplication =
    testing::AddGlobalTestEnvironment(new CoreApplication);

// Replaces the parsed search time in Options and ScanToy, so a test does not wait the default
// three seconds.
constexpr std::chrono::milliseconds kScanTime{100};

// The one flag sets both the sort order and the column's own number mark. The mark is what lets
// JSON write the text "16" as the number 16.
SchemaColumn Column(const QString &key, bool number)
{
    return {key, {}, 0, number ? ColumnSort::kNumber : ColumnSort::kText, number};
}

// The name doubles as the identity, so tests can tell records apart by identity alone. The family
// code is that of "toy"; a device of another family must have it replaced.
DeviceRecord Device(const QString &name, const RecordAdapter &adapter)
{
    DeviceRecord record;
    record.familyCode = u"T1"_s;
    record.identity = name;
    record.adapter = adapter;
    record.Set(RecordKey::kName, name);
    return record;
}

// "toy" finds two cameras: one on lo with its channels as a number, one of no
// known adapter with its channels as text and a note its schema lacks.
// "quiet" would find one if it were chosen; "broken" cannot start.
class ScanRunTest : public testing::Test
{
protected:
    ScanRunTest()
    {
        DeviceRecord cam1 = Device(u"cam1"_s, {u"lo"_s, u"127.0.0.1"_s});
        // The same key is a number here and text in cam2, so that the formats are tried with both
        // kinds of value.
        cam1.SetNumber(u"channels"_s, 4);
        DeviceRecord cam2 = Device(u"cam2"_s, {});
        cam2.Set(u"channels"_s, u"16"_s);
        cam2.Set(u"note"_s, u"rear"_s);
        DeviceRecord hidden = Device(u"hidden"_s, {u"lo"_s, u"127.0.0.1"_s});
        // Device marks its records T1, but this one is listed by "quiet", whose code is T2.
        hidden.familyCode = u"T2"_s;
        families = {
            ListFamily(u"toy"_s, u"T1"_s,
                       {Column(RecordKey::kName, false), Column(u"channels"_s, true)},
                       {{cam1, cam2}, std::nullopt, false}, &toyGiven),
            ListFamily(u"quiet"_s, u"T2"_s,
                       {Column(RecordKey::kName, false), Column(u"zone"_s, false)},
                       {{hidden}, std::nullopt, false}, &quietGiven),
            ListFamily(u"broken"_s, u"T3"_s, {Column(RecordKey::kName, false)},
                       {{}, u"no port"_s, true}, &brokenGiven),
        };
    }

    // Goes through the real parser with the toy registry, so option names and family stems are
    // checked as in a real call. The time is overwritten after parsing. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    ScanOptions Options(const QStringList &arguments)
    {
        ScanCommand command = ParseScanCommand(arguments, families);
        EXPECT_EQ(command.action, ScanCommand::Action::kScan) << command.error.toStdString();
        command.options.time = kScanTime;
        return command.options;
    }

    // Problems are gathered in the fixture's list, in the order reported, while the found records
    // are returned.
    std::vector<DeviceRecord> Run(const ScanOptions &options)
    {
        return ScanRun(families, options).Run([this](const QString &problem) {
            problems.append(problem);
        });
    }

    // Each family is handed the address of one of these lists and records there the settings it is
    // given. They are declared before families, so they are built earlier and destroyed later than
    // the registry that points to them.
    std::vector<SessionSettings> toyGiven;
    std::vector<SessionSettings> quietGiven;
    std::vector<SessionSettings> brokenGiven;
    Families families;
    QStringList problems;
};

TEST_F(ScanRunTest, OnlyTheChosenFamiliesRunAndTheirProblemsNameThem)
{
    const ScanOptions options = Options({u"--family=broken,toy"_s});
    // Asked for as "broken,toy", yet listed in the registry's order.
    EXPECT_EQ(options.families, (QStringList{u"toy"_s, u"broken"_s}));
    const std::vector<DeviceRecord> records = Run(options);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].identity, u"cam1"_s);
    EXPECT_EQ(records[1].identity, u"cam2"_s);
    // A family that cannot start does not end the scan: both toy cameras are still returned, and
    // the problem carries the family's stem in front.
    EXPECT_EQ(problems, QStringList{u"broken: no port"_s});
    // No settings were ever handed to "quiet", so it was not even started, which says more than
    // the absence of its device.
    EXPECT_TRUE(quietGiven.empty());
    ASSERT_EQ(toyGiven.size(), 1u);
    EXPECT_FALSE(toyGiven[0].loginGiven);
    EXPECT_TRUE(toyGiven[0].interfaces.isEmpty());
}

TEST_F(ScanRunTest, EachFamilyIsGivenTheAdaptersAndTheLoginAndOnlyTheirDevicesAreKept)
{
    // The password is read while the options are parsed, so the variable must be set before
    // Options. It is removed before Run, which shows that the scan uses the stored password and
    // does not read the environment again.
    qputenv(kPasswordVariable, "s3cret");
    const ScanOptions options =
        Options({u"--family=toy"_s, u"--interface=lo"_s, u"--user"_s, u"admin"_s});
    qunsetenv(kPasswordVariable);
    const std::vector<DeviceRecord> records = Run(options);
    // cam2 has no known adapter, so naming an interface drops it; without --interface, as in the
    // test above, it is kept.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].identity, u"cam1"_s);
    ASSERT_EQ(toyGiven.size(), 1u);
    EXPECT_EQ(toyGiven[0].interfaces, QStringList{u"lo"_s});
    EXPECT_EQ(toyGiven[0].user, u"admin"_s);
    EXPECT_EQ(toyGiven[0].password, u"s3cret"_s);
    EXPECT_TRUE(toyGiven[0].loginGiven);
}

TEST_F(ScanRunTest, TheFormatsPrintTheSchemaColumnsAndEveryReportedValue)
{
    const ScanOptions options = Options({u"--family=toy"_s});
    // The zone column belongs to "quiet", which is not scanned here. It still appears in the CSV,
    // whose columns come from the whole registry, but not in the table.
    const std::vector<DeviceRecord> records = Run(options);

    // Every schema column of the registry, then the value outside any schema.
    EXPECT_EQ(QString::fromUtf8(FormatCsv(records, families)),
              u"family,adapter,adapterAddress,name,channels,zone,note\r\n"
              u"toy,lo,127.0.0.1,cam1,4,,\r\n"
              u"toy,,,cam2,16,,rear\r\n"_s);

    // The table leaves out the column no record fills.
    EXPECT_EQ(QString::fromUtf8(FormatTable(records, families)),
              u"family  adapter  adapterAddress  name  channels  note\n"
              u"toy     lo       127.0.0.1       cam1  4         \n"
              u"toy                              cam2  16        rear\n"_s);

    const QJsonObject scan =
        QJsonDocument::fromJson(FormatJson(records, families, options)).object();
    EXPECT_EQ(scan[u"families"_s].toArray(), QJsonArray{u"toy"_s});
    EXPECT_EQ(scan[u"count"_s].toInt(), 2);
    const QJsonArray devices = scan[u"devices"_s].toArray();
    ASSERT_EQ(devices.size(), 2);
    // Whole objects are compared, so an extra member, such as an empty zone or note, would fail
    // the test.
    EXPECT_EQ(devices[0].toObject(),
              (QJsonObject{
                  {u"family"_s, u"toy"_s},
                  {u"adapter"_s, QJsonObject{{u"name"_s, u"lo"_s}, {u"address"_s, u"127.0.0.1"_s}}},
                  {u"name"_s, u"cam1"_s},
                  {u"channels"_s, 4}}));
    // The column says number: the text "16" is written as one; the note is text.
    EXPECT_EQ(devices[1].toObject(), (QJsonObject{{u"family"_s, u"toy"_s},
                                                  {u"adapter"_s, QJsonValue::Null},
                                                  {u"name"_s, u"cam2"_s},
                                                  {u"channels"_s, 16},
                                                  {u"note"_s, u"rear"_s}}));
}

TEST_F(ScanRunTest, FamilyTakesTheStemsOfTheRegistryAndHelpNamesThem)
{
    // "smart" is a stem in the four-family registry but not in this one, so its refusal shows that
    // the accepted names come from the registry passed in.
    EXPECT_EQ(ParseScanCommand({u"--family=smart"_s}, families).error,
              u"--family takes toy, quiet and broken, separated by commas, not 'smart'"_s);
    // With no --family the whole registry is chosen, in its own order.
    EXPECT_EQ(Options({}).families, (QStringList{u"toy"_s, u"quiet"_s, u"broken"_s}));
    EXPECT_TRUE(ScanUsage(families).contains(u"toy, quiet, broken (default all)"_s));
}

// The toy family's values, under the keys of its schema, as each format
// prints them: the table aligns each value under its heading, the CSV lists
// it under its heading, JSON as a member.
const QList<QHash<QString, QString>> kToyValues{
    {{u"family"_s, u"toy"_s},
     {RecordKey::kName, u"toy-a"_s},
     {RecordKey::kIp, u"127.0.0.21"_s},
     {RecordKey::kMac, u"00:70:79:00:00:01"_s},
     {RecordKey::kHttpPort, u"8021"_s}},
    {{u"family"_s, u"toy"_s},
     {RecordKey::kName, u"toy-b"_s},
     {RecordKey::kIp, u"127.0.0.22"_s},
     {RecordKey::kMac, u"00:70:79:00:00:02"_s},
     {RecordKey::kHttpPort, u"8022"_s}},
};

// The records of a scan of the toy family alone, in `format`.
QByteArray ScanToy(const Families &families, const QString &format)
{
    // The format travels as an option, so FormatScan picks the writer from the parsed command as
    // the tool would.
    ScanCommand command = ParseScanCommand({u"--family=toy"_s, u"--format="_s + format}, families);
    EXPECT_EQ(command.action, ScanCommand::Action::kScan) << command.error.toStdString();
    command.options.time = kScanTime;
    // Problems are dropped, since the callers look at the output alone; a search that failed would
    // show up in the record count below.
    const std::vector<DeviceRecord> records =
        ScanRun(families, command.options).Run([](const QString &) {});
    EXPECT_EQ(records.size(), 2u);
    return FormatScan(records, families, command.options);
}

// Only the toy family is chosen: none of the program's families searches.
class ScanRunToyFamilyTest : public testing::Test
{
protected:
    // The toy family is appended to the program's own, so its values must find their place among
    // columns that other families' schemas bring in.
    ScanRunToyFamilyTest() : families(ProgramFamilyDescriptions())
    {
        families.push_back(ToyFamily());
    }
    Families families;
};

TEST_F(ScanRunToyFamilyTest, TheTableAlignsItsValuesUnderItsHeadings)
{
    const QStringList lines = QString::fromUtf8(ScanToy(families, u"table"_s)).split(u'\n');
    // Heading, two rows, and the empty piece after the last line feed, which the next check
    // confirms.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[3], QString());
    for (int row = 0; row < 2; ++row) {
        const QString &line = lines[row + 1];
        for (auto value = kToyValues[row].begin(); value != kToyValues[row].end(); ++value) {
            // The position of a heading is used as the column of its values. This works on plain
            // string indexes because the toy values are ASCII, with one character to a terminal
            // column.
            const qsizetype at = lines[0].indexOf(value.key());
            ASSERT_GE(at, 0) << value.key().toStdString();
            // Takes just as many characters as the value has, so the padding after it is not
            // compared.
            EXPECT_EQ(line.mid(at, value->size()), *value) << value.key().toStdString();
        }
    }
}

TEST_F(ScanRunToyFamilyTest, TheCsvListsItsValuesUnderItsHeadings)
{
    // Rows end in \r\n; splitting on it gives the heading, two rows and a final empty piece.
    const QStringList lines = QString::fromUtf8(ScanToy(families, u"csv"_s)).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 4);
    const QStringList headings = lines[0].split(u',');
    for (int row = 0; row < 2; ++row) {
        // A plain split is enough because none of the toy values holds a comma or a quote, so no
        // cell is quoted.
        const QStringList cells = lines[row + 1].split(u',');
        // Must hold before cells are looked up by the index of their heading.
        ASSERT_EQ(cells.size(), headings.size());
        for (auto value = kToyValues[row].begin(); value != kToyValues[row].end(); ++value)
            EXPECT_EQ(cells[headings.indexOf(value.key())], *value) << value.key().toStdString();
    }
}

TEST_F(ScanRunToyFamilyTest, TheJsonHasItsValuesAsMembers)
{
    const QJsonObject scan = QJsonDocument::fromJson(ScanToy(families, u"json"_s)).object();
    EXPECT_EQ(scan[u"families"_s].toArray(), QJsonArray{u"toy"_s});
    const QJsonArray devices = scan[u"devices"_s].toArray();
    ASSERT_EQ(devices.size(), 2);
    // The port, text in kToyValues, must be a JSON number here, and the adapter is null because
    // the toy records name none.
    EXPECT_EQ(devices[1].toObject(), (QJsonObject{{u"family"_s, u"toy"_s},
                                                  {u"adapter"_s, QJsonValue::Null},
                                                  {u"name"_s, u"toy-b"_s},
                                                  {u"ip"_s, u"127.0.0.22"_s},
                                                  {u"mac"_s, u"00:70:79:00:00:02"_s},
                                                  {u"httpPort"_s, 8022}}));
}

} // namespace
