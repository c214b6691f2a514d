#pragma once

#include <QRect>
#include <QStringView>

class QGroupBox;
class QLabel;
class QPushButton;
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

// Builders for the controls of a dialog laid out by hand, as its template would place them.

// A control of type Control with the id, at rect.
template <typename Control> Control *AddDlgItem(QWidget *dialog, int id, const QRect &rect)
{
    auto *control = new Control(dialog);
    SetDlgCtrlID(control, id);
    control->setGeometry(rect);
    return control;
}

// A static text, which no code looks up.
QLabel *AddStaticText(QWidget *dialog, QStringView text, const QRect &rect);
// A group frame, drawn behind the controls it surrounds.
QGroupBox *AddGroupBox(QWidget *dialog, QStringView title, const QRect &rect);
// A push button that is never the default button, so that Enter presses none of them.
QPushButton *AddPushButton(QWidget *dialog, int id, QStringView text, const QRect &rect);
