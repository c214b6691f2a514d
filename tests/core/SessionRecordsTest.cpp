// SessionRecords: which answers are told as found, which as changed and which
// not at all, and that a cleared or silenced list keeps its records right.
#include "SessionRecords.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// Feeds hand-made answers into a SessionRecords and compares the exact sequence of events it sends
// with an expected list. Recorder turns an event into one line of text, in call order, so a single
// comparison covers what was told, what was left out and the index given. The tests also read
// Records() to see the state behind the events.
struct Recorder : DeviceSessionEvents {
    void DeviceFound(const DeviceRecord &record) override
    {
        told.append(u"found "_s + record.identity);
    }
    void DeviceChanged(int index, const DeviceRecord &record) override
    {
        told.append(u"changed %1 %2 %3"_s.arg(index).arg(record.identity, record.Text(u"ip"_s)));
    }
    void DeviceGone(int index, const QString &identity) override
    {
        told.append(u"gone %1 %2"_s.arg(index).arg(identity));
    }
    void SessionProblem(const QString &problem) override { told.append(problem); }

    QStringList told;
};

// The identity is the MAC, while the tests pass Found and Answered a separate key such as "a".
DeviceRecord Device(const QString &mac, const QString &ip, const QString &adapter = u"eth0"_s)
{
    DeviceRecord record;
    record.identity = mac;
    record.adapter = {adapter, u"10.77.1.1"_s};
    record.Set(u"mac"_s, mac);
    record.Set(u"ip"_s, ip);
    return record;
}

class SessionRecordsTest : public testing::Test
{
protected:
    // Declared before records, which keeps reporting to it: members are destroyed in reverse
    // order, so the recorder outlives its sender.
    Recorder events;
    SessionRecords records{events};
};

TEST_F(SessionRecordsTest, OnlyNewDevicesAndOtherValuesOrAdaptersAreTold)
{
    records.Found(u"a"_s, Device(u"A"_s, u"10.0.0.1"_s));
    records.Found(u"b"_s, Device(u"B"_s, u"10.0.0.2"_s));
    records.Answered(u"b"_s, Device(u"B"_s, u"10.0.0.2"_s));
    records.Answered(u"b"_s, Device(u"B"_s, u"10.0.0.9"_s));
    // Only the adapter differs, yet this is told as a change; the event text carries no adapter,
    // so the record is checked for it below.
    records.Answered(u"a"_s, Device(u"A"_s, u"10.0.0.1"_s, u"eth1"_s));
    records.Answered(u"unknown"_s, Device(u"C"_s, u"10.0.0.3"_s));

    EXPECT_EQ(events.told, (QStringList{u"found A"_s, u"found B"_s, u"changed 1 B 10.0.0.9"_s,
                                        u"changed 0 A 10.0.0.1"_s}));
    ASSERT_EQ(records.Records().size(), 2u);
    EXPECT_EQ(records.Records()[0].adapter.name, u"eth1"_s);
    EXPECT_EQ(records.Records()[1].Text(u"ip"_s), u"10.0.0.9"_s);
}

TEST_F(SessionRecordsTest, AClearedListFindsItsDevicesAgainAtTheEnd)
{
    records.Found(u"a"_s, Device(u"A"_s, u"10.0.0.1"_s));
    records.Clear();
    // Clear has dropped the key, so this answer is ignored until Found brings the device back, now
    // behind B at index 1.
    records.Answered(u"a"_s, Device(u"A"_s, u"10.0.0.5"_s));
    records.Found(u"b"_s, Device(u"B"_s, u"10.0.0.2"_s));
    records.Found(u"a"_s, Device(u"A"_s, u"10.0.0.1"_s));
    records.Answered(u"a"_s, Device(u"A"_s, u"10.0.0.7"_s));

    EXPECT_EQ(events.told,
              (QStringList{u"found A"_s, u"found B"_s, u"found A"_s, u"changed 1 A 10.0.0.7"_s}));
    EXPECT_EQ(records.Records().size(), 2u);
}

TEST_F(SessionRecordsTest, ASilencedListKeepsTakingAnswersIn)
{
    records.Found(u"a"_s, Device(u"A"_s, u"10.0.0.1"_s));
    records.Silence();
    records.Found(u"b"_s, Device(u"B"_s, u"10.0.0.2"_s));
    // The stored address still changes, although no event follows.
    records.Answered(u"a"_s, Device(u"A"_s, u"10.0.0.3"_s));

    EXPECT_EQ(events.told, QStringList{u"found A"_s});
    ASSERT_EQ(records.Records().size(), 2u);
    EXPECT_EQ(records.Records()[0].Text(u"ip"_s), u"10.0.0.3"_s);
}

} // namespace
