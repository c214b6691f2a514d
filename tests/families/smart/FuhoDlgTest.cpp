// The smart-device list page against the fake library: what it asks of the
// library, how it lists the library's table and feeds the all-devices list,
// and what its buttons and a double click do.
#include "CReportCtrl.h"
#include "CTitleStatic.h"
#include "DialogItems.h"
#include "FakeNexoSdk.h"
#include "SameDeviceRules.h"
#include "SmartPageFixture.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <cstring>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kWaitMs = 2000;

enum Column { kId, kName, kIp, kHttpPort, kMac, kGateway, kNetmask, kDns1, kDns2, kRtspPort };

const LumoDeviceRecord kDevice1 = fakenexo::Device("gate", "10.77.1.10", "00:11:22:00:00:00");
const LumoDeviceRecord kDevice2 = fakenexo::Device("yard", "10.77.1.11", "00:11:22:00:00:01", 8080);
const LumoDeviceRecord kDevice3 = fakenexo::Device("hall", "10.77.1.12", "00:11:22:00:00:02");

LumoDeviceRecord NotInUse(LumoDeviceRecord record)
{
    record.inUse = 0;
    return record;
}

class FuhoDlgTest : public SmartPageFixture
{
protected:
    void SetUp() override
    {
        fakenexo::Reset();
        SmartPageFixture::SetUp();
    }

    void TearDown() override
    {
        SmartPageFixture::TearDown();
        fakenexo::Reset();
    }

    // The library's table changes and the service thread reports it.
    void Notify(std::vector<LumoDeviceRecord> table, int expectedRows)
    {
        fakenexo::Fake().table = std::move(table);
        fakenexo::PostFromServiceThread(CFuhoDlg::kTableChanged);
        // The post has been queued; handling the queue delivers it.
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitUntil([&] { return List().GetItemCount() == expectedRows; }, kWaitMs));
    }

    QString CountText() const
    {
        return qobject_cast<QLabel *>(GetDlgItem(page, CFuhoDlg::IDC_COUNT))->text();
    }

    void DoubleClick(QPoint at) { QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, at); }
};

TEST_F(FuhoDlgTest, StartsTheSearchAndShowsTheTenColumns)
{
    const fakenexo::State &fake = fakenexo::Fake();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"CreateObject", "StartService", "Query"}));
    ASSERT_NE(fake.target, nullptr);
    EXPECT_EQ(fake.message, 0x7E8u);

    const QStringList headings = {u"ID"_s,      u"设备名称"_s, u"IP地址"_s,   u"HTTP端口"_s,
                                  u"MAC地址"_s, u"网关"_s,     u"子网掩码"_s, u"主DNS"_s,
                                  u"副DNS"_s,   u"RTSP端口"_s};
    const int widths[] = {0, 120, 120, 80, 120, 120, 120, 120, 120, 80};
    QHeaderView *header = List().GetHeaderCtrl();
    ASSERT_EQ(header->count(), headings.size());
    for (int column = 0; column < headings.size(); ++column) {
        EXPECT_EQ(List().model()->headerData(column, Qt::Horizontal).toString(), headings[column]);
        EXPECT_EQ(header->sectionSize(column), widths[column]) << column;
    }
    EXPECT_EQ(GetDlgItem(page, CFuhoDlg::IDC_TITLE), page->title);
    EXPECT_EQ(GetDlgItem(page, CFuhoDlg::IDC_LIST), page->list);
}

TEST_F(FuhoDlgTest, LaysOutBelowTheTitleStripDownTo85Percent)
{
    page->resize(801, 600);
    const int a = 510; // 600 * 0.85
    EXPECT_EQ(page->title->geometry(), QRect(0, 0, 800, CTitleStatic::kHeight));
    EXPECT_EQ(page->list->geometry(), QRect(0, 27, 800, a - 27));
    EXPECT_EQ(GetDlgItem(page, CFuhoDlg::IDC_CONFIGURE)->geometry(), QRect(10, a + 10, 72, 22));
    EXPECT_EQ(GetDlgItem(page, CFuhoDlg::IDC_SEARCH)->geometry(), QRect(214, a + 10, 72, 22));
    EXPECT_EQ(GetDlgItem(page, CFuhoDlg::IDC_COUNT)->geometry(), QRect(801 - 142, a + 17, 142, 22));
}

// The count text holds four-digit counts with either colon in full.
TEST_F(FuhoDlgTest, CountTextHoldsFourDigitCounts)
{
    page->resize(801, 600);
    auto *count = qobject_cast<QLabel *>(GetDlgItem(page, CFuhoDlg::IDC_COUNT));
    ASSERT_NE(count, nullptr);
    for (const QString &text : {u"设备总数:2048"_s, u"设备总数：2048"_s}) {
        count->setText(text);
        EXPECT_LE(count->sizeHint().width(), count->width()) << text.toStdString();
    }
}

