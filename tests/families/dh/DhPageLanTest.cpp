// The DH page in the virtual LAN: it lists camsim's DH devices of both camera
// segments in order of arrival and feeds the all-devices list; records
// reported from another thread keep their order and give one row per MAC;
// an IP change made in the settings dialog shows at the next search, and
// wrong credentials change nothing.
#include "AllDeviceList.h"
#include "AnsiCodePage.h"
#include "CAppConfig.h"
#include "CDHDlg.h"
#include "CIPAddressCtrl.h"
#include "CPlainListCtrl.h"
#include "CSetDh.h"
#include "ChangeVerifier.h"
#include "ChildProcess.h"
#include "CredentialStore.h"
#include "DhLogin.h"
#include "DhRecord.h"
#include "DhRecordText.h"
#include "DialogItems.h"
#include "LanEnv.h"
#include "MainAllDevices.h"
#include "MemoryCredentialStore.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kReadyTimeoutMs = 5000;
constexpr int kRowsTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 3000;
// Extra wait once the expected rows are there, so that a surplus row has time to show up.
constexpr int kQuietMs = 300;
// Shorter than the program's, so that an outcome decided at the deadline
// comes within seconds: a search every 2 s, 8 s to decide.
constexpr ChangeVerificationTimes kQuickTimes{1000, 2000, 6000, 8000, 8000};
// Far beyond kQuickTimes' deadline and the SDK's own wait, for a slow machine.
constexpr int kOutcomeTimeoutMs = 40000;

// The widgets need one QApplication for the whole run, gone again before the
// program's static objects are destroyed.
class WidgetEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // A platform chosen by the caller is kept. The default has to be set before QApplication
        // is constructed, which reads it then.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
    }

    void TearDown() override { application.reset(); }

private:
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // members declared before it. The name takes 16 characters and a terminator.
    int argc = 1;
    char name[17] = "dh_page_lan_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

// The initialiser registers the environment before main starts, and GoogleTest then owns and
// deletes it.
[[maybe_unused]] testing::Environment *const kWidgetEnvironment =
    testing::AddGlobalTestEnvironment(new WidgetEnvironment);

