// The rows and columns of a list control: per row the cell texts, the item
// data, the check state and, for a report control, the row's colour record.
// Selection and focus live in the view's selection model; reordering rows
// moves them with the rows. Window thread only.
#pragma once

#include "CReportRow.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CListModel(QObject *parent = nullptr);
    ~CListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Index of the new column or row, or -1 when position is negative; a
    // position past the end appends.
    int InsertColumn(int position, const QString &heading);
    int InsertRow(int position, const QString &text);
    // Appends one row per entry, each with its cell texts from the first
    // column on (missing ones empty, extra ones dropped), in one change.
    // The index of the first new row.
    int AppendRows(const QList<QStringList> &cellTexts);
    // Number of rows removed.
    int RemoveAllRows();
    bool RemoveRow(int row);

    QStringView Text(int row, int column) const;
    bool SetText(int row, int column, const QString &text);
    // Sets the texts of one column from firstRow on, one per row, with one
    // change notification for them all; false when a row or the column is
    // out of range.
    bool SetColumnTexts(int column, int firstRow, const QStringList &texts);
    quintptr ItemData(int row) const;
    bool SetItemData(int row, quintptr data);
    bool Checked(int row) const;
    bool SetChecked(int row, bool checked);
    void SetCheckBoxes(bool shown);
    // The tooltip of every cell of `column`, made from the cell's text when asked for; an
    // empty function or result shows none.
    using CellToolTip = std::function<QString(const QString &cellText)>;
    void SetColumnToolTip(int column, CellToolTip toolTip);

    CReportRow *Record(int row) const;
    bool AttachRecord(int row, std::unique_ptr<CReportRow> record);

    // order[p] is the row that moves to position p; it must name every row
    // once. Selection, focus and persistent indexes follow their rows.
    bool ReorderRows(const std::vector<int> &order);

private:
    struct Row {
        std::vector<QString> texts;
        quintptr itemData = 0;
        bool checked = false;
        std::unique_ptr<CReportRow> record;
    };

    bool HasRow(int row) const { return row >= 0 && row < int(rows.size()); }
    bool HasCell(int row, int column) const;
    int CellsPerRow() const;
    QVariant CellColor(const Row &row, int column, int role) const;

    std::vector<QString> headings;
    std::vector<Row> rows;
    bool checkBoxes = false;
    int toolTipColumn = -1;
    CellToolTip columnToolTip;
};
