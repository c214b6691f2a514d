// The sessions of the four UDP families against camsim in the virtual LAN:
// devices of the family on both camera segments, each found once with the
// values and the adapter the scan reports, no change told for answers that
// repeat, and a new search that lists them afresh.
#include "ChildProcess.h"
#include "DhFamily.h"
#include "Family.h"
#include "FuhoFamily.h"
#include "HxwsFamily.h"
#include "ImagiaFamily.h"
#include "LanEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kReadyTimeoutMs = 10000;
// An upper limit only: the wait ends as soon as enough devices are listed.
constexpr int kListedTimeoutMs = 15000;
// Long enough for the MPEG4 family's re-sent search.
constexpr int kRepeatsMs = 3500;
// Upper limit for one pass of the event loop, which keeps the deadline checks frequent.
constexpr int kSliceMs = 20;
constexpr std::size_t kCams1Devices = 3;
constexpr std::size_t kCams2Devices = 2;
constexpr std::size_t kDevices = kCams1Devices + kCams2Devices;

// The sessions need an application object for their event loop. The test framework calls SetUp
// before the first test and TearDown after the last, so one application serves all cases.
class CoreEnvironment : public testing::Environment
{
public:
    void SetUp() override { application = std::make_unique<QCoreApplication>(argc, argv); }
    void TearDown() override { application.reset(); }

private:
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    // They are members declared before the application and are therefore destroyed after it.
    int argc = 1;
    // 16 characters and the closing null make 17.
    char name[17] = "session_lan_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
};

// Registered while statics are initialised, before the tests run. The framework takes ownership of
// the object, so it must not be deleted here.
[[maybe_unused]] testing::Environment *const kCoreEnvironment =
    testing::AddGlobalTestEnvironment(new CoreEnvironment);

// Notes what a session tells, by identity only. Lists are used instead of sets so that a device
// told twice shows up as two entries.
struct Events : DeviceSessionEvents {
    void DeviceFound(const DeviceRecord &record) override { found.append(record.identity); }
    void DeviceChanged(int, const DeviceRecord &record) override
    {
        changed.append(record.identity);
    }
    void DeviceGone(int, const QString &identity) override { gone.append(identity); }
    void SessionProblem(const QString &problem) override { problems.append(problem); }

    QStringList found;
    QStringList changed;
    QStringList gone;
    QStringList problems;
};

using Value = std::pair<QString, QString>;

struct SessionCase {
    const char *name;
    // A function and not a ready Family, so that building the table creates none; the test calls
    // it for its own row.
    Family (*family)();
    // One device of the first segment with all its values in order, and the
    // MAC of one of the second.
    std::vector<Value> sample;
    QString secondSegmentMac;
};

// Found by the test framework through argument-dependent lookup; it prints the row's name in place
// of the raw bytes of the struct.
void PrintTo(const SessionCase &row, std::ostream *out)
{
    *out << row.name;
}

