// The batch address change from the all-devices page of the program's main
// window, against camsim in the virtual LAN: 50 devices of the four families,
// one of which (on the second segment) has another password than the stored
// one, and addresses in the planned range that found devices hold. Each
// device is changed through its own family and verified; the taken
// addresses are skipped, the device with the other password fails and keeps
// its settings. A stop between devices leaves the rest unchanged. A family's
// own page changes the rows selected on it.
#include "BatchAddressButton.h"
#include "CAllDeviceDlg.h"
#include "CAppConfig.h"
#include "CBatchAddressDlg.h"
#include "CDHDlg.h"
#include "CFuhoDlg.h"
#include "CHxwsDlg.h"
#include "CIPAddressCtrl.h"
#include "CImagiaDlg.h"
#include "CPlainListCtrl.h"
#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "ChangeVerifier.h"
#include "ChildProcess.h"
#include "CredentialStore.h"
#include "DhCredentials.h"
#include "DialogItems.h"
#include "FuhoCredentials.h"
#include "HxwsCredentials.h"
#include "LanEnv.h"
#include "MemoryCredentialStore.h"
#include "ProgramApplication.h"
#include "ProgramFamilies.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <QAbstractItemView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;

namespace
{

// Drives the real main window against simulated cameras and checks a batch address change from
// both ends: the state texts in the dialog's table and the lines the simulator prints. A test
// starts its simulators, opens the window with OpenWindow, waits until the list shows the expected
// number of devices, and runs the batch through RunBatchFrom, which works the modal dialog and
// returns its rows. The fixture owns the simulators and the window, and TearDown takes them apart
// in a fixed order.
constexpr int kReadyTimeoutMs = 10000;
constexpr int kRowsTimeoutMs = 30000;
constexpr int kRunTimeoutMs = 240000;
constexpr int kRefreshTimeSeconds = 5;
constexpr int kRefreshes = 3;
// Shorter than the program's, so that the refused device fails within seconds.
constexpr ChangeVerificationTimes kQuickTimes{1000, 2000, 6000, 8000, 8000};

// Fifty free hosts counted upwards from .10, leaving out .20 to .31, reach .71, which is still
// below the gateway at .254.
const QString kStart = u"10.90.1.10"_s;
const QString kMask = u"255.255.255.0"_s;
const QString kGateway = u"10.90.1.254"_s;
// The DH devices sit inside the planned range: 10.90.1.20 to 10.90.1.31.
constexpr int kDh = 12;
constexpr int kHeldFirst = 20;

// gtest takes ownership of the environment. The initialiser of this variable registers it before
// main runs, and so before the first test starts.
[[maybe_unused]] testing::Environment *const applicationEnvironment =
    testing::AddGlobalTestEnvironment(new ProgramApplication("batch_address_lan_test"));

struct RowResult {
    QString mac;
    QString newIp;
    QString state;
};

class BatchAddressLanTest : public testing::Test
{
protected:
    void SetUp() override { env = lan::CurrentLan(nullptr).value(); }

    // The window goes first, while the message hook, the credential store and the simulators it
    // works with are still there. A test that never opened a window skips that part; resetting an
    // empty simulator pointer does nothing.
    void TearDown() override
    {
        if (window) {
            window.reset();
            CPorticoApp::Instance()->mainDialog = nullptr;
            CPorticoApp::Instance()->ExitInstance();
        }
        // The hook captures this fixture, so it must not stay installed once the fixture is gone.
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        cams1.reset();
        cams2.reset();
    }

    // Hands the process back through the reference because ASSERT_TRUE returns without a value and
    // so needs a void function. The options are taken by value, as the program's path has to be
    // put in front of them.
    void StartCamsim(std::unique_ptr<lan::ChildProcess> &camsim, const std::string &ns,
                     std::vector<std::string> options)
    {
        options.insert(options.begin(), lan::CamsimPath(env));
        camsim = std::make_unique<lan::ChildProcess>(ns, std::move(options));
        ASSERT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    // Sets up the surroundings before the window is built: stored passwords, message hook and
    // configuration have to be in place by the time the pages start to work. The password "camsim"
    // is written under three keys; a device that expects another one must refuse the change.
    void OpenWindow()
    {
        auto store = std::make_shared<platform::MemoryCredentialStore>();
        for (const char16_t *key :
             {platform::kDefaultDevicePasswordKey, platform::kDefaultHxwsPasswordKey,
              platform::kDhDevicePasswordKey})
            store->write(QString::fromUtf16(key), u"camsim"_s);
        platform::SetCredentialStore(store);
        // Answers a message box at once with OK. A real box would wait for a user and hold up the
        // test.
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &, unsigned) {
                messages.append(text);
                return platform::skin::kResultOk;
            });
        ASSERT_TRUE(CAppConfig::GetInstance()->Load());
        // Set after Load, so that loading cannot replace it, and before the window is created.
        CAppConfig::GetInstance()->refreshTime = kRefreshTimeSeconds;
        window = std::make_unique<CPorticoDlg>(NavigationPages(ProgramFamilies()));
        CPorticoApp::Instance()->mainDialog = window.get();
        window->show();
        // Pages without a verifier, for which VerifierOf returns null, are left alone.
        for (IListPage *listPage : window->listPages) {
            if (ChangeVerifier *verifier = VerifierOf(listPage))
                verifier->SetTimes(kQuickTimes);
        }
        // The first list page has to be the all-devices page: its control ids are used from here
        // on.
        page = window->listPages.at(0)->Widget();
        list = qobject_cast<QAbstractItemView *>(GetDlgItem(page, CAllDeviceDlg::IDC_DEVICE_LIST));
        ASSERT_NE(list, nullptr);
    }

