/*
 * Passes two [System] values from one parsed settings file to their setters; a missing key is
 * passed on as an empty string, so both setters run on each call.
 */
#include "SystemSettings.h"

#include "AnsiCodePage.h"
#include "BrowserLaunch.h"
#include "ProfileIni.h"

namespace platform
{
namespace
{

// Buffer size, so a value is cut to 259 UTF-16 units.
constexpr int kValueChars = 260;

QString ReadSystemValue(const QString &key, const ProfileFile &settings)
{
    return settings.GetString(QStringLiteral("System"), key, QString(), kValueChars);
}

} // namespace

void ApplySystemSettings(const QString &configPath)
{
    ApplySystemSettings(ProfileFile::Read(configPath));
}

void ApplySystemSettings(const ProfileFile &settings)
{
    SetAnsiCodePage(ReadSystemValue(QStringLiteral("codepage"), settings));
    SetBrowserProgram(ReadSystemValue(QStringLiteral("browser"), settings));
}

} // namespace platform
