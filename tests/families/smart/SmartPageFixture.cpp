#include "SmartPageFixture.h"

#include "BrowserLaunch.h"
#include "CAppConfig.h"
#include "CPorticoApp.h"
#include "CReportCtrl.h"
#include "CredentialStore.h"
#include "DialogItems.h"
#include "FuhoCredentials.h"
#include "MainAllDevices.h"
#include "MemoryCredentialStore.h"
#include "PlainPageRegistrations.h"
#include "ProgramApplication.h"
#include "SkinKit.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kSmartPageIndex = 2;
constexpr int kPollMs = 10;

// Runs during static initialisation, so googletest sets the environment up before the first test.
// Googletest owns and deletes the object; the pointer is there only so that the call can stand at
// namespace scope.
[[maybe_unused]] testing::Environment *const applicationEnvironment =
    testing::AddGlobalTestEnvironment(new ProgramApplication("smart_page_test"));

CPorticoApp &Application()
{
    return *CPorticoApp::Instance();
}

// Only the index under test gets the real page class; other indexes get a plain list page.
std::unique_ptr<IListPage> CreatePage(int index)
{
    if (index == kSmartPageIndex)
        return std::make_unique<CFuhoDlg>();
    return CPlainListPage::Make(index);
}

} // namespace

void SmartPageFixture::SetUp()
{
    CPorticoApp &app = Application();
    platform::skin::SetMessageBoxHook(
        [this](QWidget *, const QString &text, const QString &caption, unsigned flags) {
            messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
            return platform::skin::kResultOk;
        });
    platform::SetBrowserLaunchHook([this](const QString &program, const QString &url) {
        launches.append(program + u'|' + url);
    });
    auto store = std::make_shared<platform::MemoryCredentialStore>();
    store->write(QString::fromUtf16(platform::kDefaultDevicePasswordKey),
                 QString::fromUtf16(kStoredPassword));
    platform::SetCredentialStore(store);
    allDevices = std::make_shared<AllDeviceList>();
    PublishMainAllDevices(allDevices);

    mainWindow = std::make_unique<CPorticoDlg>(PlainPageRegistrations(&CreatePage));
    app.mainDialog = mainWindow.get();
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
    mainWindow->OnItemSelected(nullptr, kSmartPageIndex);
    page = dynamic_cast<CFuhoDlg *>(mainWindow->listPages.at(kSmartPageIndex));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
}

void SmartPageFixture::TearDown()
{
    mainWindow.reset();
    Application().mainDialog = nullptr;
    PublishMainAllDevices({});
    platform::SetCredentialStore(nullptr);
    platform::SetBrowserLaunchHook({});
    platform::skin::SetMessageBoxHook({});
    CAppConfig::ReleaseInstance();
}

CReportCtrl &SmartPageFixture::List() const
{
    return *page->list;
}

QString SmartPageFixture::Cell(int row, int column) const
{
    return List().GetItemText(row, column);
}

void SmartPageFixture::SelectRow(int row)
{
    CReportCtrl &list = List();
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    const QRect cell = list.visualRect(list.model()->index(row, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
}

// Click does not return while the dialog's modal loop runs, so the work is queued beforehand: the
// zero-delay timer fires inside that loop, runs act and rejects the dialog, which lets Click
// return.
bool SmartPageFixture::WithDialog(const std::function<void(CSetFuhoDlg &)> &act)
{
    CSetFuhoDlg &dialog = *page->settingsDialog;
    bool opened = false;
    // A timer of this scope: when no dialog opens, it is stopped before it fires.
    QTimer inModalLoop;
    inModalLoop.setSingleShot(true);
    QObject::connect(&inModalLoop, &QTimer::timeout, &dialog, [&] {
        opened = dialog.isVisible();
        if (opened)
            act(dialog);
        dialog.reject();
    });
    inModalLoop.start(0);
    Click(page, CFuhoDlg::IDC_CONFIGURE);
    inModalLoop.stop();
    return opened;
}

bool SmartPageFixture::WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so it runs at least once even with a timeout of 0,
    // and once more after the last wait.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(kPollMs);
    }
    return true;
}

// ASSERT_NE leaves only this function: after a missing control or one that is not a button, the
// caller goes on with the failure recorded.
void SmartPageFixture::Click(const QWidget *window, int id)
{
    auto *button = qobject_cast<QAbstractButton *>(GetDlgItem(window, id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}
