/*
 * Runs the program's start-up and shut-down inside a test and compares the steps it records with
 * the expected order. The fixture writes a configuration, puts a self-closing probe in place of
 * the main dialog and collects message boxes as text. A test prepares the work folder first, since
 * the skin is loaded inside RunProgram. With a usable skin the main window steps are expected
 * between start-up and shut-down, and with a missing or damaged one a single message box takes
 * their place.
 */
#include "AppFixture.h"
#include "AppTestMain.h"
#include "AppTrace.h"
#include "BrowserLaunch.h"
#include "CAppConfig.h"
#include "CPorticoApp.h"
#include "SkinKit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QShowEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{

// A main window that records being shown, checks what start-up promised it, and closes.
class ProbeMainDialog : public QDialog
{
protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        AppTrace::Record(u"MainWindowShown");
        // The pointer must be set while the window is showing; the first test expects it to be
        // null again after the run.
        EXPECT_EQ(CPorticoApp::Instance()->mainDialog, this);
        EXPECT_TRUE(platform::skin::IsSkinLoaded());
        // SetUp wrote 8 to the configuration, so this holds only if the settings were read before
        // the window appeared.
        EXPECT_EQ(CAppConfig::GetInstance()->refreshTime, 8);
        // A zero timer fires from the event loop, after this handler has returned, so the modal
        // run ends without a user.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

class StartupTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        WriteConfig("[System]\nrefreshtime=8\n");
        MainDialogFactory() = [this] {
            ++mainDialogsBuilt;
            return std::make_unique<ProbeMainDialog>();
        };
        // Answers OK in the user's place and keeps each box as "caption|text|flags", with the
        // flags in hexadecimal: 0x10 is recorded as "10".
        platform::skin::SetMessageBoxHook(
            [this](QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
                // The boxes expected in these tests come up before a main window exists, so there
                // is no owner.
                EXPECT_EQ(owner, nullptr);
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                return platform::skin::kResultOk;
            });
    }
    void TearDown() override
    {
        // The factory refers to this fixture, and one test's browser hook to a local list, so both
        // are dropped before a later test could call them.
        MainDialogFactory() = nullptr;
        platform::SetBrowserLaunchHook(nullptr);
        platform::SetBrowserProgram(QString());
        AppFixture::TearDown();
    }

    // Start-up and shut-down as main() runs them, with the steps recorded.
    QStringList RunProgram()
    {
        // The instance is fetched before recording begins, so creating it cannot add a step.
        CPorticoApp *app = CPorticoApp::Instance();
        AppTrace::Begin();
        // False is expected whether or not the main window was shown, as in an MFC program whose
        // dialog runs modally and needs no message loop afterwards.
        EXPECT_FALSE(app->InitInstance());
        EXPECT_EQ(app->ExitInstance(), 0);
        return AppTrace::Take();
    }

    int mainDialogsBuilt = 0;
    QStringList messages;
};

// These steps come first in every outcome tested; dsLoadSkin is recorded even when the load fails,
// and only what follows it differs.
const QStringList kStartSteps{u"InitCommonControlsEx"_s, u"AfxEnableControlContainer"_s,
                              u"SetRegistryKey"_s,       u"CAppConfig::GetInstance"_s,
                              u"CoInitialize"_s,         u"dsLoadSkin"_s};
// A failed start must go through the same shut-down steps as a complete one.
const QStringList kShutDownSteps{u"CoUninitialize"_s, u"dsExitSkin"_s,
                                 u"CAppConfig::ReleaseInstance"_s,
                                 u"CSearchChannels::ReleaseInstance"_s};

TEST_F(StartupTest, RunsTheMainWindowBetweenStartUpAndShutDown)
{
    PutSkinInWorkFolder();
    const QStringList steps = RunProgram();

    const QStringList expected = kStartSteps +
                                 QStringList{u"ReadSettings"_s, u"CreateMainDialog"_s, u"DoModal"_s,
                                             u"MainWindowShown"_s, u"DestroyMainDialog"_s} +
                                 kShutDownSteps;
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(mainDialogsBuilt, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(CPorticoApp::Instance()->mainDialog, nullptr);
    EXPECT_EQ(QCoreApplication::organizationName(), u"应用程序向导生成的本地应用程序"_s);
    EXPECT_FALSE(platform::skin::IsSkinLoaded());
}

TEST_F(StartupTest, TheBrowserSettingIsInForceWhenTheMainWindowIsBuilt)
{
    // Replaces the file SetUp wrote, so it repeats the refresh time that the probe checks. The
    // spaces around "=" must not reach the program path, while the one inside it must.
    WriteConfig("[System]\nrefreshtime=8\nbrowser = /opt/camera browser/run\n");
    PutSkinInWorkFolder();
    QStringList launches;
    platform::SetBrowserLaunchHook([&launches](const QString &program, const QString &url) {
        launches << program + u'|' + url;
    });
    // Opening a page while the window is being built shows that the browser setting is already
    // applied by then, not just later.
    MainDialogFactory() = [] {
        platform::ShellOpenUrl(u"http://10.77.1.2:80"_s);
        return std::make_unique<ProbeMainDialog>();
    };
    RunProgram();
    EXPECT_EQ(launches, QStringList{u"/opt/camera browser/run|http://10.77.1.2:80"_s});
}

TEST_F(StartupTest, MissingSkinShowsTheErrorAndNoWindowThenShutsDownInFull)
{
    const QStringList steps = RunProgram();

    EXPECT_EQ(steps, kStartSteps + QStringList{u"dsMessageBox"_s} + kShutDownSteps);
    EXPECT_EQ(messages, QStringList{u"错误|初始化配置错误!|10"_s});
    EXPECT_EQ(mainDialogsBuilt, 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// A package whose header checks out but whose table runs past the end of the
// file: refused as any damaged package, with no crash and no window.
TEST_F(StartupTest, CraftedSkinShowsTheErrorAndNoWindow)
{
    PutSkinInWorkFolder();
    QFile package(QDir(WorkFolder()).filePath(u"gantry.db"_s));
    ASSERT_TRUE(package.open(QIODevice::ReadWrite));
    QByteArray bytes = package.readAll();
    constexpr int kCountOffset = 12;
    bytes[kCountOffset] = char(0x40);
    bytes.truncate(bytes.size() / 2);
    // Emptying the file first lets the shortened bytes replace the old content; without it the old
    // bytes would remain in the package.
    ASSERT_TRUE(package.resize(0));
    ASSERT_EQ(package.write(bytes), bytes.size());
    package.close();

    const QStringList steps = RunProgram();
    EXPECT_EQ(steps, kStartSteps + QStringList{u"dsMessageBox"_s} + kShutDownSteps);
    EXPECT_EQ(messages, QStringList{u"错误|初始化配置错误!|10"_s});
    EXPECT_EQ(mainDialogsBuilt, 0);
}

} // namespace
