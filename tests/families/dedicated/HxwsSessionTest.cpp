// The dedicated session's events without a network: replies handed to its
// window as the library's callback hands them. A found device takes its place
// in ip order, which FoundPlace tells while it is found; a repeated reply with
// other values is a change at the stored device's place, also among devices
// with the same ip; a repeat that matches is told nothing, but the reply
// watch hears every reply; a search again keeps the model.
#include "HxwsSession.h"
#include "HxwsMulticastSearch.h"
#include "HxwsRecordBuilder.h"
#include "WindowMessages.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

struct Recorder : DeviceSessionEvents {
    void DeviceFound(const DeviceRecord &record) override
    {
        told.append(u"found "_s + record.Text(RecordKey::kName));
        if (session)
            told.last() += u" at %1"_s.arg(session->FoundPlace());
    }
    void DeviceChanged(int index, const DeviceRecord &record) override
    {
        told.append(u"changed %1 %2"_s.arg(index).arg(record.Text(RecordKey::kName)));
    }
    void DeviceGone(int, const QString &identity) override { told.append(u"gone "_s + identity); }
    void SessionProblem(const QString &problem) override { told.append(problem); }

    QStringList told;
    const HxwsSession *session = nullptr;
};

HxwsDeviceInfo Reply(const std::string &key, const std::string &ip, const std::string &name)
{
    return HxwsRecordBuilder().Key(key).Ip(ip).Mac("00-48-58-" + key).Name(name).Port("80");
}

class HxwsSessionTest : public testing::Test
{
protected:
    void Deliver(const HxwsDeviceInfo &reply)
    {
        session.SendWindowMessage(kWmHxwsDeviceFound, reinterpret_cast<platform::WPARAM>(&reply),
                                  0);
    }

    QStringList Names() const
    {
        QStringList names;
        for (const DeviceRecord &record : session.Records())
            names.append(record.Text(RecordKey::kName));
        return names;
    }

    Recorder events;
    HxwsSession session{{}, events};
};

TEST_F(HxwsSessionTest, ChangesAreToldAtTheStoredDevicesPlaceInIpOrder)
{
    Deliver(Reply("03", "10.0.0.3", "c"));
    Deliver(Reply("01", "10.0.0.1", "a"));
    Deliver(Reply("02", "10.0.0.1", "b"));
    Deliver(Reply("01", "10.0.0.1", "a"));
    Deliver(Reply("02", "10.0.0.1", "b2"));
    Deliver(Reply("03", "10.0.0.3", "c2"));

    EXPECT_EQ(events.told, (QStringList{u"found c"_s, u"found a"_s, u"found b"_s, u"changed 1 b2"_s,
                                        u"changed 2 c2"_s}));
    EXPECT_EQ(Names(), (QStringList{u"a"_s, u"b2"_s, u"c2"_s}));
}

TEST_F(HxwsSessionTest, FoundDevicesTellTheirPlaceAndTheWatchHearsEveryReply)
{
    events.session = &session;
    QStringList heard;
    session.SetReplyWatch([&](const HxwsDeviceInfo &reply) {
        heard.append(QString::fromLatin1(HxwsFieldText(reply.name)));
    });
    Deliver(Reply("03", "10.0.0.3", "c"));
    Deliver(Reply("01", "10.0.0.1", "a"));
    Deliver(Reply("01", "10.0.0.1", "a"));
    Deliver(Reply("02", "10.0.0.2", "b"));
    session.SearchAgain();
    Deliver(Reply("01", "10.0.0.1", "a"));

    EXPECT_EQ(events.told, (QStringList{u"found c at 0"_s, u"found a at 0"_s, u"found b at 1"_s}));
    EXPECT_EQ(heard, (QStringList{u"c"_s, u"a"_s, u"a"_s, u"b"_s, u"a"_s}));
    EXPECT_EQ(Names(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(session.Endpoint(), nullptr);
}

TEST_F(HxwsSessionTest, ASearchEmptiesTheListWithoutEvents)
{
    Deliver(Reply("01", "10.0.0.1", "a"));
    session.Search();
    Deliver(Reply("01", "10.0.0.1", "a"));
    EXPECT_EQ(events.told, (QStringList{u"found a"_s, u"found a"_s}));
    EXPECT_EQ(Names(), QStringList{u"a"_s});
}

} // namespace
