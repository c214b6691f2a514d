#pragma once

#include "ColorAdjustment.h"

#include <QColor>
#include <QHash>
#include <QString>

// The skin's style sheet names its colours as @name tokens (for example "@accent"); the
// kit replaces each token by the palette colour of that name after the colour adjustment.
// A token that names no palette colour is left as written. Pure; any thread.
class SkinStyleSheet
{
public:
    using Palette = QHash<QString, QColor>;

    static QString Expand(const QString &styleSheet, const Palette &palette,
                          const ColorAdjustment &adjustment);
    static QString ColorText(const QColor &color);
};
