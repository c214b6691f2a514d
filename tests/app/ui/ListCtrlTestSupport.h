// Helpers that drive a list control as a user would, offscreen.
#pragma once

#include "CPlainListCtrl.h"

#include <QHeaderView>
#include <QTest>

#include <ostream>
#include <vector>

// Readable failure messages for cell texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Pending events are processed so that layout is done before a test asks for cell or header
// positions.
inline void ShowList(CPlainListCtrl &list)
{
    list.resize(800, 400);
    list.show();
    QCoreApplication::processEvents();
}

// The headings are the column numbers; widths of 100 let up to eight columns fit the 800 pixels
// ShowList sets.
inline void AddColumns(CPlainListCtrl &list, int count)
{
    for (int column = 0; column < count; ++column)
        list.InsertColumn(column, QString::number(column), 100);
}

// Each inner vector is one row, one text per column.
inline void AddRows(CPlainListCtrl &list, const std::vector<std::vector<QString>> &rows)
{
    for (const auto &texts : rows) {
        // Each row needs at least one text, as front() of an empty vector is undefined. The
        // returned index is used for the remaining cells.
        const int row = list.InsertItem(list.GetItemCount(), texts.front());
        for (size_t column = 1; column < texts.size(); ++column)
            list.SetItemText(row, int(column), texts[column]);
    }
}

inline std::vector<QString> ColumnTexts(const CPlainListCtrl &list, int column)
{
    std::vector<QString> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column));
    return texts;
}

inline void ClickHeader(CPlainListCtrl &list, int column)
{
    QHeaderView *header = list.GetHeaderCtrl();
    // The middle of the section keeps the click away from its edges, where the header would take
    // it as a resize.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

inline void ClickRow(CPlainListCtrl &list, int row)
{
    // Clicks in column 0, in the viewport coordinates visualRect returns.
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
}
