/*
 * Writes a text and a line feed to standard output, then flushes.
 */
#include "Reporter.h"

#include <cstdio>

void ReportLine(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
