// The all-devices page in a main window with the real dedicated page, against
// camsim's dedicated devices in the virtual LAN: a refresh searches again and
// shows the devices after the collection time, configuring one of the rows
// changes that device and no other, a refusal is reported by this page, and
// an outcome that arrives after this page is gone is skipped.
#include "AnsiCodePage.h"
#include "CAllDeviceDlg.h"
#include "CAppConfig.h"
#include "CHxwsDlg.h"
#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "CReportCtrl.h"
#include "CSearchChannels.h"
#include "CSetHxwsDlg.h"
#include "ChangeVerifier.h"
#include "ChildProcess.h"
#include "CredentialStore.h"
#include "DialogItems.h"
#include "HxwsCredentials.h"
#include "HxwsRenameInput.h"
#include "LanEnv.h"
#include "MemoryCredentialStore.h"
#include "PlainPageRegistrations.h"
#include "ProgramFamilies.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kReadyTimeoutMs = 5000;
// Navigation indices of the program's table.
constexpr int kAllDevicesIndex = 0;
constexpr int kDedicatedIndex = 3;
constexpr int kCollectTimeoutMs = 10000;
constexpr int kLineTimeoutMs = 10000;
constexpr int kSettleMs = 300;
constexpr int kDevices = 2;
// Shorter than the program's, so that an outcome decided at the deadline
// comes within seconds: a search every 2 s, 8 s to decide.
constexpr ChangeVerificationTimes kQuickTimes{1000, 2000, 6000, 8000, 8000};
// Far beyond kQuickTimes' deadline, for a slow machine.
constexpr int kOutcomeTimeoutMs = 30000;
// Far beyond the library's waits for the two commands of a configuration.
constexpr int kSentTimeoutMs = 20000;
const QString kSavedNotice = u"提示|参数已保存|40"_s;
const QString kRefusedNotice = u"提示|设备拒绝了配置，请检查用户名和密码|10"_s;

enum Column { kNameColumn, kCodeColumn, kIpColumn };
// The IP column of the dedicated page's own list.
constexpr int kDedicatedIpColumn = 2;

// The page reaches the family pages through the application object, so the
// run has the program's own application class, offscreen unless the
// environment chose a platform.
class WidgetEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application =
            std::make_unique<CPorticoApp>(argc, argv, [] { return std::unique_ptr<QDialog>(); });
    }
    void TearDown() override { application.reset(); }

private:
    int argc = 1;
    char name[24] = "alldevices_lan_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<CPorticoApp> application;
};

[[maybe_unused]] testing::Environment *const widgetEnvironment =
    testing::AddGlobalTestEnvironment(new WidgetEnvironment);

class AllDeviceDlgLanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetAnsiCodePage(u"936"_s);
        const lan::LanEnv env = lan::CurrentLan(nullptr).value();
        cams = std::make_unique<lan::ChildProcess>(
            env.cams1,
            std::vector<std::string>{lan::CamsimPath(env), "--dedicated", std::to_string(kDevices),
                                     "--dedicated-first-ip", "10.77.1.100"});
        ASSERT_TRUE(cams->WaitForLine("camsim ready", kReadyTimeoutMs));

        auto store = std::make_shared<platform::MemoryCredentialStore>();
        store->write(QString::fromUtf16(platform::kDefaultHxwsPasswordKey), u"camsim"_s);
        platform::SetCredentialStore(store);
        platform::skin::SetMessageBoxHook(
            [this](QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                owners.append(owner);
                return platform::skin::kResultOk;
            });
        CAppConfig::GetInstance()->refreshTime = 1;

        window = std::make_unique<CPorticoDlg>(PlainPageRegistrations());
        window->listPages.assign(ProgramFamilies().size(), nullptr);
        CPorticoApp::Instance()->mainDialog = window.get();
        host.resize(800, 600);
        host.show();
        // As the main window does: the all-devices page first, then the family.
        page = new CAllDeviceDlg(&ProgramFamilies);
        window->listPages[kAllDevicesIndex] = page;
        page->Create(&host);
        page->setGeometry(host.rect());
        page->show();
        dedicated = new CHxwsDlg;
        window->listPages[kDedicatedIndex] = dedicated;
        dedicated->Create(&host);
        dedicated->changeVerifier->SetTimes(kQuickTimes);
        list = qobject_cast<CReportCtrl *>(GetDlgItem(page, CAllDeviceDlg::IDC_DEVICE_LIST));
        ASSERT_NE(list, nullptr);
    }

    void TearDown() override
    {
        window.reset();
        CPorticoApp::Instance()->mainDialog = nullptr;
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        CAppConfig::ReleaseInstance();
        CSearchChannels::ReleaseInstance();
        cams.reset();
    }

    int RowOf(const QString &ip) const
    {
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, kIpColumn) == ip)
                return row;
        }
        return -1;
    }

    void Click(int id) { QTest::mouseClick(GetDlgItem(page, id), Qt::LeftButton); }

    void ClickRow(int row)
    {
        const QPoint at = list->visualRect(list->model()->index(row, kIpColumn)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    bool WaitForRows()
    {
        return QTest::qWaitFor([&] { return list->GetItemCount() == kDevices; }, kCollectTimeoutMs);
    }

    static QString ChangeStatus(QWidget *onPage)
    {
        return qobject_cast<QLabel *>(GetDlgItem(onPage, CAllDeviceDlg::IDC_CHANGE_STATUS))->text();
    }

    bool WaitForStatus(const QString &text) const
    {
        return QTest::qWaitFor([&] { return ChangeStatus(page).startsWith(text); },
                               kOutcomeTimeoutMs);
    }

    // Renames the device of the row of `ip` from this page, with `password`.
    void Rename(const QString &ip, const QString &password)
    {
        ClickRow(RowOf(ip));
        WhenSettingsOpen(password);
        Click(CAllDeviceDlg::IDC_CONFIGURE);
    }

    // Renames the device in the settings dialog that opens next, as user
    // "admin" with `password`, and presses OK.
    static void WhenSettingsOpen(const QString &password)
    {
        WhenModalOpens<CSetHxwsDlg>(
            [password](CSetHxwsDlg *dialog) { RenameAndAccept(dialog, password); });
    }

    std::unique_ptr<lan::ChildProcess> cams;
    QStringList messages;
    QList<QWidget *> owners;
    QWidget host;
    std::unique_ptr<CPorticoDlg> window;
    CAllDeviceDlg *page = nullptr;
    CHxwsDlg *dedicated = nullptr;
    CReportCtrl *list = nullptr;
};

TEST_F(AllDeviceDlgLanTest, RefreshShowsTheDevicesAgainAndConfigureChangesTheSelectedOne)
{
    ASSERT_TRUE(WaitForRows());
    Click(CAllDeviceDlg::IDC_REFRESH);
    EXPECT_EQ(list->GetItemCount(), 0);
    ASSERT_TRUE(WaitForRows());
    EXPECT_EQ(list->GetItemText(0, kCodeColumn), u"10"_s);

    const int row = RowOf(u"10.77.1.101"_s);
    ASSERT_GE(row, 0);
    ClickRow(row);
    WhenModalOpens<CSetHxwsDlg>([](CSetHxwsDlg *dialog) {
        const auto edit = [dialog](int id) {
            return qobject_cast<QLineEdit *>(GetDlgItem(dialog, id));
        };
        edit(CSetHxwsDlg::IDC_NEW_NAME)->selectAll();
        QTest::keyClicks(edit(CSetHxwsDlg::IDC_NEW_NAME), u"moved"_s);
        edit(CSetHxwsDlg::IDC_USER)->selectAll();
        QTest::keyClicks(edit(CSetHxwsDlg::IDC_USER), u"admin"_s);
        QTest::mouseClick(GetDlgItem(dialog, CSetHxwsDlg::IDOK), Qt::LeftButton);
    });
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    EXPECT_EQ(messages, QStringList{u"提示|参数已保存|40"_s});
    EXPECT_TRUE(cams->WaitForLine("[HX000002]: network parameters applied (moved, 10.77.1.101)",
                                  kLineTimeoutMs));
    EXPECT_FALSE(cams->WaitForLine("[HX000001]", kSettleMs));
}

// The dedicated page hears the replies and verifies the change; the outcome
// shows on this page, where the user made it, and not on the family's.
TEST_F(AllDeviceDlgLanTest, VerifyAChangeMadeHereIsConfirmedHere)
{
    ASSERT_TRUE(WaitForRows());
    Rename(u"10.77.1.101"_s, u"camsim"_s);
    EXPECT_EQ(messages, QStringList{u"提示|参数已保存|40"_s});
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.101: 已确认"_s)) << ChangeStatus(page).toStdString();
    EXPECT_EQ(ChangeStatus(page), u"设备 10.77.1.101: 已确认"_s);
    EXPECT_TRUE(qobject_cast<QLabel *>(GetDlgItem(dedicated, CHxwsDlg::IDC_CHANGE_STATUS))
                    ->text()
                    .isEmpty());
}

TEST_F(AllDeviceDlgLanTest, VerifyAChangeWithAWrongPasswordIsNotAppliedHere)
{
    ASSERT_TRUE(WaitForRows());
    Rename(u"10.77.1.101"_s, u"guess"_s);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0], u"提示|参数已保存|40"_s);
    EXPECT_TRUE(cams->WaitForLine("[HX000002]: wrong credentials, ignored", kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.101: 未生效"_s)) << ChangeStatus(page).toStdString();
    // The refusal box came first, owned by this page.
    EXPECT_EQ(messages, (QStringList{kSavedNotice, kRefusedNotice}));
    EXPECT_EQ(owners.last(), page);
}

// The main window may destroy this page while the dedicated page is still
// sending a change made here: its outcome then shows nowhere. The dedicated
// page sends its configurations in order, so the refusal of one made there
// afterwards comes once the first outcome has been handled.
TEST_F(AllDeviceDlgLanTest, AnOutcomeThatArrivesAfterThisPageIsGoneIsSkipped)
{
    ASSERT_TRUE(WaitForRows());
    Rename(u"10.77.1.101"_s, u"guess"_s);
    delete page;
    page = nullptr;
    window->listPages[kAllDevicesIndex] = nullptr;

    dedicated->setGeometry(host.rect());
    dedicated->show();
    auto *dedicatedList =
        qobject_cast<CReportCtrl *>(GetDlgItem(dedicated, CHxwsDlg::IDC_DEVICE_LIST));
    ASSERT_NE(dedicatedList, nullptr);
    ASSERT_EQ(dedicatedList->GetItemCount(), kDevices);
    QTest::mouseClick(
        dedicatedList->viewport(), Qt::LeftButton, {},
        dedicatedList->visualRect(dedicatedList->model()->index(0, kDedicatedIpColumn)).center());
    WhenSettingsOpen(u"guess"_s);
    QTest::mouseClick(GetDlgItem(dedicated, CHxwsDlg::IDC_CONFIGURE), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() >= 3; }, kSentTimeoutMs));
    EXPECT_EQ(messages, (QStringList{kSavedNotice, kSavedNotice, kRefusedNotice}));
    EXPECT_EQ(owners.last(), dedicated);
}

} // namespace
