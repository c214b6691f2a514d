// Presses Tab through a shown window as a user does and says where focus leaves reading
// order (top to bottom, left to right within a row). Shared by the settings dialogs' tests.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>

namespace reading_order
{

inline QRect Place(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

// `next` follows `previous` when it lies in a lower row, or in the same row further right.
inline bool Follows(const QWidget *previous, const QWidget *next)
{
    const QRect a = Place(previous);
    const QRect b = Place(next);
    const bool sameRow = (b.center().y() >= a.top() && b.center().y() <= a.bottom()) ||
                         (a.center().y() >= b.top() && a.center().y() <= b.bottom());
    if (sameRow)
        return b.left() > a.left();
    return b.top() > a.top();
}

inline std::string Describe(const QWidget *widget)
{
    const QRect r = Place(widget);
    return std::string(widget->metaObject()->className()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

// Empty when one round of Tab visits at least `minimumStops` controls in reading order, its
// one step out of order being the wrap from the last control back to the first; otherwise
// what breaks it.
inline std::string TabBreak(QWidget *window, int minimumStops)
{
    constexpr int kMostStops = 200;
    // Focus is followed per window: a modal dialog opened from a timer need not be the
    // active window of the offscreen platform yet.
    window->activateWindow();
    QWidget *start = window->focusWidget();
    for (QWidget *widget = window->nextInFocusChain(); !start && widget != window;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible() &&
            widget->window() == window) {
            widget->setFocus(Qt::TabFocusReason);
            start = window->focusWidget();
        }
    }
    if (!start)
        return "no control takes focus";
    QList<QWidget *> round{start};
    while (round.size() < kMostStops) {
        QTest::keyClick(round.back(), Qt::Key_Tab);
        QWidget *next = window->focusWidget();
        if (!next || next == start)
            break;
        round.append(next);
    }
    if (round.size() < minimumStops)
        return "only " + std::to_string(round.size()) + " stops";
    std::string breaks;
    int breakCount = 0;
    for (qsizetype i = 0; i < round.size(); ++i) {
        const QWidget *previous = round[i];
        const QWidget *next = round[(i + 1) % round.size()];
        if (Follows(previous, next))
            continue;
        ++breakCount;
        breaks += Describe(next) + " comes after " + Describe(previous) + "; ";
    }
    return breakCount == 1 ? std::string() : breaks;
}

} // namespace reading_order
