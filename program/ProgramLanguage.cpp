#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace
{

// The program's own English texts; every family folder brings a FOLDER_en.qm beside it.
constexpr QStringView kProgramTranslation = u"portico_en.qm";
constexpr QStringView kEnglishTranslations = u"*_en.qm";
constexpr QStringView kBuildFolder = u"/translations";
constexpr QStringView kInstalledFolder = u"/../share/portico/translations";

// Installs every English translation of `folder`, in name order; false when one does not load.
bool InstallEveryTranslation(const QDir &folder)
{
    const QStringList files =
        folder.entryList({kEnglishTranslations.toString()}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // Owned by the application object, which outlives every window.
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(folder.filePath(file))) {
            delete translator;
            return false;
        }
        QCoreApplication::installTranslator(translator);
    }
    return true;
}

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
    for (QStringView folder : {kBuildFolder, kInstalledFolder}) {
        const QDir translations(QDir::cleanPath(programFolder + folder.toString()));
        if (translations.exists(kProgramTranslation.toString()))
            return InstallEveryTranslation(translations);
    }
    return false;
}
