#pragma once

#include <QString>
#include <QWidget>

// A static control: a plain child window with a text and a control id, the base of the
// navigation bar, its items, the title strips and the page panel. Window thread only.
class CStatic : public QWidget
{
public:
    explicit CStatic(QWidget *parent = nullptr);

    // Makes this a visible child of `parent` at `rect` with the given text and id.
    virtual bool Create(const QString &text, const QRect &rect, QWidget *parent, int id);

    QString GetWindowText() const { return windowText; }

private:
    QString windowText;
};
