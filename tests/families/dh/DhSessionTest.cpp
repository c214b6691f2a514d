// The DH session's model, fed as the SDK's thread feeds it: one record per
// MAC, the first reply of each kept for the page while the records follow the
// latest, and every reply shown to the reply watch, repeats included.
#include "DhSession.h"
#include "DhRecord.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QStringList>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace
{

struct Events : DeviceSessionEvents {
    void DeviceFound(const DeviceRecord &record) override { found.append(record.identity); }
    void DeviceChanged(int index, const DeviceRecord &record) override
    {
        changed.append(QString::number(index) + u' ' + record.Text(RecordKey::kIp));
    }
    void DeviceGone(int, const QString &identity) override { gone.append(identity); }
    void SessionProblem(const QString &problem) override { problems.append(problem); }

    QStringList found;
    QStringList changed;
    QStringList gone;
    QStringList problems;
};

class DhSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        session.WatchReplies([this](const DhDeviceInfo &device) {
            watched.append(QString::fromLatin1(device.name));
        });
    }

    // The reply as the SDK's thread hands it over; true when it was new.
    bool Reply(const DhDeviceInfo &device)
    {
        platform::LRESULT isNew = 0;
        std::atomic<bool> done{false};
        std::thread sdk([&] {
            isNew = platform::SendWindowMessage(session.GetSafeHwnd(), kWmDhDeviceFound,
                                                reinterpret_cast<platform::WPARAM>(&device), 0);
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, kSliceMs);
        sdk.join();
        return isNew != 0;
    }

    static constexpr int kSliceMs = 10;
    Events events;
    DhSession session{events};
    QStringList watched;
};

TEST_F(DhSessionTest, KeepsTheFirstReplyOfEachMacAndTellsChangesOfTheLatest)
{
    EXPECT_TRUE(Reply(DhRecord("00:44:66:00:00:0B", "10.77.1.11", "B")));
    EXPECT_TRUE(Reply(DhRecord("00:44:66:00:00:0A", "10.77.1.10", "A")));
    EXPECT_FALSE(Reply(DhRecord("00:44:66:00:00:0B", "10.77.1.11", "B")));
    EXPECT_FALSE(Reply(DhRecord("00:44:66:00:00:0B", "10.77.1.99", "B moved")));

    EXPECT_EQ(events.found, (QStringList{u"00:44:66:00:00:0B"_s, u"00:44:66:00:00:0A"_s}));
    EXPECT_EQ(events.changed, QStringList{u"0 10.77.1.99"_s});
    EXPECT_EQ(watched, (QStringList{u"B"_s, u"A"_s, u"B"_s, u"B moved"_s}));

    ASSERT_EQ(session.FoundDevices().size(), 2u);
    EXPECT_STREQ(session.FoundDevices()[0].ip, "10.77.1.11");
    EXPECT_NE(session.FoundDevices().Find(u"00:44:66:00:00:0B"_s, u"10.77.1.11"_s), nullptr);
    const std::vector<DeviceRecord> records = session.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Text(RecordKey::kIp), u"10.77.1.99"_s);
    ASSERT_NE(records[1].RawAs<DhDeviceInfo>(), nullptr);
    EXPECT_STREQ(records[1].RawAs<DhDeviceInfo>()->name, "A");
    EXPECT_TRUE(events.gone.isEmpty());
    EXPECT_TRUE(events.problems.isEmpty());
}

// Before Start the SDK is not running: nothing is sent and nothing forgotten.
TEST_F(DhSessionTest, SearchesOfAStoppedSessionDoNothing)
{
    ASSERT_TRUE(Reply(DhRecord("00:44:66:00:00:0A", "10.77.1.10", "A")));
    session.Search();
    session.SearchAgain();
    session.SearchAddresses({QHostAddress(u"10.77.1.2"_s).toIPv4Address()});
    EXPECT_EQ(session.Records().size(), 1u);
    EXPECT_TRUE(events.problems.isEmpty());
}

} // namespace
