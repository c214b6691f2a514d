// Build tool: writes the application icon as the PNG files of an icon theme,
//   portico_icon_tool FOLDER SIZE...
// giving FOLDER/SIZExSIZE/apps/portico.png for each size.
#include "AppIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // Drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: portico_icon_tool FOLDER SIZE...\n", stderr);
        return EXIT_FAILURE;
    }
    const QDir folder(arguments[1]);
    for (const QString &sizeText : arguments.mid(2)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        const QString apps = u"%1x%1/apps"_s.arg(size);
        if (!ok || size <= 0 || !folder.mkpath(apps) ||
            !DrawAppIcon(size).save(folder.filePath(apps + u"/portico.png"_s))) {
            std::fprintf(stderr, "portico_icon_tool: cannot write the %s px icon\n",
                         qPrintable(sizeText));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
