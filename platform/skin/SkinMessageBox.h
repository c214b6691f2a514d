#pragma once

#include "SkinKit.h"

// The kit's message box and its test hook. Window thread only.
class SkinMessageBox
{
public:
    static int Show(QWidget *owner, const QString &text, const QString &caption, unsigned flags);
    static void SetHook(platform::skin::MessageBoxHook hook);
};
