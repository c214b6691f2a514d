/*
 * Reads integers from INI settings and writes one back; the overload taking a path loads the file
 * and hands it to the overload that looks up and converts.
 */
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
    return ReadIniInt(section, key, defaultValue, platform::ProfileFile::Read(file));
}

std::int32_t ReadIniInt(const QString &section, const QString &key, std::int32_t defaultValue,
                        const platform::ProfileFile &settings)
{
    // The default goes in as text, so both cases share one conversion: with default 30, a missing
    // key yields "30" and then 30.
    return platform::wtoi(
        settings.GetString(section, key, QString::number(defaultValue), kValueBufferChars));
}

bool WriteRefreshTime(std::int32_t seconds, const QString &file)
{
    return platform::WritePrivateProfileStringW(u"System"_s, u"refreshtime"_s,
                                                QString::number(seconds), file);
}
