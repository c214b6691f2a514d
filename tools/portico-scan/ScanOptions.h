// The command line of portico-scan: which families to search, for how long,
// on which adapters, and how to print what was found. Parsing is pure: it
// looks at no adapter and sends nothing, so a usage error leaves the network
// untouched.
#pragma once

#include "ScanRecord.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <vector>

enum class ScanFormat { kTable, kCsv, kJson };

// The exit statuses of portico-scan.
inline constexpr int kExitFound = 0;
inline constexpr int kExitNoneFound = 1;
inline constexpr int kExitUsage = 2;

struct ScanOptions {
    static constexpr std::chrono::milliseconds kDefaultTime{3000};
    static constexpr std::chrono::milliseconds kShortestTime{100};
    static constexpr std::chrono::milliseconds kLongestTime{3600 * 1000};

    ScanFormat format = ScanFormat::kTable;
    std::chrono::milliseconds time = kDefaultTime;
    // In the order smart, mpeg4, dedicated, dh, each once.
    std::vector<ScanFamily> families{ScanFamily::kSmart, ScanFamily::kMpeg4, ScanFamily::kDedicated,
                                     ScanFamily::kDh};
    // Adapter names as given, each once; empty for every adapter.
    QStringList interfaces;

    bool Searches(ScanFamily family) const;
};

struct ScanCommand {
    enum class Action { kScan, kHelp, kVersion, kUsageError };

    Action action = Action::kScan;
    ScanOptions options;
    QString error; // for kUsageError: what was wrong, one line

    int ExitCode() const { return action == Action::kUsageError ? kExitUsage : kExitFound; }
};

// Reads the arguments after the program name. Options are written
// "--name value" or "--name=value"; --help and --version end the reading.
ScanCommand ParseScanCommand(const QStringList &arguments);

// The text of --help.
QString ScanUsage();