// Three replies, three notifications: the list is rebuilt each time from the
// slots in use, and every device reaches the found list and the all-devices list.
TEST_F(FuhoDlgTest, EachNotificationRebuildsTheListFromTheTable)
{
    Notify({kDevice1}, 1);
    Notify({kDevice1, kDevice2}, 2);
    Notify({kDevice1, NotInUse(fakenexo::Device("gone", "10.77.1.99", "EE")), kDevice2, kDevice3},
           3);

    EXPECT_EQ(CountText(), u"设备总数:3"_s);
    const QStringList row1 = {u"2"_s,
                              u"yard"_s,
                              u"10.77.1.11"_s,
                              u"8080"_s,
                              u"00:11:22:00:00:01"_s,
                              u"10.77.1.254"_s,
                              u"255.255.255.0"_s,
                              u"10.77.1.254"_s,
                              u"0.0.0.0"_s,
                              u"554"_s};
    for (int column = 0; column < row1.size(); ++column)
        EXPECT_EQ(Cell(1, column), row1[column]) << column;
    EXPECT_EQ(Cell(0, kId), u"1"_s);
    EXPECT_EQ(Cell(2, kId), u"3"_s);
    EXPECT_EQ(Cell(2, kName), u"hall"_s);

    ASSERT_EQ(page->records.size(), 3u);
    EXPECT_EQ(std::memcmp(page->records[1].RawAs<LumoDeviceRecord>(), &kDevice2, sizeof kDevice2),
              0);
    const std::vector<AllDeviceItem> merged = allDevices->Snapshot();
    ASSERT_EQ(merged.size(), 3u);
    const AllDeviceItem expected{u"yard"_s,        u"00:11:22:00:00:01"_s,
                                 u"10.77.1.11"_s,  u"255.255.255.0"_s,
                                 u"10.77.1.254"_s, 8080,
                                 u"11"_s};
    EXPECT_EQ(merged[1], expected);
}

// A device that answers with a new address replaces its slot: the row shows
// the new address, the found list keeps both, the all-devices list has it once.
// A smart device with the IP of another family's device is not merged either.
TEST_F(FuhoDlgTest, SameMacOrSameIpIsNotMergedTwice)
{
    AllDeviceItem other{u"mpeg4"_s, u"00-22-44-00-00-00"_s, u"10.77.1.12"_s, {}, {}, 80, u"00"_s};
    allDevices->Add(other, same_device::kMpeg4, {u"10.77.1.12:80"_s, {}});
    Notify({kDevice1, kDevice3}, 2);
    LumoDeviceRecord moved = kDevice1;
    std::memcpy(moved.ip, "10.77.1.50", 11);
    Notify({moved, kDevice3}, 2);

    EXPECT_EQ(Cell(0, kIp), u"10.77.1.50"_s);
    ASSERT_EQ(page->records.size(), 3u);
    EXPECT_STREQ(page->records[2].RawAs<LumoDeviceRecord>()->ip, "10.77.1.50");
    EXPECT_STREQ(page->records[2].RawAs<LumoDeviceRecord>()->mac, kDevice1.mac);
    const std::vector<AllDeviceItem> merged = allDevices->Snapshot();
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].familyCode, u"00"_s);
    EXPECT_EQ(merged[1].ip, u"10.77.1.10"_s);
}

TEST_F(FuhoDlgTest, SearchEmptiesTheListAndAsksTheLibraryAgain)
{
    Notify({kDevice1, kDevice2}, 2);
    fakenexo::Fake().calls.clear();

    Click(page, CFuhoDlg::IDC_SEARCH);

    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_TRUE(page->records.empty());
    EXPECT_EQ(CountText(), u"设备总数：0"_s);
    EXPECT_EQ(fakenexo::Fake().calls, (std::vector<std::string>{"ClearDevice", "Query"}));
    Notify({kDevice2}, 1);
    EXPECT_EQ(CountText(), u"设备总数:1"_s);
}

TEST_F(FuhoDlgTest, NotificationsOtherThanATableChange)
{
    Notify({kDevice1}, 1);
    fakenexo::PostFromServiceThread(CFuhoDlg::kSearcherFailed);
    fakenexo::PostFromServiceThread(3);
    ASSERT_TRUE(WaitUntil([this] { return !messages.isEmpty(); }, kWaitMs));
    QTest::qWait(50);

    EXPECT_EQ(messages, QStringList{u"提示|搜索器启动失败!请不要同时启用多个搜索器!|10"_s});
    EXPECT_EQ(List().GetItemCount(), 1);
}

TEST_F(FuhoDlgTest, ConfigureWithoutASelectedRowOnlyTellsTheUser)
{
    Notify({kDevice1}, 1);

    EXPECT_FALSE(WithDialog([](CSetFuhoDlg &) {}));
    EXPECT_EQ(messages, QStringList{u"提示|请选择需要配置的设备|40"_s});
}

// After a sort by a header click the selected row is found by its MAC and IP,
// not by its position.
TEST_F(FuhoDlgTest, ConfigureAfterASortOpensTheDeviceOfTheSelectedRow)
{
    Notify({kDevice1, kDevice2, kDevice3}, 3);
    List().SortColumn(kName, true); // gate, hall, yard
    ASSERT_EQ(Cell(2, kName), u"yard"_s);
    SelectRow(2);

    LumoDeviceRecord opened{};
    ASSERT_TRUE(WithDialog([&](CSetFuhoDlg &dialog) { opened = dialog.currentRecord; }));
    EXPECT_EQ(std::memcmp(&opened, &kDevice2, sizeof opened), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FuhoDlgTest, DoubleClickOpensTheDevicesWebPage)
{
    Notify({kDevice1, kDevice2}, 2);
    const QRect row1 = List().visualRect(List().model()->index(1, kName));

    DoubleClick(row1.center());
    EXPECT_EQ(launches, QStringList{u"|http://10.77.1.11:8080"_s});

    List().clearSelection();
    DoubleClick(QPoint(row1.center().x(), List().viewport()->height() - 2));
    EXPECT_EQ(launches.size(), 1);
}

} // namespace
