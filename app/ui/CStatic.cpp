/*
 * Turns an already constructed widget into a visible child with a text, an id and a place.
 */
#include "CStatic.h"

#include "DialogItems.h"

CStatic::CStatic(QWidget *parent) : QWidget(parent) {}

bool CStatic::Create(const QString &text, const QRect &rect, QWidget *parent, int id)
{
    windowText = text;
    setParent(parent);
    SetDlgCtrlID(this, id);
    MoveWindow(this, rect);
    // setParent hides a widget, hence the explicit show.
    show();
    return true;
}
