/*
 * Runs the program as a start-up, one modal dialog and a shut-down. InitInstance prepares the
 * platform, loads the settings and blocks inside RunMainDialog until the window closes;
 * ExitInstance then frees the shared objects. The steps are recorded in AppTrace as they are
 * reached, so a test can compare their order.
 */
#include "CPorticoApp.h"

#include "AppPlatform.h"
#include "AppTrace.h"
#include "CAppConfig.h"
#include "CSearchChannels.h"
#include "SkinKit.h"

#include <QCoreApplication>
#include <QDialog>

using namespace Qt::StringLiterals;

namespace
{

// The common-control registration of the Windows program: its structure size and the
// Windows 95 class set.
constexpr std::uint32_t kInitCommonControlsSize = 8;
constexpr std::uint32_t kWin95Classes = 0xFF;
constexpr QStringView kRegistryKey = u"应用程序向导生成的本地应用程序";
constexpr int kExitCode = 0;

} // namespace

CPorticoApp::CPorticoApp(int &argc, char **argv, MainDialogFactory factory)
    : QApplication(argc, argv), createMainDialog(std::move(factory))
{
}

CPorticoApp *CPorticoApp::Instance()
{
    // The cast gives null both when no application object exists and when it is of another class,
    // such as a plain QApplication.
    return dynamic_cast<CPorticoApp *>(QCoreApplication::instance());
}

bool CPorticoApp::InitInstance()
{
    AppPlatform::InitCommonControlsEx(kInitCommonControlsSize, kWin95Classes);
    // The framework's own initialisation has run in the QApplication constructor.
    AppPlatform::AfxEnableControlContainer();
    AppPlatform::SetRegistryKey(kRegistryKey.toString());
    AppTrace::Record(u"CAppConfig::GetInstance");
    CAppConfig *config = CAppConfig::GetInstance();
    // On failure the main dialog is never created, which is why the message box has no parent.
    if (!config->Load()) {
        AppTrace::Record(u"dsMessageBox");
        dsMessageBox(nullptr, QCoreApplication::translate("CPorticoApp", "初始化配置错误!"),
                     QCoreApplication::translate("CPorticoApp", "错误"),
                     platform::skin::kIconError);
        return false;
    }
    RunMainDialog();
    return false;
}

void CPorticoApp::RunMainDialog()
{
    AppTrace::Record(u"CreateMainDialog");
    std::unique_ptr<QDialog> dialog = createMainDialog();
    // Borrowed: the unique_ptr keeps ownership. The factory has already returned, so code in the
    // dialog's constructor still sees null here.
    mainDialog = dialog.get();
    AppTrace::Record(u"DoModal");
    dialog->exec();
    AppTrace::Record(u"DestroyMainDialog");
    // Destroyed explicitly so that the pointer is cleared only after the destructor has run, and
    // the window is gone before ExitInstance unloads the skin.
    dialog.reset();
    mainDialog = nullptr;
}

int CPorticoApp::ExitInstance()
{
    AppPlatform::CoUninitialize();
    AppTrace::Record(u"dsExitSkin");
    dsExitSkin();
    AppTrace::Record(u"CAppConfig::ReleaseInstance");
    // Comes after the dialog's end, since skinning a dialog calls GetInstance and would create the
    // settings anew.
    CAppConfig::ReleaseInstance();
    AppTrace::Record(u"CSearchChannels::ReleaseInstance");
    CSearchChannels::ReleaseInstance();
    return kExitCode;
}
