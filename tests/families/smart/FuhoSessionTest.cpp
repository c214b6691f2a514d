// The smart session against the fake library: the records it tells, the
// slots' rows it keeps for the page, and the searches that keep or empty them.
#include "FuhoSession.h"
#include "FakeNexoSdk.h"
#include "LumoFields.h"

#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kWaitMs = 2000;

class RecordingEvents : public DeviceSessionEvents
{
public:
    void DeviceFound(const DeviceRecord &record) override { found.push_back(record.Text(u"ip"_s)); }
    void DeviceChanged(int index, const DeviceRecord &) override { changed.push_back(index); }
    void DeviceGone(int, const QString &) override {}
    void SessionProblem(const QString &problem) override { problems.push_back(problem); }

    std::vector<QString> found;
    std::vector<int> changed;
    std::vector<QString> problems;
};

const LumoDeviceRecord kGate = fakenexo::Device("gate", "10.77.1.10", "00:11:22:00:00:00");
const LumoDeviceRecord kYard = fakenexo::Device("yard", "10.77.1.11", "00:11:22:00:00:01");

LumoDeviceRecord With(LumoDeviceRecord record, const char *ip, bool inUse = true)
{
    SetFieldText(record.ip, QString::fromLatin1(ip));
    record.inUse = inUse ? 1 : 0;
    return record;
}

class FuhoSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fakenexo::Reset();
        session.OnTableListed([this] { ++listings; });
        ASSERT_TRUE(session.Start());
    }

    void TearDown() override
    {
        session.Stop();
        fakenexo::Reset();
    }

    // The table changes and the service thread reports it; waits for the walk.
    void Walk(std::vector<LumoDeviceRecord> table)
    {
        fakenexo::Fake().table = std::move(table);
        const int before = listings;
        fakenexo::PostFromServiceThread(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return listings > before; }, kWaitMs));
    }

    RecordingEvents events;
    FuhoSession session{events};
    int listings = 0;
};

// Each in-use slot shows the record of its mac and ip; a device that answers
// from a new address is a new record, shown by its old slot.
TEST_F(FuhoSessionTest, TableRowsNameTheRecordsTheSlotsShow)
{
    Walk({kGate, With(kYard, "10.77.1.99", false), kYard});
    EXPECT_EQ(session.TableRows(), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(session.TableHeldSlots());

    Walk({With(kGate, "10.77.1.50"), kYard});
    EXPECT_EQ(session.TableRows(), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(events.found,
              (std::vector<QString>{u"10.77.1.10"_s, u"10.77.1.11"_s, u"10.77.1.50"_s}));
    ASSERT_EQ(session.Records().size(), 3u);

    LumoDeviceRecord renamed = kYard;
    SetFieldText(renamed.name, u"lobby"_s);
    Walk({renamed});
    EXPECT_EQ(session.TableRows(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(events.changed, (std::vector<int>{1}));
    EXPECT_EQ(std::memcmp(session.Records()[1].RawAs<LumoDeviceRecord>(), &renamed, sizeof renamed),
              0);

    Walk({});
    EXPECT_TRUE(session.TableRows().empty());
    EXPECT_FALSE(session.TableHeldSlots());
}

// The verification's search empties the library's table and keeps the
// records; the user's search empties both.
TEST_F(FuhoSessionTest, SearchAgainKeepsTheRecordsAndSearchEmptiesThem)
{
    EXPECT_NE(session.Handle(), nullptr);
    Walk({kGate, kYard});
    fakenexo::Fake().calls.clear();

    session.SearchAgain();
    EXPECT_EQ(fakenexo::Fake().calls, (std::vector<std::string>{"ClearDevice", "Query"}));
    EXPECT_EQ(session.Records().size(), 2u);
    Walk({kYard});
    EXPECT_EQ(session.TableRows(), (std::vector<std::size_t>{1}));
    EXPECT_TRUE(events.changed.empty());

    session.Search();
    EXPECT_TRUE(session.Records().empty());
    EXPECT_TRUE(session.TableRows().empty());
    Walk({kYard});
    EXPECT_EQ(session.TableRows(), (std::vector<std::size_t>{0}));
    EXPECT_EQ(events.found.size(), 3u);

    session.Stop();
    EXPECT_EQ(session.Handle(), nullptr);
    session.SearchAgain();
    EXPECT_EQ(fakenexo::Fake().calls.back(), "ReleaseObject");
}

} // namespace
