#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "CommandLine.h"
#include "ProgramFamilies.h"
#include "ProgramLanguage.h"
#include "RuntimeFolder.h"
#include "ScreenshotRun.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

namespace
{

constexpr int kExitScreenshotFailed = 1;

QStringList Arguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Start-up, the main window's loop and shut-down, with the screenshot run watching the
// window when one was asked for. A screenshot run without its pictures fails, also when
// start-up failed and the window never opened.
int RunProgram(int argc, char **argv, CommandLine::Language language,
               const std::optional<ScreenshotOptions> &shot)
{
    ScreenshotRun *screenshots = nullptr;
    CPorticoApp app(argc, argv, [&screenshots] {
        auto dialog = std::make_unique<CPorticoDlg>(NavigationPages(ProgramFamilies()));
        if (screenshots)
            screenshots->Watch(dialog.get());
        return dialog;
    });
    if (!InstallTranslation(language))
        std::fputs("portico: the English translation is missing\n", stderr);
    std::unique_ptr<ScreenshotRun> run;
    if (shot) {
        run = std::make_unique<ScreenshotRun>(*shot);
        screenshots = run.get();
    }
    app.InitInstance();
    const int exitCode = app.ExitInstance();
    if (run && !run->Succeeded()) {
        std::fprintf(stderr, "portico: screenshot run failed: %s\n", run->Failure());
        return kExitScreenshotFailed;
    }
    return exitCode;
}

// The help's usage line names the program as it was started, which the parser takes from an
// application object; a core one opens no window and no socket.
QString HelpText(int argc, char **argv)
{
    const QCoreApplication named(argc, argv);
    return CommandLine::Parse(QCoreApplication::arguments()).text;
}

} // namespace

// The arguments are read before the application object exists: help, the version and
// wrong arguments end the program before any window or socket is made.
int main(int argc, char **argv)
{
    const CommandLine commandLine = CommandLine::Parse(Arguments(argc, argv));
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        std::fputs(qPrintable(HelpText(argc, argv)), stdout);
        return EXIT_SUCCESS;
    case CommandLine::Action::ShowVersion:
        std::fputs(qPrintable(commandLine.text), stdout);
        return EXIT_SUCCESS;
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "portico: %s", qPrintable(commandLine.text));
        return kExitUsage;
    case CommandLine::Action::Run:
        break;
    }
    if (commandLine.language)
        QLocale::setDefault(QLocale(commandLine.language == CommandLine::Language::English
                                        ? QLocale::English
                                        : QLocale::Chinese));
    EnsureRuntimeFolder();
    // A screenshot run needs no display.
    if (commandLine.screenshot)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunProgram(argc, argv, ProgramLanguage(commandLine.language, QLocale::system()),
                      commandLine.screenshot);
}
