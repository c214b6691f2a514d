// The ONVIF page in the virtual LAN against camsim's ONVIF cameras: every
// camera is listed with every column once it was read, a wrong password
// leaves the cameras listed and marked "需要密码" after one refused login
// each, a login entered for one camera reads that camera's row with it,
// Hello and Bye add and remove rows, and an address and host name
// change made in the settings dialog is verified by reading the camera again.
#include "CIPAddressCtrl.h"
#include "COnvifDlg.h"
#include "CPlainListCtrl.h"
#include "CSetOnvifDlg.h"
#include "ChangeVerifier.h"
#include "ChildProcess.h"
#include "CredentialStore.h"
#include "DialogItems.h"
#include "LanEnv.h"
#include "MemoryCredentialStore.h"
#include "OnvifCredentials.h"
#include "OnvifDiscovery.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Passed to camsim as the number of cameras to simulate, and the row count that most tests wait
// for.
constexpr int kCameras = 4;
constexpr int kReadyTimeoutMs = 5000;
constexpr int kRowsTimeoutMs = 10000;
constexpr ChangeVerificationTimes kQuickTimes{1000, 2000, 6000, 10000, 20000};
// Twice the largest value in kQuickTimes, so the verification can run its whole course before the
// wait gives up.
constexpr int kOutcomeTimeoutMs = 40000;

// Keeps one QApplication alive for the whole test run, since widgets cannot exist without one.
class WidgetEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Must come before the QApplication is built, because its constructor picks the platform
        // plugin. A platform already set in the environment is kept; otherwise offscreen lets the
        // tests run without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application.reset(); }

private:
    // QApplication keeps references to argc and argv, so they are members, declared ahead of
    // application to outlive it.
    int argc = 1;
    char name[20] = "onvif_page_lan_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

// The initializer registers the environment before main runs. GoogleTest takes ownership of the
// object, so nothing here deletes it.
[[maybe_unused]] testing::Environment *const kWidgetEnvironment =
    testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// Each test gets its own camsim process, credential store and page. The store has to be set before
// CreatePage, while the cameras may start before or after the page, depending on whether a test is
// about the search or about Hello.
class OnvifPageLan : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        // A fatal failure here skips the test body, but TearDown still runs, so it has to cope
        // with members that were never set.
        ASSERT_TRUE(current) << whyNot;
        env = *current;
        // Answers each message box with OK, so none waits for a user, and keeps its text for the
        // test. The hook captures this fixture, so TearDown has to clear it.
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &, unsigned) {
                messages.append(text);
                return platform::skin::kResultOk;
            });
    }

    void TearDown() override
    {
        // The page goes before the panel it was created in, because a Qt parent deletes its
        // children and page would then hold a dangling pointer. The cameras stop last, when no
        // page is left to react.
        page.reset();
        panel.reset();
        cameras.reset();
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
    }

    // The usual order: the login is stored before the page reads it, and the cameras are ready
    // before the page first searches.
    void Start(const QString &password)
    {
        SetPassword(password);
        StartCameras();
        CreatePage();
    }

    // The default login, read by the page when it is created.
    static void SetPassword(const QString &password)
    {
        // Each call installs a new store in place of the previous one, so a test can change the
        // default login while the page is open.
        auto store = std::make_shared<platform::MemoryCredentialStore>();
        store->write(QString::fromUtf16(platform::kOnvifDevicePasswordKey), password);
        platform::SetCredentialStore(store);
    }

    void StartCameras(int count = kCameras)
    {
        cameras = std::make_unique<lan::ChildProcess>(
            env.cams1,
            std::vector<std::string>{env.binDir + "/camsim", "--onvif", std::to_string(count)});
        ASSERT_TRUE(cameras->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    void CreatePage()
    {
        panel = std::make_unique<QWidget>();
        panel->resize(900, 480);
        page = std::make_unique<COnvifDlg>();
        page->Create(panel.get());
        page->resize(panel->size());
        panel->show();
        // Set before a test can ask for a change, so that verification runs on the short times.
        page->changeVerifier->SetTimes(kQuickTimes);
    }

    CPlainListCtrl *List() const
    {
        return dynamic_cast<CPlainListCtrl *>(GetDlgItem(page.get(), COnvifDlg::IDC_DEVICE_LIST));
    }

    // Every row has a text in `column`.
    bool AllRowsHave(int column) const
    {
        // Without this check an empty list would pass the loop below. More rows than kCameras are
        // accepted, so tests that need an exact number also compare GetItemCount.
        if (List()->GetItemCount() < kCameras)
            return false;
        for (int row = 0; row < List()->GetItemCount(); ++row) {
            if (List()->GetItemText(row, column).isEmpty())
                return false;
        }
        return true;
    }

    // Every one of `count` rows marks its camera as needing a password.
    bool AllNeedPassword(int count) const
    {
        // The count is exact here, so a list that is still filling, or has a row too many, does
        // not pass.
        if (List()->GetItemCount() != count)
            return false;
        for (int row = 0; row < count; ++row) {
            if (List()->GetItemText(row, COnvifDlg::kModelColumn) != u"需要密码")
                return false;
        }
        return true;
    }

    // camsim's count of refused logins, per camera MAC.
    std::map<std::string, int> RefusedLogins() const
    {
        // Takes the text between "onvif " and the next ": " as the key. In "onvif
        // 02:00:00:00:00:01: login, refused" the search starts at 6 and stops at 23, as the colons
        // inside the MAC have no space after them, which leaves 17 characters. Cameras without a
        // refusal get no entry, so the map's size is the number of cameras that refused.
        std::map<std::string, int> refused;
        const std::string prefix = "onvif ";
        for (const std::string &line : cameras->Lines()) {
            if (line.rfind(prefix, 0) != 0 || line.find(", refused") == std::string::npos)
                continue;
            const std::size_t colon = line.find(": ", prefix.size());
            ++refused[line.substr(prefix.size(), colon - prefix.size())];
        }
        return refused;
    }

    QString ChangeStatus() const
    {
        return dynamic_cast<QLabel *>(GetDlgItem(page.get(), COnvifDlg::IDC_CHANGE_STATUS))->text();
    }

    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cameras;
    std::unique_ptr<QWidget> panel;
    std::unique_ptr<COnvifDlg> page;
    // Texts of the message boxes shown during the test, oldest first.
    QStringList messages;
};

TEST_F(OnvifPageLan, ListsEveryCameraWithEveryColumn)
{
    Start(u"camsim"_s);
    // A filled firmware column serves as the sign that a camera was read, since a camera that
    // refused the login is listed without one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRowsHave(COnvifDlg::kFirmwareColumn); },
                                kRowsTimeoutMs));
    EXPECT_EQ(List()->GetItemCount(), kCameras);
    for (int row = 0; row < kCameras; ++row) {
        for (int column = COnvifDlg::kNameColumn; column <= COnvifDlg::kFirmwareColumn; ++column)
            EXPECT_FALSE(List()->GetItemText(row, column).isEmpty()) << row << ' ' << column;
        EXPECT_TRUE(List()->GetItemText(row, COnvifDlg::kModelColumn).startsWith(u"camsim/"_s));
        // Row and FoundDevices index go together. The expected source is the address of the camsim
        // host, which is the same for all simulated cameras.
        EXPECT_EQ(page->FoundDevices()[std::size_t(row)].sourceIp,
                  QString::fromStdString(env.cams1Ip));
    }
    const auto *count = dynamic_cast<QLabel *>(GetDlgItem(page.get(), COnvifDlg::IDC_DEVICE_COUNT));
    EXPECT_EQ(count->text(), u"设备总数：%1"_s.arg(kCameras));
}