class DhPageLan : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        // A fatal failure here skips the test body, but TearDown still runs and so must cope with
        // a page and panel that were never created.
        ASSERT_TRUE(current) << whyNot;
        env = *current;
        platform::SetAnsiCodePage(u"936"_s);
        // The password the simulated cameras accept; tests of a refused login replace it with
        // "guess".
        SetPassword(u"camsim"_s);
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &caption, unsigned flags) {
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                return platform::skin::kResultOk;
            });
        // Published before a page exists, so that the first devices found already reach this list.
        PublishMainAllDevices(allDevices);
    }

    void TearDown() override
    {
        // The page goes before the panel it was created in: a Qt parent deletes its children, and
        // the unique_ptr would then delete the page a second time.
        page.reset();
        panel.reset();
        PublishMainAllDevices({});
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        CAppConfig::ReleaseInstance();
    }

    // Installs a new store instead of editing the current one, so only the latest password
    // remains.
    void SetPassword(const QString &password)
    {
        auto store = std::make_shared<platform::MemoryCredentialStore>();
        store->write(QString::fromUtf16(dhlogin::kPasswordKey), password);
        platform::SetCredentialStore(store);
    }

    // The second segment gets a process only when arguments are given for it; otherwise cams2
    // stays null.
    void StartCameras(std::vector<std::string> cams1Args, std::vector<std::string> cams2Args = {})
    {
        cams1 = Start(env.cams1, std::move(cams1Args));
        if (!cams2Args.empty())
            cams2 = Start(env.cams2, std::move(cams2Args));
    }

    std::unique_ptr<lan::ChildProcess> Start(const std::string &ns, std::vector<std::string> args)
    {
        args.insert(args.begin(), env.binDir + "/camsim");
        auto child = std::make_unique<lan::ChildProcess>(ns, args);
        // Waits until the simulator says it is ready, so a page created afterwards does not search
        // before the cameras can answer. EXPECT is used because ASSERT cannot leave a function
        // that returns a value.
        EXPECT_TRUE(child->WaitForLine("camsim ready", kReadyTimeoutMs));
        return child;
    }

    // Start the cameras first: tests wait for rows right after this call, without pressing Search.
    void CreatePage()
    {
        panel = std::make_unique<QWidget>();
        panel->resize(760, 480);
        page = std::make_unique<CDHDlg>();
        page->Create(panel.get());
        page->resize(panel->size());
        panel->show();
        // Set before any change is made, so the first one is already judged by the short times.
        page->changeVerifier->SetTimes(kQuickTimes);
    }

    QString ChangeStatus() const
    {
        return dynamic_cast<QLabel *>(GetDlgItem(page.get(), CDHDlg::IDC_CHANGE_STATUS))->text();
    }

    // Compares only the beginning of the status, so text after the outcome does not matter. Events
    // keep running during the wait, which the page needs to reach an outcome.
    bool WaitForStatus(const QString &text) const
    {
        return QTest::qWaitFor([&] { return ChangeStatus().startsWith(text); }, kOutcomeTimeoutMs);
    }

    CPlainListCtrl *List() const
    {
        return dynamic_cast<CPlainListCtrl *>(GetDlgItem(page.get(), CDHDlg::IDC_DEVICE_LIST));
    }

    QString CountText() const
    {
        return dynamic_cast<QLabel *>(GetDlgItem(page.get(), CDHDlg::IDC_DEVICE_COUNT))->text();
    }

    // Returns once at least `count` rows exist, so a test that needs an exact number must check it
    // separately.
    bool WaitForRows(int count)
    {
        return QTest::qWaitFor([&] { return List()->GetItemCount() >= count; }, kRowsTimeoutMs);
    }

    // The click goes to the viewport because an item view takes its mouse events there, and
    // visualRect is in viewport coordinates.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers)
    {
        const QModelIndex nameCell = List()->model()->index(row, 1);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers,
                          List()->visualRect(nameCell).center());
    }

    // Rows stand in order of arrival, which the cameras do not fix, so tests find a device by the
    // MAC in column 4. Gives -1 when it is not listed.
    int RowOf(const QString &mac) const
    {
        for (int row = 0; row < List()->GetItemCount(); ++row) {
            if (List()->GetItemText(row, 4) == mac)
                return row;
        }
        return -1;
    }

    // Reports the record as the SDK does: from a thread of its own.
    bool ReportFromSdkThread(const DhDeviceInfo &record)
    {
        std::atomic<bool> done{false};
        platform::LRESULT isNew = 0;
        std::thread sdk([&] {
            isNew = platform::SendWindowMessage(page->Session().GetSafeHwnd(), kWmDhDeviceFound,
                                                reinterpret_cast<platform::WPARAM>(&record), 0);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, kRowsTimeoutMs));
        sdk.join();
        return isNew != 0;
    }

    // Opens the settings dialog for `row`, asks for `newIp`, presses OK, then Cancel.
    void ChangeIpInDialog(int row, const QString &newIp)
    {
        List()->SetItemState(row, CPlainListCtrl::kItemSelected | CPlainListCtrl::kItemFocused,
                             CPlainListCtrl::kItemSelected | CPlainListCtrl::kItemFocused);
        List()->SetSelectionMark(row);
        bool driven = false;
        // The click on configure below does not return while the modal dialog is open, so a timer
        // firing inside the dialog's event loop has to operate it.
        QTimer driver;
        driver.setInterval(10);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto *dialog = dynamic_cast<CSetDh *>(QApplication::activeModalWidget());
            if (!dialog || driven)
                return;
            // Set before the clicks, so that a tick arriving while OK is being handled does not
            // start the sequence again.
            driven = true;
            QTest::mouseClick(GetDlgItem(dialog, CSetDh::IDC_CHECK_IP), Qt::LeftButton);
            // The address is set after its box is ticked, in one step and not key by key.
            dynamic_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CSetDh::IDC_NEW_IP))
                ->SetWindowText(newIp);
            QTest::mouseClick(GetDlgItem(dialog, CSetDh::IDOK), Qt::LeftButton);
            QTest::mouseClick(GetDlgItem(dialog, CSetDh::IDCANCEL), Qt::LeftButton);
        });
        driver.start();
        QTest::mouseClick(GetDlgItem(page.get(), CDHDlg::IDC_CONFIGURE), Qt::LeftButton);
        // Still false when configure opened no settings dialog, for instance because it showed a
        // message instead.
        EXPECT_TRUE(driven);
    }

    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
    std::shared_ptr<AllDeviceList> allDevices = std::make_shared<AllDeviceList>();
    std::unique_ptr<QWidget> panel;
    std::unique_ptr<CDHDlg> page;
    QStringList messages;
};

