// The ONVIF session in the virtual LAN against camsim's ONVIF cameras,
// without widgets: the right login lists every camera with its device
// information, a wrong one lists them as needing a password after one
// refused login each and none more at the next search, a login given in the
// settings is used over the credential store, a login entered for one camera
// reads that camera with it, a watched camera is read again at every
// verification round until it is dropped, and a Bye takes a camera away.
#include "ChildProcess.h"
#include "CredentialStore.h"
#include "LanEnv.h"
#include "MemoryCredentialStore.h"
#include "OnvifCredentials.h"
#include "OnvifDeviceRecord.h"
#include "OnvifFamily.h"
#include "OnvifSession.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kCameras = 4;
constexpr int kManyCameras = 64;
constexpr int kReadyTimeoutMs = 5000;
constexpr int kRecordsTimeoutMs = 10000;
// How long to wait for logins that should not come.
constexpr int kQuietMs = 1500;

class CoreEnvironment : public testing::Environment
{
public:
    void SetUp() override { application = std::make_unique<QCoreApplication>(argc, argv); }
    void TearDown() override { application.reset(); }

private:
    int argc = 1;
    char name[24] = "onvif_session_lan_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
};

[[maybe_unused]] testing::Environment *const kCoreEnvironment =
    testing::AddGlobalTestEnvironment(new CoreEnvironment);

// What the session told, in order.
class RecordedEvents : public DeviceSessionEvents
{
public:
    void DeviceFound(const DeviceRecord &record) override
    {
        found.push_back(record);
        if (afterFound)
            afterFound();
    }
    void DeviceChanged(int index, const DeviceRecord &record) override
    {
        changed.emplace_back(index, record);
    }
    void DeviceGone(int index, const QString &identity) override
    {
        gone.emplace_back(index, identity);
    }
    void SessionProblem(const QString &problem) override { problems.append(problem); }

    std::vector<DeviceRecord> found;
    std::vector<std::pair<int, DeviceRecord>> changed;
    std::vector<std::pair<int, QString>> gone;
    QStringList problems;
    std::function<void()> afterFound;
};

