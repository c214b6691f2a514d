#pragma once

#include <QString>

// Where the settings file is kept. The program's own conf/config.ini while the program may
// write there: its conf folder is writable, or is missing from a writable program folder.
// Otherwise, as for a copy installed in a system folder, portico/config.ini in the user's
// configuration folder (XDG_CONFIG_HOME, by default ~/.config).
QString SettingsFilePath(const QString &installDir, const QString &userConfigFolder);
// The user's copy: portico/config.ini in `userConfigFolder`.
QString UserSettingsFilePath(const QString &userConfigFolder);

// The user's configuration folder as the desktop defines it.
QString UserConfigFolder();