TEST_F(DhPageLan, ListsTheDevicesOfBothSegmentsAndFeedsTheAllDevicesList)
{
    // The segments report three and two devices. The other MAC prefix keeps them apart; with equal
    // MACs the page would merge them into fewer rows.
    StartCameras({"--dh", "3", "--dh-malformed"},
                 {"--dh", "2", "--dh-first-ip", "10.77.2.200", "--dh-mac-prefix", "00:44:77"});
    CreatePage();
    // Before the first device the label ends in an ASCII colon without a number; with a count it
    // has a full-width colon.
    EXPECT_EQ(CountText(), u"设备总数:"_s);
    ASSERT_TRUE(WaitForRows(5));
    QTest::qWait(kQuietMs);
    ASSERT_EQ(List()->GetItemCount(), 5);
    EXPECT_EQ(CountText(), u"设备总数：5"_s);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(List()->GetItemText(row, 0), QString::number(row + 1));
        // Row and found device must share one index, since both follow the order of arrival.
        EXPECT_EQ(List()->GetItemText(row, 4),
                  QString::fromLatin1(page->FoundDevices()[std::size_t(row)]->mac));
        EXPECT_FALSE(List()->GetItemText(row, 4).startsWith(u"EE"_s)) << "a malformed reply";
    }
    const int row = RowOf(u"00:44:77:00:00:01"_s);
    ASSERT_GE(row, 0);
    EXPECT_EQ(List()->GetItemText(row, 1), u"dh2"_s);
    EXPECT_EQ(List()->GetItemText(row, 2), u"10.77.2.201"_s);
    EXPECT_EQ(List()->GetItemText(row, 3), u"80"_s);
    EXPECT_EQ(List()->GetItemText(row, 5), u"10.77.2.254"_s);
    EXPECT_EQ(List()->GetItemText(row, 6), u"255.255.255.0"_s);
    const auto items = allDevices->Snapshot();
    ASSERT_EQ(items.size(), 5u);
    for (const AllDeviceItem &item : items)
        EXPECT_EQ(item.familyCode, FamilyCode::kDh);
}

TEST_F(DhPageLan, KeepsArrivalOrderAndOneRowPerMac)
{
    CreatePage(); // no camera answers in this test
    const DhDeviceInfo b = DhRecord("00:00:00:00:00:0B", "10.77.1.11", "B");
    // Reported after B although its MAC and IP are lower, so a page that sorted its rows would
    // fail here.
    const DhDeviceInfo a = DhRecord("00:00:00:00:00:0A", "10.77.1.10", "A");
    const DhDeviceInfo c = DhRecord("00:00:00:00:00:0C", "10.77.1.12", "C");
    const DhDeviceInfo bElsewhere = DhRecord("00:00:00:00:00:0B", "10.77.1.99", "B2");
    EXPECT_TRUE(ReportFromSdkThread(b));
    EXPECT_TRUE(ReportFromSdkThread(a));
    EXPECT_TRUE(ReportFromSdkThread(c));
    // The same MAC with another IP and name is answered as not new, and row 0 keeps the first
    // record.
    EXPECT_FALSE(ReportFromSdkThread(bElsewhere));
    ASSERT_EQ(List()->GetItemCount(), 3);
    EXPECT_EQ(List()->GetItemText(0, 1), u"B"_s);
    EXPECT_EQ(List()->GetItemText(0, 2), u"10.77.1.11"_s);
    EXPECT_EQ(List()->GetItemText(1, 1), u"A"_s);
    EXPECT_EQ(List()->GetItemText(2, 1), u"C"_s);
    EXPECT_EQ(CountText(), u"设备总数：3"_s);

    // A search empties the page; the count keeps its total until a device is reported.
    QTest::mouseClick(GetDlgItem(page.get(), CDHDlg::IDC_SEARCH), Qt::LeftButton);
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(CountText(), u"设备总数：3"_s);
    // The search also forgot the found devices, so C counts as new again and the total restarts at
    // 1.
    EXPECT_TRUE(ReportFromSdkThread(c));
    EXPECT_EQ(CountText(), u"设备总数：1"_s);

    // The row that came after the search is not selected, so configure asks for a selection.
    QTest::mouseClick(GetDlgItem(page.get(), CDHDlg::IDC_CONFIGURE), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{u"提示|请选择需要配置的设备|40"_s});
}

