// The command line of portico-scan: which families of the registry to
// search, for how long, on which adapters, with which login, and how to
// print what was found. Parsing looks at no adapter and sends nothing, so a
// usage error leaves the network untouched; it reads only the password file
// and the PORTICO_PASSWORD environment variable. A password is never taken
// from the command line, where every user of the machine could read it.
#pragma once

#include "Family.h"

#include <QString>
#include <QStringList>
#include <chrono>

enum class ScanFormat { kTable, kCsv, kJson };

// The exit statuses of portico-scan.
inline constexpr int kExitFound = 0;
inline constexpr int kExitNoneFound = 1;
inline constexpr int kExitUsage = 2;

// The environment variable that holds the password of --user when no
// --password-file is given.
inline constexpr char kPasswordVariable[] = "PORTICO_PASSWORD";

struct ScanOptions {
    static constexpr std::chrono::milliseconds kDefaultTime{3000};
    static constexpr std::chrono::milliseconds kShortestTime{100};
    static constexpr std::chrono::milliseconds kLongestTime{3600 * 1000};

    ScanFormat format = ScanFormat::kTable;
    std::chrono::milliseconds time = kDefaultTime;
    // Stems of the registry, in the registry's order, each once.
    QStringList families;
    // Adapter names as given, each once; empty for every adapter.
    QStringList interfaces;
    // The login of --user; not given: each family uses the credential store.
    QString user;
    QString password;
    bool loginGiven = false;
};

struct ScanCommand {
    enum class Action { kScan, kHelp, kVersion, kUsageError };

    Action action = Action::kScan;
    ScanOptions options;
    QString error; // for kUsageError: what was wrong, one line

    int ExitCode() const { return action == Action::kUsageError ? kExitUsage : kExitFound; }
};

// Reads the arguments after the program name against the families of the
// registry (every family when --family is not given). Options are written
// "--name value" or "--name=value"; --help and --version end the reading.
ScanCommand ParseScanCommand(const QStringList &arguments, const Families &families);

// The text of --help, naming the stems of the registry.
QString ScanUsage(const Families &families);
