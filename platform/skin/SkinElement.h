#pragma once

#include <QString>

// One named element of a skin package: the kind of window it is meant for (100 dialog
// windows, 103 navigation title buttons, 106 static controls), an optional picture (a path
// inside the package) and an optional label that the kit paints beside the picture.
struct SkinElement {
    int kind = 0;
    QString picture;
    QString label;
};