// Several rows may be selected (for the batch address change); configure
// opens the row selected last, and asks for a selection once that row is
// deselected although another stays selected.
TEST_F(DhPageLan, ConfigureTakesTheRowSelectedLastOfSeveral)
{
    CreatePage(); // no camera answers in this test
    for (const DhDeviceInfo &record : {DhRecord("00:00:00:00:00:0A", "10.77.1.10", "A"),
                                       DhRecord("00:00:00:00:00:0B", "10.77.1.11", "B"),
                                       DhRecord("00:00:00:00:00:0C", "10.77.1.12", "C")})
        ASSERT_TRUE(ReportFromSdkThread(record));
    ClickRow(0, Qt::NoModifier);
    ClickRow(2, Qt::ControlModifier);
    // Confirms that both rows are selected, so the dialog opening on row 2 below cannot come from
    // a lone selection.
    ASSERT_EQ(List()->GetNextItem(-1, CPlainListCtrl::kNextSelected), 0);
    ASSERT_EQ(List()->GetNextItem(0, CPlainListCtrl::kNextSelected), 2);

    QString configured;
    // Arranged before the click, because the click does not return until the dialog has closed.
    WhenModalOpens<CSetDh>([&](CSetDh *dialog) {
        configured = DhFieldText(dialog->device->ip);
        QTest::mouseClick(GetDlgItem(dialog, CSetDh::IDCANCEL), Qt::LeftButton);
    });
    QTest::mouseClick(GetDlgItem(page.get(), CDHDlg::IDC_CONFIGURE), Qt::LeftButton);
    EXPECT_EQ(configured, u"10.77.1.12"_s);
    EXPECT_TRUE(messages.isEmpty());

    ClickRow(2, Qt::ControlModifier);
    QTest::mouseClick(GetDlgItem(page.get(), CDHDlg::IDC_CONFIGURE), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{u"提示|请选择需要配置的设备|40"_s});
}

TEST_F(DhPageLan, AnIpChangeInTheDialogShowsAtTheNextSearch)
{
    StartCameras({"--dh", "2", "--dh-first-ip", "10.77.1.200"});
    CreatePage();
    ASSERT_TRUE(WaitForRows(2));
    const int row = RowOf(u"00:44:66:00:00:01"_s);
    ASSERT_GE(row, 0);
    ChangeIpInDialog(row, u"10.77.1.201"_s); // unchanged: nothing is sent
    EXPECT_TRUE(messages.isEmpty());
    ChangeIpInDialog(row, u"10.77.1.77"_s);
    EXPECT_EQ(messages, QStringList{u"提示|IP地址已修改！|40"_s});
    EXPECT_TRUE(
        cams1->WaitForLine("dh 00:44:66:00:00:01: ip changed to 10.77.1.77", kLineTimeoutMs));
    // The change does not edit the row; it keeps the address the device was found with until a new
    // search.
    EXPECT_EQ(List()->GetItemText(RowOf(u"00:44:66:00:00:01"_s), 2), u"10.77.1.201"_s);

    QTest::mouseClick(GetDlgItem(page.get(), CDHDlg::IDC_SEARCH), Qt::LeftButton);
    // The search emptied the list, so two rows here are fresh answers and not the earlier ones.
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_EQ(List()->GetItemText(RowOf(u"00:44:66:00:00:01"_s), 2), u"10.77.1.77"_s);
    // The camera logs the address of a change, so finding the old one in no line shows that the
    // first, unchanged OK sent nothing.
    for (const std::string &line : cams1->Lines())
        EXPECT_EQ(line.find("10.77.1.201"), std::string::npos) << line;
}