const std::vector<SessionCase> &Cases()
{
    // Built on the first call, which comes while the tests are being registered, so it does not
    // depend on the order of other statics. The MAC must stay the fourth value of every sample,
    // because the test uses sample[3] as the device's identity. Texts are compared exactly, so
    // each row keeps its family's own separator: colons for smart and dh, dashes for mpeg4 and
    // dedicated.
    static const std::vector<SessionCase> cases{
        {"smart",
         &FuhoFamily,
         {{u"name"_s, u"smart2"_s},
          {u"ip"_s, u"10.81.1.11"_s},
          {u"httpPort"_s, u"80"_s},
          {u"mac"_s, u"00:11:22:00:00:01"_s},
          {u"netmask"_s, u"255.255.255.0"_s},
          {u"gateway"_s, u"10.81.1.254"_s},
          {u"rtspPort"_s, u"554"_s},
          {u"dns1"_s, u"10.81.1.254"_s},
          {u"dns2"_s, u"0.0.0.0"_s},
          {u"typeTag"_s, u"IPC"_s},
          {u"kind"_s, u"1"_s},
          {u"value510"_s, u"1"_s}},
         u"00:11:33:00:00:01"_s},
        {"mpeg4",
         &ImagiaFamily,
         {{u"name"_s, u"imagia3"_s},
          {u"ip"_s, u"10.82.1.162"_s},
          {u"httpPort"_s, u"80"_s},
          {u"mac"_s, u"00-22-44-00-00-02"_s},
          {u"netmask"_s, u"255.255.255.0"_s},
          {u"gateway"_s, u"10.82.1.254"_s},
          {u"address"_s, u"10.82.1.162:80"_s}},
         u"00-22-55-00-00-01"_s},
        {"dedicated",
         &HxwsFamily,
         {{u"name"_s, u"dedicated1"_s},
          {u"ip"_s, u"10.83.1.100"_s},
          {u"httpPort"_s, u"80"_s},
          {u"mac"_s, u"00-48-58-00-00-00"_s},
          {u"netmask"_s, u"255.255.255.0"_s},
          {u"gateway"_s, u"10.83.1.254"_s},
          {u"deviceKey"_s, u"HX000001"_s}},
         u"00-48-59-00-00-01"_s},
        {"dh",
         &DhFamily,
         {{u"name"_s, u"dh3"_s},
          {u"ip"_s, u"10.84.1.202"_s},
          {u"httpPort"_s, u"80"_s},
          {u"mac"_s, u"00:44:66:00:00:02"_s},
          {u"netmask"_s, u"255.255.255.0"_s},
          {u"gateway"_s, u"10.84.1.254"_s}},
         u"00:44:77:00:00:01"_s},
    };
    return cases;
}

std::vector<Value> ValuesOf(const DeviceRecord &record)
{
    // Keeps the record's order, so comparing the result also checks the order of the keys.
    std::vector<Value> values;
    for (const RecordValue &value : record.values)
        values.emplace_back(value.key, value.text);
    return values;
}

// The pointer refers into the caller's vector and is valid only while that vector lives unchanged.
// It is null when no record has the identity.
const DeviceRecord *ByIdentity(const std::vector<DeviceRecord> &records, const QString &identity)
{
    for (const DeviceRecord &record : records) {
        if (record.identity == identity)
            return &record;
    }
    return nullptr;
}

class SessionLanTest : public testing::TestWithParam<SessionCase>
{
protected:
    void SetUp() override
    {
        env = lan::CurrentLan(nullptr).value();
        // A fatal failure inside StartCamsim returns only from that function; this wrapper makes
        // SetUp stop as well. The first segment runs with the simulator's default addresses, three
        // devices per family.
        ASSERT_NO_FATAL_FAILURE(StartCamsim(
            cams1, env.cams1, {"--smart", "3", "--mpeg4", "3", "--dedicated", "3", "--dh", "3"}));
        // Other MAC prefixes keep the identities of the two segments apart: smart devices begin
        // with 00:11:22 on the first and 00:11:33 here. The first addresses lie ten apart (.10,
        // .20, .30, .40), so two devices per family cannot overlap.
        ASSERT_NO_FATAL_FAILURE(StartCamsim(cams2, env.cams2,
                                            {"--smart",
                                             "2",
                                             "--smart-first-ip",
                                             "10.77.2.10",
                                             "--smart-mac-prefix",
                                             "00:11:33",
                                             "--mpeg4",
                                             "2",
                                             "--mpeg4-first-ip",
                                             "10.77.2.40",
                                             "--mpeg4-mac-prefix",
                                             "00-22-55",
                                             "--dedicated",
                                             "2",
                                             "--dedicated-first-ip",
                                             "10.77.2.20",
                                             "--dedicated-mac-prefix",
                                             "00-48-59",
                                             "--dedicated-key",
                                             "HY",
                                             "--dh",
                                             "2",
                                             "--dh-first-ip",
                                             "10.77.2.30",
                                             "--dh-mac-prefix",
                                             "00:44:77"}));
    }