class OnvifSessionLan : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        ASSERT_TRUE(current) << whyNot;
        env = *current;
    }

    void TearDown() override
    {
        session.reset();
        cameras.reset();
        platform::SetCredentialStore(nullptr);
    }

    static void SetStorePassword(const QString &password)
    {
        auto store = std::make_shared<platform::MemoryCredentialStore>();
        store->write(QString::fromUtf16(platform::kOnvifDevicePasswordKey), password);
        platform::SetCredentialStore(store);
    }

    void StartCameras(int count)
    {
        cameras = std::make_unique<lan::ChildProcess>(
            env.cams1,
            std::vector<std::string>{env.binDir + "/camsim", "--onvif", std::to_string(count)});
        ASSERT_TRUE(cameras->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    void StartSession(const SessionSettings &settings = {})
    {
        session = OnvifFamily().createSession(settings, events);
        ASSERT_TRUE(session->Start()) << events.problems.join(u'|').toStdString();
    }

    // `count` records, each with `needsPassword` and, when read, its firmware.
    bool AllRead(int count, int needsPassword) const
    {
        const std::vector<DeviceRecord> records = session->Records();
        if (records.size() != std::size_t(count))
            return false;
        for (const DeviceRecord &record : records) {
            const RecordValue *refused = record.Value(OnvifRecordKey::kNeedsPassword);
            if (!refused || refused->number != needsPassword)
                return false;
            if (!needsPassword && record.Text(RecordKey::kFirmware).isEmpty())
                return false;
        }
        return true;
    }

    // camsim's count of refused logins, per camera MAC.
    std::map<std::string, int> RefusedLogins() const
    {
        std::map<std::string, int> refused;
        const std::string prefix = "onvif ";
        for (const std::string &line : cameras->Lines()) {
            if (line.rfind(prefix, 0) != 0 || line.find(", refused") == std::string::npos)
                continue;
            const std::size_t colon = line.find(": ", prefix.size());
            ++refused[line.substr(prefix.size(), colon - prefix.size())];
        }
        return refused;
    }

    // OnvifFamily's sessions are OnvifSessions.
    OnvifSession &Onvif() const { return *static_cast<OnvifSession *>(session.get()); }

    // The DeviceChanged events of `index` that told a reading, from the `from`-th event on.
    int ReadingsOf(int index, std::size_t from) const
    {
        int readings = 0;
        const OnvifDeviceInfo *before = nullptr;
        for (std::size_t i = 0; i < events.changed.size(); ++i) {
            const auto &[at, record] = events.changed[i];
            if (at != index)
                continue;
            const OnvifDeviceInfo *after = record.RawAs<OnvifDeviceInfo>();
            if (i >= from && before && OnvifSession::IsReading(*before, *after))
                ++readings;
            before = after;
        }
        return readings;
    }

    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cameras;
    RecordedEvents events;
    std::unique_ptr<DeviceSession> session;
};

TEST_F(OnvifSessionLan, TheRightLoginListsEveryCameraWithItsDeviceInformation)
{
    SetStorePassword(u"camsim"_s);
    StartCameras(kCameras);
    StartSession();
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRead(kCameras, 0); }, kRecordsTimeoutMs));
    const QString cameraIp = QString::fromStdString(env.cams1Ip);
    for (const DeviceRecord &record : session->Records()) {
        EXPECT_EQ(record.identity, record.Text(RecordKey::kMac));
        EXPECT_FALSE(record.identity.isEmpty());
        for (const QString &key :
             {RecordKey::kName, RecordKey::kIp, RecordKey::kHttpPort, RecordKey::kGateway,
              RecordKey::kNetmask, RecordKey::kModel, RecordKey::kSerialNumber,
              OnvifRecordKey::kHostname, OnvifRecordKey::kEndpoint, OnvifRecordKey::kPrefixLength})
            EXPECT_FALSE(record.Text(key).isEmpty()) << key.toStdString();
        EXPECT_EQ(record.Text(RecordKey::kManufacturer), u"camsim"_s);
        EXPECT_EQ(record.Text(OnvifRecordKey::kHardwareId), u"camsim-1"_s);
        EXPECT_TRUE(record.Text(OnvifRecordKey::kManufacturerModel).startsWith(u"camsim/"_s));
        EXPECT_TRUE(record.Text(OnvifRecordKey::kXAddr).startsWith(u"http://"_s + cameraIp + u':'));
        ASSERT_NE(record.RawAs<OnvifDeviceInfo>(), nullptr);
        EXPECT_EQ(record.RawAs<OnvifDeviceInfo>()->sourceIp, cameraIp);
    }
    // Found with what discovery told, changed when read.
    ASSERT_EQ(events.found.size(), std::size_t(kCameras));
    for (const DeviceRecord &record : events.found) {
        EXPECT_EQ(record.identity, record.Text(OnvifRecordKey::kEndpoint));
        EXPECT_TRUE(record.Text(RecordKey::kMac).isEmpty());
    }
    ASSERT_FALSE(events.changed.empty());
    const auto &[index, last] = events.changed.back();
    EXPECT_EQ(last.identity, session->Records()[std::size_t(index)].identity);
    EXPECT_TRUE(RefusedLogins().empty());
}

// Cameras lock an account after a few refused logins: a wrong password is
// tried once per camera, and not again at the next search.
TEST_F(OnvifSessionLan, AWrongPasswordIsRefusedOncePerCamera)
{
    SetStorePassword(u"wrong"_s);
    StartCameras(kManyCameras);
    StartSession();
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRead(kManyCameras, 1); }, kRecordsTimeoutMs));
    for (const DeviceRecord &record : session->Records()) {
        EXPECT_FALSE(record.Text(RecordKey::kName).isEmpty());
        EXPECT_EQ(record.identity, record.Text(OnvifRecordKey::kEndpoint));
    }
    QTest::qWait(kQuietMs);
    const std::map<std::string, int> refused = RefusedLogins();
    EXPECT_EQ(refused.size(), std::size_t(kManyCameras));
    for (const auto &[mac, count] : refused)
        EXPECT_EQ(count, 1) << mac;

    session->Search();
    EXPECT_TRUE(session->Records().empty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRead(kManyCameras, 1); }, kRecordsTimeoutMs));
    QTest::qWait(kQuietMs);
    EXPECT_EQ(RefusedLogins(), refused) << "the refused password was sent again";
}

