/*
 * Scans the whole argument list once, then judges the two options together. Each option takes the
 * argument after it as its value, and when an option is repeated the last value stands.
 */
#include "ScreenshotOptions.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

// A finite number of seconds, 0 or more; "nan" and "inf" read as numbers but are none.
std::optional<double> ReadSeconds(const QString &text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

} // namespace

std::optional<ScreenshotOptions> ParseScreenshotOptions(const QStringList &arguments,
                                                        QString *error)
{
    error->clear();
    std::optional<QString> folder;
    std::optional<double> after;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument != u"--screenshot" && argument != u"--after")
            continue;
        // An empty value counts as missing, so `--screenshot ""` is refused here and never becomes
        // an empty folder name.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
            *error = argument + u" needs a value"_s;
            return std::nullopt;
        }
        // Stepping `i` past the value keeps the loop from reading it as an option in its turn.
        const QString &value = arguments[++i];
        if (argument == u"--screenshot") {
            folder = value;
            continue;
        }
        after = ReadSeconds(value);
        if (!after) {
            *error = u"--after needs a number of seconds, not "_s + value;
            return std::nullopt;
        }
    }
    // Checked only after the loop, so that the two options may come in either order.
    if (!folder) {
        if (after)
            *error = u"--after needs --screenshot"_s;
        return std::nullopt;
    }
    return ScreenshotOptions{*folder, after};
}
