/*
 * Derives the Tab order from where the controls stand, not from the order they were created in.
 * The stops are gathered with their places, sorted by top edge, cut into rows, sorted by left edge
 * within each row and finally linked pair by pair. Positions are read once, so moving a control
 * later does not change the chain.
 */
#include "TabOrder.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace
{

struct TabStop {
    QWidget *widget;
    QRect place;
};

// Widgets that Tab reaches themselves; a widget with a focus proxy hands its focus on.
std::vector<TabStop> TabStops(QWidget *window)
{
    std::vector<TabStop> stops;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || !(widget->focusPolicy() & Qt::TabFocus) ||
            widget->focusProxy())
            continue;
        // Places are in the window's coordinates, so that controls nested in different containers
        // can be compared.
        stops.push_back({widget, QRect(widget->mapTo(window, QPoint()), widget->size())});
    }
    return stops;
}

} // namespace

void SetReadingTabOrder(QWidget *window)
{
    std::vector<TabStop> stops = TabStops(window);
    std::stable_sort(stops.begin(), stops.end(), [](const TabStop &a, const TabStop &b) {
        return a.place.top() < b.place.top();
    });
    std::vector<QWidget *> order;
    for (auto rowStart = stops.begin(); rowStart != stops.end();) {
        const int rowBottom = rowStart->place.bottom();
        // A topmost control at y 10 with height 20 has its bottom at 29. A control 24 high joins
        // the row from top 18 (middle 29) but starts a new one from top 20 (middle 31).
        const auto rowEnd = std::find_if(rowStart, stops.end(), [rowBottom](const TabStop &stop) {
            return stop.place.center().y() > rowBottom;
        });
        std::stable_sort(rowStart, rowEnd, [](const TabStop &a, const TabStop &b) {
            return a.place.left() < b.place.left();
        });
        for (auto stop = rowStart; stop != rowEnd; ++stop)
            order.push_back(stop->widget);
        rowStart = rowEnd;
    }
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
