#include "SystemSettings.h"

#include "AnsiCodePage.h"
#include "BrowserLaunch.h"
#include "ProfileIni.h"

namespace platform
{
namespace
{

constexpr int kValueChars = 260;

QString ReadSystemValue(const QString &key, const QString &configPath)
{
    return GetPrivateProfileStringW(QStringLiteral("System"), key, QString(), kValueChars,
                                    configPath);
}

} // namespace

void ApplySystemSettings(const QString &configPath)
{
    SetAnsiCodePage(ReadSystemValue(QStringLiteral("codepage"), configPath));
    SetBrowserProgram(ReadSystemValue(QStringLiteral("browser"), configPath));
}

} // namespace platform
