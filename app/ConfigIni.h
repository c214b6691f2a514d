#pragma once

#include "ProfileIni.h"

#include <QString>
#include <cstdint>

// Integer settings of the program's INI file. Window thread only.

// Reads [section] key as the C library's _wtoi reads text: leading blanks are skipped, an
// optional sign and the digits up to the first other character are read, and a text without
// leading digits gives 0. A missing file, section or key gives `defaultValue`.
std::int32_t ReadIniInt(const QString &section, const QString &key, std::int32_t defaultValue,
                        const QString &file);
// The same from a file already read, so that several keys cost one read.
std::int32_t ReadIniInt(const QString &section, const QString &key, std::int32_t defaultValue,
                        const platform::ProfileFile &settings);

// Writes [System] refreshtime as decimal text; the result of the profile write.
bool WriteRefreshTime(std::int32_t seconds, const QString &file);
