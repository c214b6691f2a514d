/*
 * Chooses the path of the settings file from what the user may write to; the paths are only built
 * here, and no folder or file is created.
 */
#include "SettingsLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace
{

constexpr QStringView kConfFolder = u"conf";
constexpr QStringView kSettingsFile = u"config.ini";
constexpr QStringView kUserFolder = u"portico";

bool MayWriteSettingsIn(const QString &installDir)
{
    const QFileInfo conf(QDir(installDir).filePath(kConfFolder.toString()));
    // An existing conf decides alone: if it is read-only or a plain file, the user's folder is
    // used even when the program folder is writable.
    if (conf.exists())
        return conf.isDir() && conf.isWritable();
    // With no conf yet, what counts is whether one could be created in the program folder.
    const QFileInfo program(installDir);
    return program.isDir() && program.isWritable();
}

} // namespace

QString SettingsFilePath(const QString &installDir, const QString &userConfigFolder)
{
    if (!MayWriteSettingsIn(installDir))
        return UserSettingsFilePath(userConfigFolder);
    const QString folder = QDir(installDir).filePath(kConfFolder.toString());
    return QDir::toNativeSeparators(QDir(folder).filePath(kSettingsFile.toString()));
}

QString UserSettingsFilePath(const QString &userConfigFolder)
{
    const QString folder = QDir(userConfigFolder).filePath(kUserFolder.toString());
    return QDir::toNativeSeparators(QDir(folder).filePath(kSettingsFile.toString()));
}

QString UserConfigFolder()
{
    // The generic location carries no application name, so kUserFolder is added by
    // UserSettingsFilePath.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