TEST_F(OnvifSessionLan, TheLoginOfTheSettingsIsUsedOverTheStore)
{
    SetStorePassword(u"wrong"_s);
    StartCameras(kCameras);
    SessionSettings settings;
    settings.user = u"admin"_s;
    settings.password = u"camsim"_s;
    settings.loginGiven = true;
    StartSession(settings);
    EXPECT_TRUE(QTest::qWaitFor([this] { return AllRead(kCameras, 0); }, kRecordsTimeoutMs));
    EXPECT_TRUE(RefusedLogins().empty());
}

// The settings dialog's login for one camera is used for it alone, tried
// at once even though the session's own login was refused.
TEST_F(OnvifSessionLan, ALoginEnteredForOneCameraReadsIt)
{
    SetStorePassword(u"wrong"_s);
    StartCameras(kCameras);
    StartSession();
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRead(kCameras, 1); }, kRecordsTimeoutMs));
    const QString endpoint = session->Records()[0].Text(OnvifRecordKey::kEndpoint);
    const OnvifCredentials login{u"admin"_s, u"camsim"_s};
    Onvif().SetCredentials(endpoint, login);
    EXPECT_EQ(Onvif().CredentialsFor(endpoint), login);
    EXPECT_EQ(
        Onvif().CredentialsFor(session->Records()[1].Text(OnvifRecordKey::kEndpoint)).password,
        u"wrong"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !session->Records()[0].Text(RecordKey::kFirmware).isEmpty(); },
        kRecordsTimeoutMs));
    const std::vector<DeviceRecord> records = session->Records();
    EXPECT_EQ(records[0].Value(OnvifRecordKey::kNeedsPassword)->number, 0);
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_EQ(records[i].Value(OnvifRecordKey::kNeedsPassword)->number, 1) << i;
    for (const auto &[mac, count] : RefusedLogins())
        EXPECT_EQ(count, 1) << mac;
}

// A change is verified by readings: a watched camera is read again at every
// round, and no more once the round's test drops it.
TEST_F(OnvifSessionLan, AWatchedCameraIsReadAgainAtEveryRound)
{
    SetStorePassword(u"camsim"_s);
    StartCameras(kCameras);
    StartSession();
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRead(kCameras, 0); }, kRecordsTimeoutMs));
    QTest::qWait(kQuietMs);
    const QString endpoint = session->Records()[0].Text(OnvifRecordKey::kEndpoint);
    Onvif().Watch(endpoint);
    const auto always = [](const QString &) { return true; };
    std::size_t from = events.changed.size();
    Onvif().ReadWatched(always);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadingsOf(0, from) >= 1; }, kRecordsTimeoutMs));
    EXPECT_EQ(ReadingsOf(1, from), 0);

    Onvif().ReadWatched([](const QString &) { return false; });
    QTest::qWait(kQuietMs);
    from = events.changed.size();
    Onvif().ReadWatched(always);
    QTest::qWait(kQuietMs);
    EXPECT_EQ(ReadingsOf(0, from), 0);
}

// A consumer that has what it wanted stops the session from inside the event.
TEST_F(OnvifSessionLan, StoppingFromAnEventEndsEveryEvent)
{
    SetStorePassword(u"camsim"_s);
    StartCameras(kCameras);
    events.afterFound = [this] { session->Stop(); };
    StartSession();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !events.found.empty(); }, kRecordsTimeoutMs));
    QTest::qWait(kQuietMs);
    EXPECT_EQ(events.found.size(), 1u);
    EXPECT_TRUE(events.changed.empty());
    EXPECT_EQ(session->Records().size(), 1u);
    EXPECT_TRUE(RefusedLogins().empty());
}

TEST_F(OnvifSessionLan, AByeTakesTheCameraAway)
{
    SetStorePassword(u"camsim"_s);
    StartCameras(kCameras);
    StartSession();
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRead(kCameras, 0); }, kRecordsTimeoutMs));
    std::vector<QString> identities;
    for (const DeviceRecord &record : session->Records())
        identities.push_back(record.identity);
    cameras->Stop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return session->Records().empty(); }, kRecordsTimeoutMs));
    ASSERT_EQ(events.gone.size(), identities.size());
    std::vector<QString> goneIdentities;
    for (const auto &[index, identity] : events.gone)
        goneIdentities.push_back(identity);
    std::sort(identities.begin(), identities.end());
    std::sort(goneIdentities.begin(), goneIdentities.end());
    EXPECT_EQ(goneIdentities, identities);
}

} // namespace
