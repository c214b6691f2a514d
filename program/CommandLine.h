#pragma once

#include "ScreenshotOptions.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the program's arguments ask for, read before any application object exists so that
// asking for help, the version or a wrong option never opens a window or a socket.
struct CommandLine {
    enum class Action {
        Run,
        ShowHelp,
        ShowVersion,
        // The arguments are wrong; `text` says why.
        Fail,
    };
    // The languages `--lang` chooses between.
    enum class Language {
        Chinese,
        English,
    };

    Action action = Action::Run;
    // What to print: the help, the version, or the error with the usage.
    QString text;
    std::optional<ScreenshotOptions> screenshot;
    // Unset: the system's language.
    std::optional<Language> language;

    // Reads the arguments, the program name first. Qt's own options (-platform, -style and
    // the like) are accepted and left to the application object.
    static CommandLine Parse(const QStringList &arguments);
};

// The exit status of a run with wrong arguments.
inline constexpr int kExitUsage = 2;
