// The device list of the all-devices, MPEG4, smart and dedicated pages: a
// report list whose cells are painted in the colours of their row's record
// and whose rows are sorted by a click on a column heading. A second click
// on the same heading reverses the order, which the heading shows as its
// sort arrow; adding a row or setting a cell text through the control
// forgets the order and the arrow, so the next click sorts ascending. Space
// never reaches the list. Window thread only.
//
// After every sort the control sends kWmReportSorted (0xA711, kWmApp +
// 10001) to its parent window, when the parent widget is one: wParam = the
// column, lParam = 1 for ascending, 0 for descending.
#pragma once

#include "CPlainListCtrl.h"
#include "CReportRow.h"

class CReportCtrl : public CPlainListCtrl
{
    Q_OBJECT
public:
    explicit CReportCtrl(QWidget *parent = nullptr);
    ~CReportCtrl() override;

    // Also adds the column's entry, in the current window text and window
    // colours, to the record of every row.
    int InsertColumn(int position, const QString &heading, int width) override;
    // Forgets the sort order, then adds the row with a record holding the
    // current window text and window colours for every column.
    int InsertItem(int position, const QString &text) override;
    // Forgets the sort order, then appends the rows, each with a record as
    // InsertItem gives one.
    int AppendItems(const QList<QStringList> &cellTexts) override;
    // Forgets the sort order, then sets the text.
    bool SetItemText(int row, int column, const QString &text) override;
    // Forgets the sort order, then sets the texts.
    bool SetColumnTexts(int column, int firstRow, const QStringList &texts) override;

    // Sorts every row by the column, unless the column is not in the header
    // or the control shows no clickable header; then sends kWmReportSorted
    // to the parent window and emits sorted(), also for zero or one row.
    void SortColumn(int column, bool ascending);
    int GetSortColumn() const { return sortColumn; }
    bool IsSortAscending() const { return sortAscending; }

    // The colours of a row, to read or change; null for a row out of range.
    CReportRow *GetRowRecord(int row) const;

signals:
    // After every sort that passed its checks, with kWmReportSorted.
    void sorted(int sortColumn, bool sortAscending);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnColumnClick(int column);
    bool IsSortable() const;
    void ReorderRows(int first, int last);
    int CompareCells(int rowA, int rowB) const;
    void ForgetSortOrder();
    void NotifyParentWindow();
    void AttachDefaultRecord(int row);

    int sortColumn = -1;
    bool sortAscending = true;
};
