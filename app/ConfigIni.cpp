#include "ConfigIni.h"

#include "CRuntimeReaders.h"
#include "ProfileIni.h"

using namespace Qt::StringLiterals;

namespace
{

// The buffer of the profile read, in characters.
constexpr int kValueBufferChars = 260;

} // namespace

std::int32_t ReadIniInt(const QString &section, const QString &key, std::int32_t defaultValue,
                        const QString &file)
{
    const QString text = platform::GetPrivateProfileStringW(
        section, key, QString::number(defaultValue), kValueBufferChars, file);
    return platform::wtoi(text);
}

bool WriteRefreshTime(std::int32_t seconds, const QString &file)
{
    return platform::WritePrivateProfileStringW(u"System"_s, u"refreshtime"_s,
                                                QString::number(seconds), file);
}
