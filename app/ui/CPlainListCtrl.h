// A list view in report form: columns with headings, rows of cell texts,
// single selection shown also without focus, grid lines, full-row selection,
// scroll bars as needed, no label editing. It offers the list-view
// operations the pages call, under their usual names; the DH page uses it as
// it is, the other pages through CReportCtrl. Window thread only.
#pragma once

#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>
#include <functional>

class CListModel;
class QItemSelection;

class CPlainListCtrl : public QTableView
{
    Q_OBJECT
public:
    // Bits of GetItemState and SetItemState.
    enum ItemState : unsigned { kItemFocused = 0x1, kItemSelected = 0x2 };
    // Flags of GetNextItem; kNextAll matches every row.
    enum NextItemFlag : unsigned { kNextAll = 0x0, kNextFocused = 0x1, kNextSelected = 0x2 };

    explicit CPlainListCtrl(QWidget *parent = nullptr);
    ~CPlainListCtrl() override;

    // A left-aligned column of the given pixel width; its index, or -1.
    virtual int InsertColumn(int position, const QString &heading, int width);
    // A row with the text in its first cell; its index, or -1.
    virtual int InsertItem(int position, const QString &text);
    // Appends one row per entry with these cell texts, in one change, as a
    // fill of many rows wants; the index of the first new row.
    virtual int AppendItems(const QList<QStringList> &cellTexts);
    virtual bool SetItemText(int row, int column, const QString &text);
    // Removes every row with drawing suspended; the number of rows removed.
    virtual int DeleteAllItems();
    bool DeleteItem(int row);
    // Sets one column's texts from firstRow on, one per row, in one change.
    virtual bool SetColumnTexts(int column, int firstRow, const QStringList &texts);

    QString GetItemText(int row, int column) const;
    int GetItemCount() const;
    // The row last selected, or -1; it moves with that row.
    int GetSelectionMark() const;
    int SetSelectionMark(int row);
    // The first row after start (-1: from the first row) that has every
    // state in flags, or -1.
    int GetNextItem(int start, unsigned flags) const;
    unsigned GetItemState(int row, unsigned mask) const;
    // Sets the states of mask to those in state; row -1 means every row.
    bool SetItemState(int row, unsigned state, unsigned mask);
    quintptr GetItemData(int row) const;
    bool SetItemData(int row, quintptr data);
    bool GetCheck(int row) const;
    bool SetCheck(int row, bool checked);
    // Shows a check box in the first cell of every row.
    void SetCheckBoxes(bool shown);
    // Gives every cell of `column` a tooltip made from its text (CListModel::SetColumnToolTip).
    void SetColumnToolTip(int column, std::function<QString(const QString &cellText)> toolTip);
    // The column header; its count() is the number of columns.
    QHeaderView *GetHeaderCtrl() const;
    // The selected rows in the order they are shown, one line each, with their cells in
    // column order separated by tabs: what Ctrl+C copies.
    QString SelectedRowsText() const;

signals:
    // A left double click in the rows area, on a row or below the last one.
    void listDoubleClicked();
    // Return or Enter pressed in the list: the page configures the selected row.
    void listEnterPressed();

protected:
    CListModel *ListModel() const { return listModel; }
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Ctrl+C copies the selected rows; Return and Enter emit listEnterPressed.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ConfigureReportView();
    void OnSelectionChanged(const QItemSelection &selected);
    void SetRowState(int row, unsigned state, unsigned mask);

    CListModel *listModel;
    QPersistentModelIndex selectionMark;
};
