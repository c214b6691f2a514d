// The MPEG4 session's additions for its list page, driven through the answers
// its receiver would post, without a socket: every answer heard, repeats
// included, the records' events, the receiver failures' handlers; and the
// page's records, found by MAC and whole address text.
#include "ImagiaSession.h"
#include "ImagiaListedRecords.h"
#include "ImagiaRecord.h"
#include "WindowMessages.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

template <std::size_t N> void SetText(char16_t (&field)[N], const QString &text)
{
    std::fill(field, field + N, u'\0');
    std::copy_n(text.utf16(), std::min<qsizetype>(text.size(), N - 1), field);
}

ImagiaDeviceInfo Device(const QString &name, const QString &mac, const QString &address)
{
    ImagiaDeviceInfo device{};
    SetText(device.name, name);
    SetText(device.mac, mac);
    SetText(device.address, address);
    return device;
}

struct Events : DeviceSessionEvents {
    void DeviceFound(const DeviceRecord &record) override
    {
        told << u"found "_s + record.Text(RecordKey::kName);
    }
    void DeviceChanged(int index, const DeviceRecord &record) override
    {
        told << u"changed %1 "_s.arg(index) + record.Text(RecordKey::kName);
    }
    void DeviceGone(int index, const QString &) override { told << u"gone %1"_s.arg(index); }
    void SessionProblem(const QString &problem) override { problems << problem; }

    QStringList told;
    QStringList problems;
};

class ImagiaSessionTest : public testing::Test
{
protected:
    void Answer(const ImagiaDeviceInfo &device)
    {
        session.SendWindowMessage(kWmImagiaDeviceFound,
                                  reinterpret_cast<platform::WPARAM>(new ImagiaDeviceInfo(device)));
    }

    Events events;
    ImagiaSession session{events};
};

TEST_F(ImagiaSessionTest, EveryAnswerIsHeardOnceTheRecordsTookItIn)
{
    QStringList heard;
    session.SetAnswerHeard([&](const DeviceRecord &answer) {
        heard << answer.Text(RecordKey::kName) + u' ' + QString::number(events.told.size());
        ASSERT_NE(answer.RawAs<ImagiaDeviceInfo>(), nullptr);
    });
    Answer(Device(u"a"_s, u"AA"_s, u"10.0.0.1:80"_s));
    Answer(Device(u"a"_s, u"AA"_s, u"10.0.0.1:80"_s));
    Answer(Device(u"b"_s, u"AA"_s, u"10.0.0.1:80"_s));
    Answer(Device(u"c"_s, u"AA"_s, u"10.0.0.1:080"_s));

    EXPECT_EQ(heard, (QStringList{u"a 1"_s, u"a 1"_s, u"b 2"_s, u"c 3"_s}));
    EXPECT_EQ(events.told, (QStringList{u"found a"_s, u"changed 0 b"_s, u"found c"_s}));
    ASSERT_EQ(session.Records().size(), 2u);
    EXPECT_EQ(session.Records()[0].Text(RecordKey::kName), u"b"_s);
}

TEST_F(ImagiaSessionTest, ReceiverFailuresGoToTheirHandlersOrElseAreProblems)
{
    session.SendWindowMessage(kWmImagiaBindFailed, 0);
    ASSERT_EQ(events.problems.size(), 1);
    EXPECT_TRUE(events.problems[0].contains(u"9999"_s));

    int portInUse = 0;
    session.SetReceiverFailures({[&] { ++portInUse; }, {}});
    session.SendWindowMessage(kWmImagiaBindFailed, 0);
    EXPECT_EQ(portInUse, 1);
    EXPECT_EQ(events.problems.size(), 1);
}

TEST(ImagiaListedRecordsTest, FindsByMacAndTheWholeAddressTextAcrossChanges)
{
    ImagiaListedRecords records;
    records.Add(ImagiaDeviceRecord(Device(u"padded"_s, u"CC:01"_s, u"10.0.3.4:080"_s)));
    records.Add(ImagiaDeviceRecord(Device(u"other"_s, u"CC:02"_s, u"10.0.3.4:80"_s)));
    records.Add(ImagiaDeviceRecord(Device(u"exact"_s, u"CC:01"_s, u"10.0.3.4:80"_s)));
    records.Add(ImagiaDeviceRecord(Device(u"second"_s, u"CC:01"_s, u"10.0.3.4:80"_s)));
    const auto nameOf = [&](const QString &mac, const QString &address) {
        const DeviceRecord *found = records.Find(mac, address);
        return found ? found->Text(RecordKey::kName) : QString();
    };
    EXPECT_EQ(nameOf(u"CC:01"_s, u"10.0.3.4:80"_s), u"exact"_s);
    EXPECT_EQ(nameOf(u"CC:01"_s, u"10.0.3.4:8"_s), QString());

    records.Replace(2, ImagiaDeviceRecord(Device(u"renamed"_s, u"CC:01"_s, u"10.0.3.4:80"_s)));
    EXPECT_EQ(nameOf(u"CC:01"_s, u"10.0.3.4:80"_s), u"renamed"_s);

    records.Remove(0);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(nameOf(u"CC:01"_s, u"10.0.3.4:80"_s), u"renamed"_s);
    EXPECT_EQ(nameOf(u"CC:02"_s, u"10.0.3.4:80"_s), u"other"_s);
    EXPECT_EQ(nameOf(u"CC:01"_s, u"10.0.3.4:080"_s), QString());

    records.Clear();
    EXPECT_EQ(nameOf(u"CC:02"_s, u"10.0.3.4:80"_s), QString());
}

} // namespace
