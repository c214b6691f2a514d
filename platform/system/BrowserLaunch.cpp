/*
 * Checks a device's web address with a strict scan from the left and then starts a browser for it.
 * The Take helpers each cut one piece off the front of the view they are given, and IsDeviceUrl
 * chains them until nothing may be left. ShellOpenUrl makes that check first, then prefers the
 * hook, then the system browser if no program is set. Program and hook are process-wide and have
 * no lock.
 */
#include "BrowserLaunch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform
{
namespace
{

constexpr QStringView kScheme = u"http://";
constexpr int kOctets = 4;
constexpr int kMaxOctetDigits = 3;
constexpr int kMaxOctet = 255;
constexpr int kMaxPortDigits = 5;
constexpr int kMaxPort = 65535;

QString &BrowserProgram()
{
    static QString program;
    return program;
}

BrowserLaunchHook &LaunchHook()
{
    static BrowserLaunchHook hook;
    return hook;
}

// Reads the ASCII decimal digits at the front of `text` (at most maxDigits, leading zeros allowed
// only when `allowLeadingZero`) and drops them from it; -1 when there are none or too many.
int TakeNumber(QStringView &text, int maxDigits, bool allowLeadingZero)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    // The whole run of digits is counted first, so "1234" is refused as an octet instead of being
    // split into 123 and 4.
    if (digits == 0 || digits > maxDigits)
        return -1;
    if (!allowLeadingZero && digits > 1 && text[0] == u'0')
        return -1;
    // Callers allow at most five digits, so the value stays within 99999 and cannot overflow.
    int value = 0;
    for (qsizetype i = 0; i < digits; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    text = text.mid(digits);
    return value;
}

bool TakeChar(QStringView &text, char16_t c)
{
    if (text.isEmpty() || text.front() != c)
        return false;
    text = text.mid(1);
    return true;
}

bool TakeIpv4(QStringView &text)
{
    for (int octet = 0; octet < kOctets; ++octet) {
        if (octet > 0 && !TakeChar(text, u'.'))
            return false;
        // Leading zeros are refused because some address parsers read them as octal, where "010"
        // means 8.
        const int value = TakeNumber(text, kMaxOctetDigits, false);
        if (value < 0 || value > kMaxOctet)
            return false;
    }
    return true;
}

} // namespace

bool IsDeviceUrl(QStringView url)
{
    if (!url.startsWith(kScheme))
        return false;
    QStringView rest = url.mid(kScheme.size());
    if (!TakeIpv4(rest) || !TakeChar(rest, u':'))
        return false;
    const int port = TakeNumber(rest, kMaxPortDigits, true);
    // Covers the -1 of a failed read as well as port 0; "00080" passes as 80.
    if (port < 1 || port > kMaxPort)
        return false;
    TakeChar(rest, u'/');
    return rest.isEmpty();
}

bool ShellOpenUrl(const QString &url)
{
    if (!IsDeviceUrl(url))
        return false;
    const QString &program = BrowserProgram();
    if (LaunchHook())
        return LaunchHook()(program, url);
    if (program.isEmpty())
        return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
    return QProcess::startDetached(program, {url});
}

void SetBrowserProgram(const QString &program)
{
    BrowserProgram() = program.trimmed();
}

void SetBrowserLaunchHook(BrowserLaunchHook hook)
{
    LaunchHook() = std::move(hook);
}

} // namespace platform
