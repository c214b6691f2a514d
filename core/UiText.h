#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>

// Marks a text of a constant table as a source text of `context` for lupdate (which the
// translations' update script tells to read it as QT_TRANSLATE_NOOP) while it stays a UTF-16
// literal, so that the table keeps its QStringView texts. UiText translates it where it is
// shown.
#define PORTICO_TRANSLATE_NOOP(context, text) u"" text

// A table's source text as shown, in the program's language.
inline QString UiText(const char *context, QStringView source)
{
    return QCoreApplication::translate(context, source.toUtf8().constData());
}