    void StartCamsim(std::unique_ptr<lan::ChildProcess> &camsim, const std::string &ns,
                     std::vector<std::string> options)
    {
        // The program's path has to be the first element of the command, ahead of its options.
        options.insert(options.begin(), lan::CamsimPath(env));
        camsim = std::make_unique<lan::ChildProcess>(ns, std::move(options));
        // Searching before the simulator is ready could lose the first request, so nothing goes on
        // until it prints this line.
        ASSERT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    // Runs the event loop until the session lists `count` devices or the time is up.
    static void WaitForListed(const DeviceSession &session, std::size_t count)
    {
        // Running out of time is not reported here; the caller checks the number of records
        // afterwards.
        QDeadlineTimer deadline(kListedTimeoutMs);
        while (session.Records().size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, kSliceMs);
    }

    static void RunFor(int milliseconds)
    {
        // Always uses the full time, even when nothing arrives, so that late or repeated answers
        // still reach the session.
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, kSliceMs);
    }

    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
};

TEST_P(SessionLanTest, FindsEveryDeviceOnceWithItsValuesAndAdapter)
{
    const SessionCase &row = GetParam();
    const Family family = row.family();
    // The session reports to this object by reference, so it is declared first and destroyed last.
    Events events;
    const std::unique_ptr<DeviceSession> session = family.createSession({}, events);
    // When Start fails, the reasons have come through SessionProblem, so they are printed with the
    // failure.
    ASSERT_TRUE(session->Start()) << events.problems.join(u'\n').toStdString();
    WaitForListed(*session, kDevices);
    // All devices are listed by now; the extra time lets repeated answers arrive, which must cause
    // neither a second find nor a change.
    RunFor(kRepeatsMs);

    const std::vector<DeviceRecord> records = session->Records();
    ASSERT_EQ(records.size(), kDevices);
    QSet<QString> identities;
    for (const DeviceRecord &record : records) {
        EXPECT_EQ(record.familyCode, family.familyCode);
        identities.insert(record.identity);
    }
    // Five records with five different identities, so no device is listed twice.
    EXPECT_EQ(identities.size(), qsizetype(kDevices));
    EXPECT_EQ(QSet<QString>(events.found.begin(), events.found.end()), identities);
    // Together with the equal sets above, five entries mean that each device was told exactly
    // once.
    EXPECT_EQ(events.found.size(), qsizetype(kDevices));
    EXPECT_TRUE(events.changed.isEmpty()) << events.changed.join(u' ').toStdString();
    EXPECT_TRUE(events.problems.isEmpty()) << events.problems.join(u'\n').toStdString();

    // Index 3 is the MAC, which serves as the identity in these families.
    const DeviceRecord *sample = ByIdentity(records, row.sample[3].second);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(ValuesOf(*sample), row.sample);
    // The adapter is the one the answer came in on: a device of the first segment must name eth0
    // with this host's address there, one of the second eth1.
    EXPECT_EQ(sample->adapter, (RecordAdapter{u"eth0"_s, QString::fromStdString(env.pcIp1)}));
    const DeviceRecord *second = ByIdentity(records, row.secondSegmentMac);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->adapter, (RecordAdapter{u"eth1"_s, QString::fromStdString(env.pcIp2)}));

    session->Search();
    // Checked before the event loop runs again, so Search itself must have emptied the list, not a
    // later answer.
    EXPECT_TRUE(session->Records().empty());
    WaitForListed(*session, kDevices);
    EXPECT_EQ(session->Records().size(), kDevices);
    // Devices already known are told again after a new search: 5 from the first and 5 from the
    // second make 10.
    EXPECT_EQ(events.found.size(), qsizetype(2 * kDevices));
    session->Stop();
}

INSTANTIATE_TEST_SUITE_P(UdpFamilies, SessionLanTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SessionCase> &info) {
                             // Row names become part of the test names, so they must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
