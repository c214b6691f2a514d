#pragma once

#include <QString>
#include <cstdint>

namespace platform
{
class ProfileFile;
}

// The process-wide settings: the program's folder, its settings file, the refresh period of
// the all-devices list and the skin adjustments every dialog applies. Created by the first
// GetInstance during start-up and freed by ReleaseInstance at shut-down; used on the window
// thread only, and complete before any page starts a worker thread.
class CAppConfig
{
public:
    static CAppConfig *GetInstance();
    static void ReleaseInstance();

    // Loads the skin package "gantry.db", then reads the settings file once for every setting.
    // False, with no setting read, only when the skin package cannot be loaded.
    bool Load();
    // Reads section [UI] of the settings file as read by Load.
    void LoadUiSettings(const platform::ProfileFile &settings);

    // The value of each setting when its key is absent.
    static constexpr std::int32_t kDefaultRefreshTime = 3;
    static constexpr std::int32_t kDefaultIsColor = 1;
    static constexpr std::int32_t kDefaultColor1 = -1;
    static constexpr std::int32_t kDefaultColor2 = 136;
    static constexpr std::int32_t kDefaultIsShade = 0;
    static constexpr std::int32_t kDefaultShadeX1 = 101;
    static constexpr std::int32_t kDefaultShadeY1 = 106;
    static constexpr std::int32_t kDefaultShadeX2 = 102;
    static constexpr std::int32_t kDefaultShadeY2 = 102;

    QString installDir; // the program's folder, without a trailing separator
    // installDir + conf/config.ini, or the user's copy where the program's folder cannot take
    // it (SettingsFilePath); with the platform's separators.
    QString configPath;
    std::int32_t refreshTime = kDefaultRefreshTime; // seconds
    // The flags apply their adjustment only when exactly 1.
    std::int32_t uiIsColor = kDefaultIsColor;
    std::int32_t uiColor1 = kDefaultColor1;
    std::int32_t uiColor2 = kDefaultColor2;
    std::int32_t uiIsShade = kDefaultIsShade;
    std::int32_t uiShadeX1 = kDefaultShadeX1;
    std::int32_t uiShadeY1 = kDefaultShadeY1;
    std::int32_t uiShadeX2 = kDefaultShadeX2;
    std::int32_t uiShadeY2 = kDefaultShadeY2;

    CAppConfig(const CAppConfig &) = delete;
    CAppConfig &operator=(const CAppConfig &) = delete;

private:
    CAppConfig();
    ~CAppConfig() = default;

    static CAppConfig *instance;
};