    // Refreshes until the merged list shows `devices` rows.
    bool WaitForRows(int devices)
    {
        // Waits up to 30 seconds per round and clicks refresh after a round that failed, so three
        // rounds give up after about 90 seconds. The count must match exactly; a surplus row keeps
        // it waiting just as a missing one does.
        for (int refresh = 0; refresh < kRefreshes; ++refresh) {
            if (QTest::qWaitFor([&] { return list->model()->rowCount() == devices; },
                                kRowsTimeoutMs))
                return true;
            QTest::mouseClick(GetDlgItem(page, CAllDeviceDlg::IDC_REFRESH), Qt::LeftButton);
        }
        return false;
    }

    // Selects every row of the all-devices page and runs the batch from there.
    std::vector<RowResult> RunBatch(int stopAfter)
    {
        list->selectAll();
        return RunBatchFrom(GetDlgItem(page, CAllDeviceDlg::IDC_BATCH_ADDRESS), stopAfter);
    }

    // Opens the batch dialog with `button`, previews, starts it and, once
    // `stopAfter` rows are verified (0: never), presses stop; the rows'
    // results when the run has ended.
    std::vector<RowResult> RunBatchFrom(QWidget *button, int stopAfter)
    {
        std::vector<RowResult> results;
        // Registered before the click at the end of this method, because that click opens the
        // dialog modally and comes back only when the dialog has closed. By then the callback has
        // filled results, which it holds by reference.
        WhenModalOpens<CBatchAddressDlg>([&](CBatchAddressDlg *dialog) {
            auto *table =
                qobject_cast<QTableWidget *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_TABLE));
            SetAddress(dialog, CBatchAddressDlg::IDC_START_IP, kStart);
            SetAddress(dialog, CBatchAddressDlg::IDC_NETMASK, kMask);
            SetAddress(dialog, CBatchAddressDlg::IDC_GATEWAY, kGateway);
            QTest::mouseClick(GetDlgItem(dialog, CBatchAddressDlg::IDC_PREVIEW), Qt::LeftButton);
            QTest::mouseClick(GetDlgItem(dialog, CBatchAddressDlg::IDC_APPLY), Qt::LeftButton);
            // Counts the table's rows afresh on each call, as the states change while the run goes
            // on.
            const auto verified = [&] {
                int count = 0;
                for (int row = 0; row < table->rowCount(); ++row)
                    count +=
                        table->item(row, CBatchAddressDlg::kStateColumn)->text() == u"已确认"_s;
                return count;
            };
            // With stopAfter 0 the wait is skipped altogether. If too few rows are verified in
            // time, stop is not pressed and the run is left to end by itself.
            if (stopAfter > 0 &&
                QTest::qWaitFor([&] { return verified() >= stopAfter; }, kRunTimeoutMs))
                QTest::mouseClick(GetDlgItem(dialog, CBatchAddressDlg::IDC_STOP), Qt::LeftButton);
            // EXPECT rather than ASSERT: even after a timeout the rows are read and the dialog is
            // told to close, since a dialog left open would keep the click below from returning.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->Running(); }, kRunTimeoutMs));
            for (int row = 0; row < table->rowCount(); ++row)
                results.push_back({table->item(row, CBatchAddressDlg::kMacColumn)->text(),
                                   table->item(row, CBatchAddressDlg::kNewIpColumn)->text(),
                                   table->item(row, CBatchAddressDlg::kStateColumn)->text()});
            QTest::mouseClick(GetDlgItem(dialog, CBatchAddressDlg::IDC_CLOSE), Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return results;
    }

    // Shows the first list page of type Page, as its navigation entry does.
    template <typename Page> Page *ShowPage()
    {
        // The position in listPages is also passed on as the navigation index, so both must keep
        // the same order. Returns null if no page has the wanted type.
        for (int index = 0; index < int(window->listPages.size()); ++index) {
            if (auto *found = dynamic_cast<Page *>(window->listPages[std::size_t(index)])) {
                window->OnItemSelected(nullptr, index);
                return found;
            }
        }
        return nullptr;
    }

    // The four family pages each have their own changeVerifier member, so the page's type is tried
    // in turn. Any other page, such as the all-devices page, gives null, which OpenWindow relies
    // on.
    static ChangeVerifier *VerifierOf(IListPage *listPage)
    {
        if (auto *smart = dynamic_cast<CFuhoDlg *>(listPage))
            return smart->changeVerifier;
        if (auto *mpeg4 = dynamic_cast<CImagiaDlg *>(listPage))
            return mpeg4->changeVerifier;
        if (auto *dedicated = dynamic_cast<CHxwsDlg *>(listPage))
            return dedicated->changeVerifier;
        if (auto *dh = dynamic_cast<CDHDlg *>(listPage))
            return dh->changeVerifier;
        return nullptr;
    }

    static void SetAddress(QWidget *dialog, int id, const QString &text)
    {
        qobject_cast<CIPAddressCtrl *>(GetDlgItem(dialog, id))->SetWindowText(text);
    }

    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    static int CountLines(lan::ChildProcess &camsim, const std::string &contains)
    {
        int count = 0;
        for (const std::string &line : camsim.Lines())
            count += line.find(contains) != std::string::npos;
        return count;
    }

    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
    std::unique_ptr<CPorticoDlg> window;
    // page and list belong to the window and are valid only between OpenWindow and TearDown.
    QWidget *page = nullptr;
    QAbstractItemView *list = nullptr;
    QStringList messages;
};

TEST_F(BatchAddressLanTest, FiftyDevicesOfEveryFamilyAreReaddressedAndVerified)
{
    // 12 smart, 13 mpeg4, 12 dedicated and 12 dh devices make 49; the single device on the second
    // segment brings the list to 50.
    StartCamsim(cams1, env.cams1,
                {"--smart",
                 "12",
                 "--smart-first-ip",
                 "10.77.1.10",
                 "--smart-user",
                 "root",
                 "--mpeg4",
                 "13",
                 "--mpeg4-first-ip",
                 "10.77.1.40",
                 "--mpeg4-name",
                 "camsim-",
                 "--dedicated",
                 "12",
                 "--dedicated-first-ip",
                 "10.77.1.70",
                 "--dedicated-user",
                 "user",
                 "--dh",
                 std::to_string(kDh),
                 "--dh-first-ip",
                 "10.90.1." + std::to_string(kHeldFirst)});
    // The one device whose password is not the stored one.
    StartCamsim(cams2, env.cams2,
                {"--smart", "1", "--smart-first-ip", "10.77.2.40", "--smart-mac-prefix", "00:11:33",
                 "--smart-user", "root", "--smart-password", "another"});
    OpenWindow();
    ASSERT_TRUE(WaitForRows(50));

    const std::vector<RowResult> results = RunBatch(0);
    ASSERT_EQ(results.size(), 50u);
    std::set<QString> newIps;
    for (const RowResult &row : results) {
        // The prefix given to the second simulator marks its device, so the row is recognised
        // wherever it stands in the table.
        const bool refusing = row.mac.startsWith(u"00:11:33"_s);
        // Compares both ways: the refusing device must fail, and no other row may.
        EXPECT_EQ(row.state.startsWith(u"失败"_s), refusing)
            << row.mac.toStdString() << ' ' << row.state.toStdString();
        EXPECT_FALSE(row.newIp.isEmpty());
        // The fourth part of the address, 32 for 10.90.1.32. Hosts 20 to 31 are held by the DH
        // devices and must not be handed out, not even to those devices themselves.
        const int host = row.newIp.section(u'.', 3).toInt();
        EXPECT_FALSE(host >= kHeldFirst && host < kHeldFirst + kDh) << row.newIp.toStdString();
        newIps.insert(row.newIp);
    }
    // A set drops duplicates, so 50 entries mean that no address was planned twice. The failed row
    // counts too, as it keeps its planned address in the table.
    EXPECT_EQ(newIps.size(), 50u);

    // The simulator's own log confirms the changes family by family: 13 mpeg4, 12 dedicated and 12
    // dh. The smart line is checked with "at least", so a repeated update does not fail the test.
    EXPECT_EQ(CountLines(*cams1, "network changed"), 13);
    EXPECT_EQ(CountLines(*cams1, "network parameters applied"), 12);
    EXPECT_EQ(CountLines(*cams1, "ip changed to 10.90.1."), kDh);
    EXPECT_GE(CountLines(*cams1, "update applied"), 12);
    // The second simulator runs only the device with the other password: it must log a refusal and
    // no applied update.
    EXPECT_EQ(CountLines(*cams2, "update applied"), 0);
    EXPECT_GE(CountLines(*cams2, "wrong credentials"), 1);
}

TEST_F(BatchAddressLanTest, AStopBetweenDevicesLeavesTheRestUnchanged)
{
    StartCamsim(cams1, env.cams1, {"--dh", "6", "--dh-first-ip", "10.77.1.100"});
    OpenWindow();
    ASSERT_TRUE(WaitForRows(6));

    const std::vector<RowResult> results = RunBatch(2);
    ASSERT_EQ(results.size(), 6u);
    int verified = 0;
    int stopped = 0;
    for (const RowResult &row : results) {
        verified += row.state == u"已确认"_s;
        stopped += row.state == u"已停止（未修改）"_s;
    }
    // More than two may be verified, since the run can move on between the second confirmation and
    // the click on stop. The sum of 6 rules out a failed row or one left in between, for example 3
    // verified and 3 stopped.
    EXPECT_GE(verified, 2);
    EXPECT_GE(stopped, 1);
    EXPECT_EQ(verified + stopped, 6);
    // As many address changes in the log as verified rows: a row shown as stopped was really not
    // touched.
    EXPECT_EQ(CountLines(*cams1, "ip changed to"), verified);
}

// Three of the DH page's five rows, picked with Ctrl: only those devices
// are changed, each verified, and the page lists them under their new
// addresses after its fresh search; the other two keep theirs.
TEST_F(BatchAddressLanTest, AFamilyPageReaddressesTheRowsSelectedOnIt)
{
    StartCamsim(cams1, env.cams1, {"--dh", "5", "--dh-first-ip", "10.77.1.100"});
    OpenWindow();
    CDHDlg *dh = ShowPage<CDHDlg>();
    ASSERT_NE(dh, nullptr);
    auto *dhList = qobject_cast<CPlainListCtrl *>(GetDlgItem(dh, CDHDlg::IDC_DEVICE_LIST));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dhList->GetItemCount() == 5; }, kRowsTimeoutMs));

    // Columns of the DH page's list, not of the batch dialog's table, which has its own constants.
    constexpr int kMacColumn = 4;
    constexpr int kIpColumn = 2;
    std::set<QString> picked;
    for (const int row : {0, 2, 4}) {
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the list widget.
        const QRect cell = dhList->visualRect(dhList->model()->index(row, kIpColumn));
        // The plain click on row 0 starts a new selection; the Ctrl clicks on rows 2 and 4 add to
        // it.
        QTest::mouseClick(dhList->viewport(), Qt::LeftButton,
                          row == 0 ? Qt::NoModifier : Qt::ControlModifier, cell.center());
        // Devices are remembered by MAC, because the address changes and the row may too.
        picked.insert(dhList->GetItemText(row, kMacColumn));
    }
    const std::vector<RowResult> results =
        RunBatchFrom(GetDlgItem(dh, BatchAddressButton::IDC_BATCH_ADDRESS), 0);

    ASSERT_EQ(results.size(), 3u);
    std::map<QString, QString> newIpOf;
    for (const RowResult &row : results) {
        EXPECT_EQ(row.state, u"已确认"_s) << row.mac.toStdString();
        EXPECT_TRUE(picked.count(row.mac)) << row.mac.toStdString();
        newIpOf[row.mac] = row.newIp;
    }
    EXPECT_EQ(newIpOf.size(), 3u);
    EXPECT_EQ(CountLines(*cams1, "ip changed to"), 3);
    // Polled while the page searches again, so a list that is only partly filled counts as not
    // ready yet.
    const auto listedAsChanged = [&] {
        if (dhList->GetItemCount() != 5)
            return false;
        for (int row = 0; row < dhList->GetItemCount(); ++row) {
            const auto changed = newIpOf.find(dhList->GetItemText(row, kMacColumn));
            const QString ip = dhList->GetItemText(row, kIpColumn);
            // A picked device must show exactly its new address; one that is not in the map must
            // still have an address starting with 10.77.1.
            if (changed != newIpOf.end() ? ip != changed->second : !ip.startsWith(u"10.77.1."_s))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(listedAsChanged, kRowsTimeoutMs));
}

} // namespace
