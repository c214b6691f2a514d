// The dedicated page against camsim's dedicated devices in the virtual LAN,
// driven as a user drives it: the rows in IP text order and the feed into
// the all-devices list, a search that empties the rows, a header sort that
// the next stored reply undoes, a configuration of the selected row that the
// next search shows, a refused one that the page reports once the device
// has answered, a window that keeps running while a device that does not
// answer is configured, a page destroyed while a configuration is being sent,
// and a double click that opens the device's web page.
#include "AllDeviceList.h"
#include "AnsiCodePage.h"
#include "BrowserLaunch.h"
#include "CAppConfig.h"
#include "CHxwsDlg.h"
#include "CReportCtrl.h"
#include "CSearchChannels.h"
#include "CSetHxwsDlg.h"
#include "ChangeVerifier.h"
#include "ChildProcess.h"
#include "CredentialStore.h"
#include "DialogItems.h"
#include "HxwsCredentials.h"
#include "HxwsMulticastSearch.h"
#include "HxwsRecordBuilder.h"
#include "HxwsRenameInput.h"
#include "LanEnv.h"
#include "MainAllDevices.h"
#include "MemoryCredentialStore.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kReadyTimeoutMs = 5000;
constexpr int kReplyTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 10000;
constexpr int kSettleMs = 300;
constexpr QRect kPageRect(0, 0, 800, 600);
// Shorter than the program's, so that an outcome decided at the deadline
// comes within seconds: a search every 2 s, 8 s to decide.
constexpr ChangeVerificationTimes kQuickTimes{1000, 2000, 6000, 8000, 8000};
// Far beyond kQuickTimes' deadline, for a slow machine.
constexpr int kOutcomeTimeoutMs = 30000;
// Far beyond the library's waits for the two commands of a configuration.
constexpr int kSentTimeoutMs = 20000;
constexpr int kTickMs = 20;
const QString kSavedNotice = u"提示|参数已保存|40"_s;
const QString kRefusedNotice = u"提示|设备拒绝了配置，请检查用户名和密码|10"_s;

enum Column { kIdColumn, kNameColumn, kIpColumn, kPortColumn, kMacColumn };

// One QApplication for the run, offscreen unless the environment chose a
// platform; it goes before the exit handlers run, as it would at the end of
// a main().
class WidgetEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application.reset(); }

private:
    int argc = 1;
    char name[24] = "dedicated_page_lan_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

[[maybe_unused]] ::testing::Environment *const widgetEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

class HxwsPageLanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetAnsiCodePage(u"936"_s);
        std::string whyNot;
        const lan::LanEnv env = lan::CurrentLan(&whyNot).value();
        // Device i of cams1 answers from 10.77.1.8 + i: 10.77.1.10 sorts first as text.
        cams1 = std::make_unique<lan::ChildProcess>(
            env.cams1, std::vector<std::string>{lan::CamsimPath(env), "--dedicated", "3",
                                                "--dedicated-first-ip", "10.77.1.8"});
        cams2 = std::make_unique<lan::ChildProcess>(
            env.cams2, std::vector<std::string>{lan::CamsimPath(env), "--dedicated", "2",
                                                "--dedicated-first-ip", "10.77.2.100",
                                                "--dedicated-key", "HY"});
        ASSERT_TRUE(cams1->WaitForLine("camsim ready", kReadyTimeoutMs));
        ASSERT_TRUE(cams2->WaitForLine("camsim ready", kReadyTimeoutMs));

        auto store = std::make_shared<platform::MemoryCredentialStore>();
        store->write(QString::fromUtf16(platform::kDefaultHxwsPasswordKey), u"camsim"_s);
        platform::SetCredentialStore(store);
        platform::skin::SetMessageBoxHook(
            [this](QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                owners.append(owner);
                return platform::skin::kResultOk;
            });
        platform::SetBrowserLaunchHook(
            [this](const QString &, const QString &url) { launches.append(url); });
        PublishMainAllDevices(allDevices);

        host = std::make_unique<QWidget>();
        host->show();
        page = std::make_unique<CHxwsDlg>();
        page->Create(host.get());
        page->show();
        MoveWindow(page.get(), kPageRect);
        list = qobject_cast<CReportCtrl *>(GetDlgItem(page.get(), CHxwsDlg::IDC_DEVICE_LIST));
        ASSERT_NE(list, nullptr);
        page->changeVerifier->SetTimes(kQuickTimes);
    }

    void TearDown() override
    {
        page.reset();
        host.reset();
        PublishMainAllDevices({});
        platform::SetBrowserLaunchHook(nullptr);
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        CAppConfig::ReleaseInstance();
        CSearchChannels::ReleaseInstance();
        cams1.reset();
        cams2.reset();
    }

    // Waits for the five devices, and a little longer for the repeats of the
    // second search and the second adapter, which must change nothing.
    bool WaitForAllDevices()
    {
        const bool all =
            QTest::qWaitFor([&] { return list->GetItemCount() >= 5; }, kReplyTimeoutMs);
        QTest::qWait(kSettleMs);
        return all;
    }

    QStringList Column(int column) const
    {
        QStringList cells;
        for (int row = 0; row < list->GetItemCount(); ++row)
            cells.append(list->GetItemText(row, column));
        return cells;
    }

    QString CountText() const
    {
        return qobject_cast<QLabel *>(GetDlgItem(page.get(), CHxwsDlg::IDC_DEVICE_COUNT))->text();
    }

    void Click(int id) { QTest::mouseClick(GetDlgItem(page.get(), id), Qt::LeftButton); }

    QString ChangeStatus() const
    {
        return qobject_cast<QLabel *>(GetDlgItem(page.get(), CHxwsDlg::IDC_CHANGE_STATUS))->text();
    }

    bool WaitForStatus(const QString &text) const
    {
        return QTest::qWaitFor([&] { return ChangeStatus().startsWith(text); }, kOutcomeTimeoutMs);
    }

    // Renames the device of `ip` in the settings dialog, as user "admin" with
    // `password`, and presses OK.
    void Rename(const QString &ip, const QString &password)
    {
        ClickRow(int(Column(kIpColumn).indexOf(ip)));
        WhenModalOpens<CSetHxwsDlg>(
            [password](CSetHxwsDlg *dialog) { RenameAndAccept(dialog, password); });
        Click(CHxwsDlg::IDC_CONFIGURE);
    }

    QPoint RowCentre(int row) const
    {
        return list->visualRect(list->model()->index(row, kIpColumn)).center();
    }

    void ClickRow(int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(row));
    }

    void ClickHeader(int column)
    {
        QHeaderView *header = list->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
    std::shared_ptr<AllDeviceList> allDevices = std::make_shared<AllDeviceList>();
    QStringList messages;
    QList<QWidget *> owners;
    QStringList launches;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<CHxwsDlg> page;
    CReportCtrl *list = nullptr;
};

const QStringList kIpTextOrder = {u"10.77.1.10"_s, u"10.77.1.8"_s, u"10.77.1.9"_s, u"10.77.2.100"_s,
                                  u"10.77.2.101"_s};

