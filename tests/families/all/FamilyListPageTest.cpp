// The schema list page over a session that the test drives event by event:
// its headings come from the schema in the list's order, its rows follow
// DeviceFound, DeviceChanged and DeviceGone with the records kept per row,
// each found or changed record reaches the merged list, and a search
// empties the rows and asks the session again.
#include "CFamilyListPage.h"

#include "BatchAddressButton.h"
#include "CPlainListCtrl.h"
#include "DialogItems.h"
#include "MainAllDevices.h"
#include "SchemaPageRegistration.h"
#include "SkinKit.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// A session that does nothing of its own: the test tells its events.
class DrivenSession : public DeviceSession
{
public:
    explicit DrivenSession(int *searches) : searches(searches) {}
    bool Start() override { return true; }
    void Stop() override {}
    void Search() override { ++*searches; }
    std::vector<DeviceRecord> Records() const override { return {}; }

private:
    int *searches;
};

DeviceRecord Record(const QString &name, const QString &ip, const QString &mac)
{
    DeviceRecord record;
    record.familyCode = u"D1"_s;
    record.identity = mac;
    record.Set(RecordKey::kName, name);
    record.Set(RecordKey::kIp, ip);
    record.Set(RecordKey::kMac, mac);
    return record;
}

class FamilyListPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::skin::SetMessageBoxHook([](QWidget *, const QString &, const QString &,
                                             unsigned) { return platform::skin::kResultOk; });
        PublishMainAllDevices(allDevices);
        Family family;
        family.stem = u"driven"_s;
        family.caption = u"driven";
        family.familyCode = u"D1"_s;
        // The list shows the MAC before the IP, whatever the order of the values.
        family.columns = {{RecordKey::kName, u"设备名称", 120, ColumnSort::kText, false, 0},
                          {RecordKey::kIp, u"IP地址", 110, ColumnSort::kIpv4, false, 2},
                          {RecordKey::kMac, u"MAC地址", 130, ColumnSort::kText, false, 1}};
        family.sameDevice = {SameDeviceTest::kMac};
        family.createSession = [this](const SessionSettings &, DeviceSessionEvents &told) {
            events = &told;
            return std::unique_ptr<DeviceSession>(std::make_unique<DrivenSession>(&searches));
        };
        registration = SchemaPageRegistration(family);
        page = registration.page.createListPage();
        page->Create(&parent);
        parent.resize(800, 600);
        page->Widget()->resize(800, 600);
        parent.show();
        list = qobject_cast<CPlainListCtrl *>(
            GetDlgItem(page->Widget(), CFamilyListPage::IDC_DEVICE_LIST));
    }

    void TearDown() override
    {
        page.reset();
        PublishMainAllDevices({});
        platform::skin::SetMessageBoxHook({});
    }

    QList<QStringList> Rows() const
    {
        QList<QStringList> rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.append(
                {list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2)});
        return rows;
    }

    QString Count() const
    {
        return qobject_cast<QLabel *>(GetDlgItem(page->Widget(), CFamilyListPage::IDC_DEVICE_COUNT))
            ->text();
    }

    const CFamilyListPage &Page() const { return dynamic_cast<CFamilyListPage &>(*page); }

    std::shared_ptr<AllDeviceList> allDevices = std::make_shared<AllDeviceList>();
    FamilyRegistration registration;
    QWidget parent;
    std::unique_ptr<IListPage> page;
    DeviceSessionEvents *events = nullptr;
    int searches = 0;
    CPlainListCtrl *list = nullptr;
};

TEST_F(FamilyListPageTest, TheRowsFollowTheSessionsEventsAndFeedTheMergedList)
{
    ASSERT_TRUE(list);
    ASSERT_TRUE(events);
    QStringList headings;
    for (int column = 0; column < list->GetHeaderCtrl()->count(); ++column)
        headings.append(list->model()->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headings, (QStringList{u"设备名称"_s, u"MAC地址"_s, u"IP地址"_s}));

    events->DeviceFound(Record(u"a"_s, u"10.0.0.1"_s, u"00:00:00:00:00:0A"_s));
    events->DeviceFound(Record(u"b"_s, u"10.0.0.2"_s, u"00:00:00:00:00:0B"_s));
    events->DeviceFound(Record(u"c"_s, u"10.0.0.3"_s, u"00:00:00:00:00:0C"_s));
    EXPECT_EQ(Count(), u"设备总数：3"_s);

    // b answers from another IP: its row changes; the merged list, which lists its
    // MAC already, keeps it once.
    events->DeviceChanged(1, Record(u"b2"_s, u"10.0.0.20"_s, u"00:00:00:00:00:0B"_s));
    events->DeviceGone(0, u"00:00:00:00:00:0A"_s);
    // Events for places the page does not hold change nothing.
    events->DeviceChanged(5, Record(u"x"_s, u"10.0.0.9"_s, u"00:00:00:00:00:09"_s));
    events->DeviceGone(-1, u"00:00:00:00:00:09"_s);

    EXPECT_EQ(Rows(), (QList<QStringList>{{u"b2"_s, u"00:00:00:00:00:0B"_s, u"10.0.0.20"_s},
                                          {u"c"_s, u"00:00:00:00:00:0C"_s, u"10.0.0.3"_s}}));
    EXPECT_EQ(Count(), u"设备总数：2"_s);
    ASSERT_EQ(Page().Records().size(), 2u);
    EXPECT_EQ(Page().Records()[0].Text(RecordKey::kName), u"b2"_s);
    QStringList merged;
    for (const AllDeviceItem &item : allDevices->Snapshot())
        merged.append(item.name + u' ' + item.ip + u' ' + item.familyCode);
    EXPECT_EQ(merged, (QStringList{u"a 10.0.0.1 D1"_s, u"b 10.0.0.2 D1"_s, u"c 10.0.0.3 D1"_s}));

    QTest::mouseClick(GetDlgItem(page->Widget(), CFamilyListPage::IDC_SEARCH), Qt::LeftButton);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(Page().Records().empty());
    EXPECT_EQ(Count(), u"设备总数：0"_s);
}

TEST_F(FamilyListPageTest, WithoutAnAdapterThePageHasNoBatchButton)
{
    EXPECT_EQ(registration.page.entry.titleButtonSkin, u"mnu_family");
    EXPECT_EQ(registration.page.entry.shortName, u"driven");
    EXPECT_EQ(registration.familyCode, u"D1"_s);
    EXPECT_EQ(registration.refresh, AllDevicesRefresh::kSearch);
    EXPECT_EQ(GetDlgItem(page->Widget(), BatchAddressButton::IDC_BATCH_ADDRESS), nullptr);
}

} // namespace
