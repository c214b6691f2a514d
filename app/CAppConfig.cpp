/*
 * Builds the single settings object and fills it in two stages. The constructor settles the folder
 * and the settings path, then Load brings in the skin and parses the file once, handing the same
 * parsed copy to each reader. Before Load the setting fields hold their defaults.
 */
#include "CAppConfig.h"

#include "AppPlatform.h"
#include "AppTrace.h"
#include "ConfigIni.h"
#include "ProfileIni.h"
#include "SettingsLocation.h"
#include "SkinKit.h"
#include "SystemSettings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace
{

constexpr QStringView kSkinPackage = u"gantry.db";
constexpr int kLoadSkinWithPalette = 1;

} // namespace

CAppConfig *CAppConfig::instance = nullptr;

CAppConfig *CAppConfig::GetInstance()
{
    if (!instance)
        instance = new CAppConfig();
    return instance;
}

// Deleting null is harmless, so a second call does nothing. A later GetInstance would build a new
// object with default values until Load runs on it.
void CAppConfig::ReleaseInstance()
{
    delete instance;
    instance = nullptr;
}

CAppConfig::CAppConfig()
{
    installDir =
        QDir::toNativeSeparators(QFileInfo(AppPlatform::GetModuleFileName()).absolutePath());
    const QString userFolder = UserConfigFolder();
    configPath = SettingsFilePath(installDir, userFolder);
    // The user's folder for the program may not exist yet, and the settings are saved there.
    if (configPath == UserSettingsFilePath(userFolder))
        QDir().mkpath(QFileInfo(configPath).absolutePath());
    // Paired with CoUninitialize in CPorticoApp::ExitInstance, which runs before this object is
    // deleted.
    AppPlatform::CoInitialize();
}

bool CAppConfig::Load()
{
    AppTrace::Record(u"dsLoadSkin");
    if (!dsLoadSkin(kSkinPackage.toString(), kLoadSkinWithPalette))
        return false;
    const platform::ProfileFile settings = platform::ProfileFile::Read(configPath);
    refreshTime = ReadIniInt(u"System"_s, u"refreshtime"_s, kDefaultRefreshTime, settings);
    LoadUiSettings(settings);
    // The code page and the browser, before the main window's pages start their threads.
    platform::ApplySystemSettings(settings);
    AppTrace::Record(u"ReadSettings");
    return true;
}

void CAppConfig::LoadUiSettings(const platform::ProfileFile &settings)
{
    // Ties a key to a member through a pointer to member, so the loop below can fill every field
    // the same way. The first row, for example, stores ui_iscolor in uiIsColor, or 1 when the key
    // is absent.
    struct UiSetting {
        QStringView key;
        std::int32_t CAppConfig::*field;
        std::int32_t defaultValue;
    };
    // In the order the program has always read them.
    static const UiSetting kUiSettings[] = {
        {u"ui_iscolor", &CAppConfig::uiIsColor, kDefaultIsColor},
        {u"ui_color1", &CAppConfig::uiColor1, kDefaultColor1},
        {u"ui_color2", &CAppConfig::uiColor2, kDefaultColor2},
        {u"ui_shadex1", &CAppConfig::uiShadeX1, kDefaultShadeX1},
        {u"ui_shadey1", &CAppConfig::uiShadeY1, kDefaultShadeY1},
        {u"ui_shadex2", &CAppConfig::uiShadeX2, kDefaultShadeX2},
        {u"ui_shadey2", &CAppConfig::uiShadeY2, kDefaultShadeY2},
        {u"ui_isshade", &CAppConfig::uiIsShade, kDefaultIsShade},
    };
    for (const UiSetting &setting : kUiSettings)
        this->*setting.field =
            ReadIniInt(u"UI"_s, setting.key.toString(), setting.defaultValue, settings);
}