TEST_F(HxwsPageLanTest, ListsEveryDeviceInIpTextOrderAndFeedsTheAllDevicesList)
{
    ASSERT_TRUE(WaitForAllDevices());
    EXPECT_EQ(Column(kIpColumn), kIpTextOrder);
    EXPECT_EQ(Column(kIdColumn), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(Column(kNameColumn), (QStringList{u"dedicated3"_s, u"dedicated1"_s, u"dedicated2"_s,
                                                u"dedicated1"_s, u"dedicated2"_s}));
    EXPECT_EQ(CountText(), u"设备总数：5"_s);
    ASSERT_EQ(page->listedDevices.size(), 5u);
    EXPECT_EQ(HxwsFieldText(page->listedDevices[0].RawAs<HxwsDeviceInfo>()->deviceKey), "HX000003");

    const std::vector<AllDeviceItem> items = allDevices->Snapshot();
    ASSERT_EQ(items.size(), 5u);
    for (const AllDeviceItem &item : items) {
        EXPECT_EQ(item.familyCode, FamilyCode::kDedicated);
        EXPECT_EQ(item.httpPort, 80);
    }

    // The layout rule, for a page of 800 x 600: the list ends at 510.
    EXPECT_EQ(list->geometry(), QRect(0, 27, 799, 483));
    EXPECT_EQ(GetDlgItem(page.get(), CHxwsDlg::IDC_CONFIGURE)->geometry(), QRect(10, 520, 72, 22));
    EXPECT_EQ(GetDlgItem(page.get(), CHxwsDlg::IDC_SEARCH)->geometry(), QRect(214, 520, 72, 22));
    EXPECT_EQ(GetDlgItem(page.get(), CHxwsDlg::IDC_DEVICE_COUNT)->geometry(),
              QRect(658, 527, 142, 22));
    // The change status line goes under the buttons, right of the batch address button.
    EXPECT_EQ(GetDlgItem(page.get(), CHxwsDlg::IDC_CHANGE_STATUS)->geometry(),
              QRect(120, 550, 670, 22));
    EXPECT_TRUE(ChangeStatus().isEmpty());
}

TEST_F(HxwsPageLanTest, SearchEmptiesTheRowsButTheCountWaitsForTheFirstAnswer)
{
    ASSERT_TRUE(WaitForAllDevices());
    Click(CHxwsDlg::IDC_SEARCH);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(page->listedDevices.empty());
    EXPECT_EQ(CountText(), u"设备总数：5"_s);
    EXPECT_EQ(allDevices->Count(), 5);

    ASSERT_TRUE(WaitForAllDevices());
    EXPECT_EQ(Column(kIpColumn), kIpTextOrder);
    EXPECT_EQ(allDevices->Count(), 5); // already listed: nothing added twice
}

TEST_F(HxwsPageLanTest, TheNextStoredReplyUndoesAHeaderSort)
{
    ASSERT_TRUE(WaitForAllDevices());
    ClickHeader(kNameColumn);
    ASSERT_NE(Column(kIpColumn), kIpTextOrder);

    // A new device's reply, handed over as the library's callback does.
    const HxwsDeviceInfo newcomer =
        HxwsRecordBuilder().Key("ZZ000001").Name("newcomer").Ip("10.77.1.50").Port("81");
    platform::SendWindowMessage(page->SessionWindow(), kWmHxwsDeviceFound,
                                reinterpret_cast<platform::WPARAM>(&newcomer), 0);
    EXPECT_EQ(Column(kIpColumn), (QStringList{u"10.77.1.10"_s, u"10.77.1.50"_s, u"10.77.1.8"_s,
                                              u"10.77.1.9"_s, u"10.77.2.100"_s, u"10.77.2.101"_s}));
    EXPECT_EQ(Column(kIdColumn), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    EXPECT_EQ(CountText(), u"设备总数：6"_s);
    EXPECT_EQ(allDevices->Count(), 6);
}

// A repeated reply of a listed device with other values changes its row in
// place: the other rows, the IDs, the count and the merged list stay.
TEST_F(HxwsPageLanTest, ARepeatedReplyWithOtherValuesChangesItsRow)
{
    ASSERT_TRUE(WaitForAllDevices());
    const std::string mac = list->GetItemText(1, kMacColumn).toStdString();
    const HxwsDeviceInfo renamed =
        HxwsRecordBuilder().Key("HX000001").Name("renamed").Ip("10.77.1.8").Mac(mac).Port("8080");
    platform::SendWindowMessage(page->SessionWindow(), kWmHxwsDeviceFound,
                                reinterpret_cast<platform::WPARAM>(&renamed), 0);
    EXPECT_EQ(Column(kIpColumn), kIpTextOrder);
    EXPECT_EQ(Column(kIdColumn), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(Column(kNameColumn), (QStringList{u"dedicated3"_s, u"renamed"_s, u"dedicated2"_s,
                                                u"dedicated1"_s, u"dedicated2"_s}));
    EXPECT_EQ(list->GetItemText(1, kPortColumn), u"8080"_s);
    EXPECT_EQ(CountText(), u"设备总数：5"_s);
    EXPECT_EQ(allDevices->Count(), 5);
}

TEST_F(HxwsPageLanTest, ConfigureChangesTheDeviceOfTheSelectedRowAfterASort)
{
    ASSERT_TRUE(WaitForAllDevices());
    ClickHeader(kNameColumn);
    const int row = int(Column(kIpColumn).indexOf(u"10.77.2.100"_s));
    ASSERT_NE(row, int(kIpTextOrder.indexOf(u"10.77.2.100"_s))); // the sort moved it
    ClickRow(row);

    QString prefilledPassword;
    WhenModalOpens<CSetHxwsDlg>([&](CSetHxwsDlg *dialog) {
        const auto edit = [dialog](int id) {
            return qobject_cast<QLineEdit *>(GetDlgItem(dialog, id));
        };
        prefilledPassword = edit(CSetHxwsDlg::IDC_PASSWORD)->text();
        edit(CSetHxwsDlg::IDC_NEW_NAME)->selectAll();
        QTest::keyClicks(edit(CSetHxwsDlg::IDC_NEW_NAME), u"moved"_s);
        edit(CSetHxwsDlg::IDC_NEW_HTTP_PORT)->selectAll();
        QTest::keyClicks(edit(CSetHxwsDlg::IDC_NEW_HTTP_PORT), u"8081"_s);
        edit(CSetHxwsDlg::IDC_USER)->selectAll();
        QTest::keyClicks(edit(CSetHxwsDlg::IDC_USER), u"admin"_s);
        QTest::mouseClick(GetDlgItem(dialog, CSetHxwsDlg::IDOK), Qt::LeftButton);
    });
    Click(CHxwsDlg::IDC_CONFIGURE);
    EXPECT_EQ(prefilledPassword, u"camsim"_s);
    EXPECT_EQ(messages, QStringList{u"提示|参数已保存|40"_s});
    EXPECT_TRUE(cams2->WaitForLine("[HY000001]: network parameters applied (moved, 10.77.2.100)",
                                   kLineTimeoutMs));
    EXPECT_TRUE(cams2->WaitForLine("[HY000001]: http port 8081 applied", kLineTimeoutMs));
    EXPECT_EQ(Column(kIpColumn).indexOf(u"10.77.2.100"_s), row); // the rows stay as they were

    Click(CHxwsDlg::IDC_SEARCH);
    ASSERT_TRUE(WaitForAllDevices());
    const int moved = int(Column(kIpColumn).indexOf(u"10.77.2.100"_s));
    EXPECT_EQ(list->GetItemText(moved, kNameColumn), u"moved"_s);
    EXPECT_EQ(list->GetItemText(moved, kPortColumn), u"8081"_s);
}

TEST_F(HxwsPageLanTest, ARefusedConfigurationIsReportedAfterTheSavedNotice)
{
    ASSERT_TRUE(WaitForAllDevices());
    ClickRow(int(Column(kIpColumn).indexOf(u"10.77.1.9"_s)));
    WhenModalOpens<CSetHxwsDlg>([&](CSetHxwsDlg *dialog) {
        const auto edit = [dialog](int id) {
            return qobject_cast<QLineEdit *>(GetDlgItem(dialog, id));
        };
        edit(CSetHxwsDlg::IDC_NEW_HTTP_PORT)->selectAll();
        QTest::keyClicks(edit(CSetHxwsDlg::IDC_NEW_HTTP_PORT), u"8082"_s);
        edit(CSetHxwsDlg::IDC_USER)->selectAll();
        QTest::keyClicks(edit(CSetHxwsDlg::IDC_USER), u"admin"_s);
        edit(CSetHxwsDlg::IDC_PASSWORD)->selectAll();
        QTest::keyClicks(edit(CSetHxwsDlg::IDC_PASSWORD), u"guess"_s);
        QTest::mouseClick(GetDlgItem(dialog, CSetHxwsDlg::IDOK), Qt::LeftButton);
    });
    Click(CHxwsDlg::IDC_CONFIGURE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() >= 2; }, kSentTimeoutMs));
    EXPECT_EQ(messages, (QStringList{kSavedNotice, kRefusedNotice}));
    EXPECT_EQ(owners.last(), page.get());
    EXPECT_TRUE(cams1->WaitForLine("wrong credentials, ignored", kLineTimeoutMs));
    EXPECT_FALSE(cams1->WaitForLine("applied", kSettleMs));
}

// The commands wait for the device's answers on the page's configuration
// thread: timers of the window thread go on firing until the outcome, which
// starts the status line, has arrived.
TEST_F(HxwsPageLanTest, TheWindowKeepsRunningWhileADeviceThatDoesNotAnswerIsConfigured)
{
    ASSERT_TRUE(WaitForAllDevices());
    cams2->Stop();
    Rename(u"10.77.2.100"_s, u"camsim"_s);
    EXPECT_EQ(messages, QStringList{kSavedNotice});
    ASSERT_TRUE(ChangeStatus().isEmpty());

    int ticksWhileSending = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (ChangeStatus().isEmpty())
            ++ticksWhileSending;
    });
    tick.start(kTickMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ChangeStatus().isEmpty(); }, kSentTimeoutMs));
    EXPECT_GT(ticksWhileSending, 0);
    EXPECT_EQ(messages, QStringList{kSavedNotice});
}

