// camsim's standard output: one line per event, flushed at once, so that a
// test reading the pipe sees each line as soon as it happens.
#pragma once

#include <string_view>

void ReportLine(std::string_view line);
