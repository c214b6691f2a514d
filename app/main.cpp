#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "ListPages.h"
#include "ScreenshotOptions.h"
#include "ScreenshotRun.h"

#include <cstdio>

namespace
{

constexpr int kExitUsage = 2;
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
int RunProgram(int argc, char **argv, const std::optional<ScreenshotOptions> &shot)
{
    ScreenshotRun *screenshots = nullptr;
    CPorticoApp app(argc, argv, [&screenshots] {
        auto dialog = std::make_unique<CPorticoDlg>(&CreateListPage);
        if (screenshots)
            screenshots->Watch(dialog.get());
        return dialog;
    });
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

} // namespace

int main(int argc, char **argv)
{
    QString error;
    const std::optional<ScreenshotOptions> shot =
        ParseScreenshotOptions(Arguments(argc, argv), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "portico: %s\n%s", qPrintable(error), kScreenshotUsage);
        return kExitUsage;
    }
    // A screenshot run needs no display.
    if (shot)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunProgram(argc, argv, shot);
}