// Cameras that start after the search announce themselves with Hello, and a
// Bye takes their rows away when they stop.
TEST_F(OnvifPageLan, HelloListsAndByeRemoves)
{
    SetPassword(u"camsim"_s);
    CreatePage();
    // Lets the page's opening search pass while no camera is running, so the rows that appear
    // later come from Hello and not from a search answer.
    QTest::qWait(OnvifDiscovery::kRepeatMaxMs * 2);
    ASSERT_EQ(List()->GetItemCount(), 0);
    StartCameras();
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRowsHave(COnvifDlg::kFirmwareColumn); },
                                kRowsTimeoutMs));
    EXPECT_EQ(List()->GetItemCount(), kCameras);
    // Ending camsim is what triggers the Byes; the page itself is not touched.
    cameras->Stop();
    EXPECT_TRUE(QTest::qWaitFor([this] { return List()->GetItemCount() == 0; }, kRowsTimeoutMs));
    EXPECT_TRUE(page->FoundDevices().empty());
}

TEST_F(OnvifPageLan, WrongPasswordListsTheCamerasAsNeedingOne)
{
    Start(u"wrong"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            if (List()->GetItemCount() < kCameras)
                return false;
            for (int row = 0; row < kCameras; ++row) {
                if (List()->GetItemText(row, COnvifDlg::kModelColumn) != u"需要密码")
                    return false;
            }
            return true;
        },
        kRowsTimeoutMs));
    // The name is known from discovery without a login, while the MAC stays empty until a login is
    // accepted.
    EXPECT_FALSE(List()->GetItemText(0, COnvifDlg::kNameColumn).isEmpty());
    EXPECT_TRUE(List()->GetItemText(0, COnvifDlg::kMacColumn).isEmpty());
}

TEST_F(OnvifPageLan, ALoginEnteredForOneCameraReadsItsRow)
{
    Start(u"wrong"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllNeedPassword(kCameras); }, kRowsTimeoutMs));
    // The login is stored by endpoint rather than by row, so it is taken from the device behind
    // row 0.
    const QString endpoint = page->FoundDevices()[0].endpoint;
    const OnvifCredentials login{u"admin"_s, u"camsim"_s};
    page->SetCredentials(endpoint, login);
    EXPECT_EQ(page->CredentialsFor(endpoint), login);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !List()->GetItemText(0, COnvifDlg::kFirmwareColumn).isEmpty(); },
        kRowsTimeoutMs));
    EXPECT_TRUE(List()->GetItemText(0, COnvifDlg::kModelColumn).startsWith(u"camsim/"_s));
    EXPECT_FALSE(List()->GetItemText(0, COnvifDlg::kMacColumn).isEmpty());
    // The other rows keep their mark, which shows that the login was not applied to them.
    for (int row = 1; row < kCameras; ++row)
        EXPECT_EQ(List()->GetItemText(row, COnvifDlg::kModelColumn), u"需要密码"_s) << row;
}