// The destruction waits for the configuration being sent, which ends within
// the library's waits, and shows nothing of its outcome.
TEST_F(HxwsPageLanTest, ThePageCanBeDestroyedWhileAConfigurationIsBeingSent)
{
    ASSERT_TRUE(WaitForAllDevices());
    cams2->Stop();
    Rename(u"10.77.2.100"_s, u"camsim"_s);
    Rename(u"10.77.2.101"_s, u"guess"_s);
    ASSERT_TRUE(ChangeStatus().isEmpty());
    page.reset();
    QTest::qWait(kSettleMs);
    EXPECT_EQ(messages, (QStringList{kSavedNotice, kSavedNotice}));
}

TEST_F(HxwsPageLanTest, ConfigureAsksForARowAndACancelledDialogSendsNothing)
{
    ASSERT_TRUE(WaitForAllDevices());
    Click(CHxwsDlg::IDC_CONFIGURE);
    EXPECT_EQ(messages, QStringList{u"提示|请选择需要配置的设备|40"_s});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ClickRow(0);
    bool opened = false;
    WhenModalOpens<CSetHxwsDlg>([&](CSetHxwsDlg *dialog) {
        opened = true;
        QTest::mouseClick(GetDlgItem(dialog, CSetHxwsDlg::IDCANCEL), Qt::LeftButton);
    });
    Click(CHxwsDlg::IDC_CONFIGURE);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(cams1->WaitForLine("applied", kSettleMs));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(HxwsPageLanTest, DoubleClickOpensTheDevicePageOfTheRow)
{
    ASSERT_TRUE(WaitForAllDevices());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(1));
    EXPECT_EQ(launches, QStringList{u"http://10.77.1.8:80"_s});
}

