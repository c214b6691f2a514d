/*
 * Gives Qt widgets numeric ids, kept as a dynamic property, and builds hand-placed controls on top
 * of them. SetDlgCtrlID and GetDlgItem work as a pair; nothing is cached, so each look-up walks
 * the dialog's descendants. The builders make the dialog the parent, so Qt deletes the controls
 * with it.
 */
#include "DialogItems.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>

namespace
{

constexpr char kIdProperty[] = "dlgCtrlId";

} // namespace

void SetDlgCtrlID(QWidget *control, int id)
{
    control->setProperty(kIdProperty, id);
}

int GetDlgCtrlID(const QWidget *control)
{
    // A missing property converts to 0, so looking up id 0 would find the first child without an
    // id.
    return control->property(kIdProperty).toInt();
}

QWidget *GetDlgItem(const QWidget *dialog, int id)
{
    const QList<QWidget *> children = dialog->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (GetDlgCtrlID(child) == id)
            return child;
    }
    return nullptr;
}

void MoveWindow(QWidget *window, const QRect &rect)
{
    const QSize oldSize = window->size();
    window->setGeometry(rect);
    // Qt sets this attribute when it holds the event back; otherwise the resize has already been
    // delivered.
    if (!window->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    // Cleared so that showing the window does not deliver the same resize again.
    window->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent event(window->size(), oldSize);
    QCoreApplication::sendEvent(window, &event);
}

QLabel *AddStaticText(QWidget *dialog, QStringView text, const QRect &rect)
{
    auto *label = new QLabel(text.toString(), dialog);
    label->setGeometry(rect);
    return label;
}

QGroupBox *AddGroupBox(QWidget *dialog, QStringView title, const QRect &rect)
{
    auto *group = new QGroupBox(title.toString(), dialog);
    group->setGeometry(rect);
    group->lower();
    return group;
}

QPushButton *AddPushButton(QWidget *dialog, int id, QStringView text, const QRect &rect)
{
    auto *button = AddDlgItem<QPushButton>(dialog, id, rect);
    button->setText(text.toString());
    button->setAutoDefault(false);
    return button;
}
