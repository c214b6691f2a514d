#pragma once

#include "CommandLine.h"

#include <QLocale>
#include <QString>
#include <optional>

// The program's language: the one `--lang` asks for, otherwise English on an English system
// and Chinese, the language of the source texts, on every other one (the C locale included).
CommandLine::Language ProgramLanguage(std::optional<CommandLine::Language> requested,
                                      const QLocale &system);

// Installs the English translations into the running application object: the program's own
// (portico_en.qm) and every other *_en.qm beside it (one per family folder), looked for in the
// program's translations folder in a build tree and in ../share/portico/translations when
// installed. Chinese needs none. False when the program's translation is missing or one of them
// does not load. Window thread, before any window is made.
bool InstallTranslation(CommandLine::Language language);
