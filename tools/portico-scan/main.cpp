// portico-scan: searches the cameras of every family of its registry
// without a window and prints what it found (docs/portico-scan.md).
#include "FamilyDescriptions.h"
#include "LocalAdapters.h"
#include "ScanOptions.h"
#include "ScanOutput.h"
#include "ScanRun.h"
#include "ScanVersion.h"
#include "SystemSettings.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

// Starts with a slash because it is appended directly to the application's directory.
const QString kSettingsFile = u"/conf/config.ini"_s;

void Write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Problems go to stderr, so stdout holds nothing but the result and can be piped into another
// program.
void Complain(const QString &text)
{
    Write(stderr, (u"portico-scan: "_s + text + u'\n').toUtf8());
}

int UsageError(const QString &text)
{
    Complain(text);
    Write(stderr, "Try 'portico-scan --help'.\n");
    return kExitUsage;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Families &families = ProgramFamilyDescriptions();
    const ScanCommand command = ParseScanCommand(application.arguments().mid(1), families);
    switch (command.action) {
    case ScanCommand::Action::kHelp:
        Write(stdout, ScanUsage(families).toUtf8());
        return command.ExitCode();
    case ScanCommand::Action::kVersion:
        Write(stdout, (u"portico-scan "_s + QString::fromUtf16(kScanVersion) + u'\n').toUtf8());
        return command.ExitCode();
    case ScanCommand::Action::kUsageError:
        return UsageError(command.error);
    case ScanCommand::Action::kScan:
        break;
    }
    // The code page of the device texts, as the program reads it from its settings.
    platform::ApplySystemSettings(QCoreApplication::applicationDirPath() + kSettingsFile);
    const LocalAdapters adapters = LocalAdapters::FromSystem();
    for (const QString &name : command.options.interfaces) {
        if (!adapters.HasName(name))
            return UsageError(u"no adapter '%1' with an IPv4 address"_s.arg(TerminalSafe(name)));
    }
    const std::vector<DeviceRecord> records =
        ScanRun(families, command.options).Run([](const QString &problem) { Complain(problem); });
    Write(stdout, FormatScan(records, families, command.options));
    return records.empty() ? kExitNoneFound : kExitFound;
}
