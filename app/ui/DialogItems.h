#pragma once

class QRect;
class QWidget;

// Control ids and window placement as the program's dialogs use them. Window thread only.

// Gives `control` the id by which its dialog finds it.
void SetDlgCtrlID(QWidget *control, int id);
// The id of `control`; 0 when it has none.
int GetDlgCtrlID(const QWidget *control);
// The first descendant of `dialog` with that id, or null.
QWidget *GetDlgItem(const QWidget *dialog, int id);

// Moves and resizes `window`. As on the platform the program was designed for, the window
// handles its new size before the call returns, even while it is not shown yet (Qt would
// otherwise hold the resize event back until the window is first shown).
void MoveWindow(QWidget *window, const QRect &rect);
