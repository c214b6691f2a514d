#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What `portico --screenshot DIR [--after SECONDS]` asks for: run offscreen and write one
// picture of the main window per navigation item into `folder`.
struct ScreenshotOptions {
    QString folder;
    // Seconds from the first show of the main window to the pictures (finite, 0 or more);
    // unset: the refresh time of the all-devices list plus one second. The wait is cut to
    // what a timer can hold (0x7FFFFFFF ms).
    std::optional<double> afterSeconds;
};

// Reads the options from the program's arguments (the program name first). Without
// --screenshot the result is empty and *error stays empty; a malformed option gives an
// empty result and says why in *error. Other arguments are left to Qt.
std::optional<ScreenshotOptions> ParseScreenshotOptions(const QStringList &arguments,
                                                        QString *error);

inline constexpr char kScreenshotUsage[] = "usage: portico [--screenshot DIR [--after SECONDS]]\n";
