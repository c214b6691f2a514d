#include "CTitleStatic.h"

#include <QKeyEvent>

CTitleStatic::CTitleStatic(QWidget *parent) : CStatic(parent) {}

void CTitleStatic::keyPressEvent(QKeyEvent *event)
{
    // Both Enter keys are the one return key of the platform the program was designed for.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CStatic::keyPressEvent(event);
}