// "参数已保存" is shown whenever the values pass the dialog; the status line
// then tells whether the device took them.
TEST_F(HxwsPageLanTest, VerifyAConfigurationWithTheRightPasswordIsConfirmed)
{
    ASSERT_TRUE(WaitForAllDevices());
    Rename(u"10.77.2.100"_s, u"camsim"_s);
    EXPECT_EQ(messages, QStringList{u"提示|参数已保存|40"_s});
    EXPECT_TRUE(cams2->WaitForLine("[HY000001]: network parameters applied (moved, 10.77.2.100)",
                                   kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.2.100: 已确认"_s)) << ChangeStatus().toStdString();
    EXPECT_EQ(ChangeStatus(), u"设备 10.77.2.100: 已确认"_s);
    // Once confirmed, the page lists its devices afresh, with the new name.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const int row = int(Column(kIpColumn).indexOf(u"10.77.2.100"_s));
            return row >= 0 && list->GetItemText(row, kNameColumn) == u"moved"_s;
        },
        kOutcomeTimeoutMs));
}

TEST_F(HxwsPageLanTest, VerifyAConfigurationWithAWrongPasswordIsNotApplied)
{
    ASSERT_TRUE(WaitForAllDevices());
    Rename(u"10.77.2.100"_s, u"guess"_s);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0], u"提示|参数已保存|40"_s);
    EXPECT_TRUE(cams2->WaitForLine("[HY000001]: wrong credentials, ignored", kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.2.100: 未生效"_s)) << ChangeStatus().toStdString();
    // The refusal is reported before the verification starts.
    EXPECT_EQ(messages, (QStringList{kSavedNotice, kRefusedNotice}));
}

TEST_F(HxwsPageLanTest, VerifyAConfigurationOfADeviceThatStoppedAnsweringHasNoAnswer)
{
    ASSERT_TRUE(WaitForAllDevices());
    cams2->Stop();
    Rename(u"10.77.2.100"_s, u"camsim"_s);
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.2.100: 设备未响应"_s)) << ChangeStatus().toStdString();
}

} // namespace