TEST_F(DhPageLan, WrongCredentialsChangeNothing)
{
    SetPassword(u"guess"_s);
    StartCameras({"--dh", "2", "--dh-first-ip", "10.77.1.200"});
    CreatePage();
    ASSERT_TRUE(WaitForRows(2));
    ChangeIpInDialog(RowOf(u"00:44:66:00:00:01"_s), u"10.77.1.77"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // Proves that the request reached the camera and was turned down there, rather than never
    // being sent.
    EXPECT_TRUE(
        cams1->WaitForLine("dh 00:44:66:00:00:01: wrong credentials, ignored", kLineTimeoutMs));
    QTest::mouseClick(GetDlgItem(page.get(), CDHDlg::IDC_SEARCH), Qt::LeftButton);
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_EQ(List()->GetItemText(RowOf(u"00:44:66:00:00:01"_s), 2), u"10.77.1.201"_s);
}

TEST_F(DhPageLan, VerifyAnIpChangeIsConfirmedUnderTheNewIp)
{
    StartCameras({"--dh", "2", "--dh-first-ip", "10.77.1.200"});
    CreatePage();
    ASSERT_TRUE(WaitForRows(2));
    ChangeIpInDialog(RowOf(u"00:44:66:00:00:01"_s), u"10.77.1.77"_s);
    EXPECT_EQ(messages, QStringList{u"提示|IP地址已修改！|40"_s});
    // The status goes on naming the device by its old IP, although the confirmation came from the
    // new one.
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.201: 已确认"_s)) << ChangeStatus().toStdString();
    EXPECT_EQ(ChangeStatus(), u"设备 10.77.1.201: 已确认"_s);
    // Once confirmed, the page lists its devices afresh, with the new IP.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // While the page lists its devices afresh the row may be missing, so -1 is ruled out
            // before the text is read.
            const int row = RowOf(u"00:44:66:00:00:01"_s);
            return row >= 0 && List()->GetItemText(row, 2) == u"10.77.1.77"_s;
        },
        kOutcomeTimeoutMs));
}

// The SDK reports the device's refusal, which the status line shows at once.
TEST_F(DhPageLan, VerifyAnIpChangeWithWrongCredentialsIsNotApplied)
{
    SetPassword(u"guess"_s);
    StartCameras({"--dh", "2", "--dh-first-ip", "10.77.1.200"});
    CreatePage();
    ASSERT_TRUE(WaitForRows(2));
    ChangeIpInDialog(RowOf(u"00:44:66:00:00:01"_s), u"10.77.1.77"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // Read without waiting: the outcome must already be there when the dialog has closed.
    EXPECT_TRUE(ChangeStatus().startsWith(u"设备 10.77.1.201: 未生效"_s))
        << ChangeStatus().toStdString();
}

TEST_F(DhPageLan, VerifyAnIpChangeOfADeviceThatStoppedAnsweringHasNoAnswer)
{
    StartCameras({"--dh", "1", "--dh-first-ip", "10.77.1.200"});
    CreatePage();
    ASSERT_TRUE(WaitForRows(1));
    // Stopped after the device was listed, so its row can still be configured but nobody answers
    // the change.
    cams1->Stop();
    ChangeIpInDialog(0, u"10.77.1.77"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // This outcome comes only at the deadline, 8 s with the quick times, well within the 40 s
    // allowed for the wait.
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.200: 设备未响应"_s)) << ChangeStatus().toStdString();
}

} // namespace
