#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace
{

constexpr QStringView kEnglishTranslation = u"portico_en";
constexpr QStringView kBuildFolder = u"/translations";
constexpr QStringView kInstalledFolder = u"/../share/portico/translations";

} // namespace

CommandLine::Language ProgramLanguage(std::optional<CommandLine::Language> requested,
                                      const QLocale &system)
{
    if (requested)
        return *requested;
    return system.language() == QLocale::English ? CommandLine::Language::English
                                                 : CommandLine::Language::Chinese;
}

bool InstallTranslation(CommandLine::Language language)
{
    if (language == CommandLine::Language::Chinese)
        return true;
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Owned by the application object, which outlives every window.
    auto *translator = new QTranslator(QCoreApplication::instance());
    for (QStringView folder : {kBuildFolder, kInstalledFolder}) {
        if (translator->load(kEnglishTranslation.toString(),
                             QDir::cleanPath(programFolder + folder.toString()))) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}