// Cameras lock an account after a few refused logins: a wrong password is
// tried once per camera, not again at the next search, and a new default
// login is tried at the search after it is set.
TEST_F(OnvifPageLan, AWrongPasswordIsRefusedOncePerCamera)
{
    constexpr int kManyCameras = 64;
    constexpr int kQuietMs = 1500;
    SetPassword(u"wrong"_s);
    StartCameras(kManyCameras);
    CreatePage();
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllNeedPassword(kManyCameras); }, kRowsTimeoutMs));
    // The marks appear after the first refusal. The pause gives a surplus login time to reach
    // camsim's output before the lines are counted.
    QTest::qWait(kQuietMs);
    std::map<std::string, int> refused = RefusedLogins();
    EXPECT_EQ(refused.size(), std::size_t(kManyCameras));
    for (const auto &[mac, count] : refused)
        EXPECT_EQ(count, 1) << mac;

    QTest::mouseClick(static_cast<QPushButton *>(GetDlgItem(page.get(), COnvifDlg::IDC_SEARCH)),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllNeedPassword(kManyCameras); }, kRowsTimeoutMs));
    QTest::qWait(kQuietMs);
    // Comparing whole maps catches a repeated login at any single camera, which a total or a size
    // might hide.
    EXPECT_EQ(RefusedLogins(), refused) << "the refused password was sent again";

    // Only the store changes here; the search that follows has to pick up the new login by itself.
    SetPassword(u"camsim"_s);
    QTest::mouseClick(static_cast<QPushButton *>(GetDlgItem(page.get(), COnvifDlg::IDC_SEARCH)),
                      Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            // AllRowsHave is satisfied from kCameras rows on, so the full number is checked as
            // well.
            return List()->GetItemCount() == kManyCameras &&
                   AllRowsHave(COnvifDlg::kFirmwareColumn);
        },
        kRowsTimeoutMs));
    // Unchanged counts show that the new login was accepted everywhere and the old one was not
    // sent again.
    EXPECT_EQ(RefusedLogins(), refused);
}

TEST_F(OnvifPageLan, VerifyChangeMadeInTheDialog)
{
    Start(u"camsim"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return AllRowsHave(COnvifDlg::kFirmwareColumn); },
                                kRowsTimeoutMs));
    // The third argument is the mask of state bits to change, so both bits are set and others stay
    // as they are. This row is the camera to configure.
    List()->SetItemState(0, CPlainListCtrl::kItemSelected | CPlainListCtrl::kItemFocused,
                         CPlainListCtrl::kItemSelected | CPlainListCtrl::kItemFocused);
    List()->SetSelectionMark(0);
    // Registered before the click on Configure, because the modal dialog holds up that click until
    // it closes, and code after it would come too late to fill in the fields.
    WhenModalOpens<CSetOnvifDlg>([](CSetOnvifDlg *dialog) {
        auto *hostname =
            static_cast<QLineEdit *>(GetDlgItem(dialog, CSetOnvifDlg::IDC_NEW_HOSTNAME));
        // Typing replaces selected text; without this the new name would be mixed with the one
        // already in the field.
        hostname->selectAll();
        QTest::keyClicks(hostname, u"gate-east"_s);
        static_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CSetOnvifDlg::IDC_NEW_IP))
            ->SetWindowText(u"10.85.1.200"_s);
        QTest::mouseClick(static_cast<QPushButton *>(GetDlgItem(dialog, CSetOnvifDlg::IDOK)),
                          Qt::LeftButton);
    });
    QTest::mouseClick(static_cast<QPushButton *>(GetDlgItem(page.get(), COnvifDlg::IDC_CONFIGURE)),
                      Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return ChangeStatus().endsWith(u"已确认"_s); }, kOutcomeTimeoutMs))
        << ChangeStatus().toStdString();
    // Checked after the confirmation, so it covers boxes raised by the dialog as well as by the
    // verification.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return List()->GetItemCount() == kCameras && AllRowsHave(COnvifDlg::kFirmwareColumn);
        },
        kRowsTimeoutMs));
    // All devices are searched, as the changed camera need not still be in row 0. Name and address
    // must match on the same device.
    bool changed = false;
    for (std::size_t i = 0; i < page->FoundDevices().size(); ++i) {
        const OnvifDeviceInfo &device = page->FoundDevices()[i];
        changed = changed || (device.hostname == u"gate-east" && device.ip == u"10.85.1.200");
    }
    EXPECT_TRUE(changed);
}

} // namespace
