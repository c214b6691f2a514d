/*
 * Holds the rows of a list control as a Qt table model, so that views read cells through data()
 * while the program edits them by row and column number. Each row carries its texts, a check mark,
 * a caller's number and an optional record that supplies cell colours. A row always has as many
 * texts as there are columns, but at least one, and the editing methods rely on this. Structural
 * changes are wrapped in Qt's begin and end calls, which keep attached views in step.
 */
#include "CListModel.h"

#include <QBrush>

#include <algorithm>

CListModel::CListModel(QObject *parent) : QAbstractTableModel(parent) {}

CListModel::~CListModel() = default;

int CListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(rows.size());
}

int CListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headings.size());
}

QVariant CListModel::data(const QModelIndex &index, int role) const
{
    // A cell inside the headings also has a text, so the texts below can be indexed without a
    // further check.
    if (!HasCell(index.row(), index.column()))
        return {};
    const Row &row = rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.texts[size_t(index.column())];
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        return CellColor(row, index.column(), role);
    case Qt::CheckStateRole:
        if (checkBoxes && index.column() == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole:
        if (index.column() != toolTipColumn || !columnToolTip)
            return {};
        if (const QString tip = columnToolTip(row.texts[size_t(index.column())]); !tip.isEmpty())
            return tip;
        return {};
    default:
        return {};
    }
}

// The way in for a view's check box clicks; texts cannot be edited through it. Any state other
// than Checked, a partial one included, clears the mark.
bool CListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !checkBoxes || index.column() != 0)
        return false;
    return SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
}

// An empty function turns the tool tips off. It is called with the cell's text each time a tip is
// asked for, so nothing is cached.
void CListModel::SetColumnToolTip(int column, CellToolTip toolTip)
{
    toolTipColumn = column;
    columnToolTip = std::move(toolTip);
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(headings.size()))
        return {};
    if (role == Qt::DisplayRole)
        return headings[size_t(section)];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags CListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkBoxes && index.column() == 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

int CListModel::InsertColumn(int position, const QString &heading)
{
    if (position < 0)
        return -1;
    // A position past the end appends: 10 with three columns becomes 3.
    const int column = std::min(position, int(headings.size()));
    beginInsertColumns({}, column, column);
    headings.insert(headings.begin() + column, heading);
    // A row's first text exists before any column does; the first column shows it.
    for (Row &row : rows) {
        // CellsPerRow already counts the new heading. For the first column it is 1 and the row has
        // its one text, so nothing is inserted; for the second it is 2 and an empty text goes in.
        if (int(row.texts.size()) < CellsPerRow())
            row.texts.insert(row.texts.begin() + column, QString());
    }
    endInsertColumns();
    return column;
}

int CListModel::InsertRow(int position, const QString &text)
{
    if (position < 0)
        return -1;
    const int at = std::min(position, int(rows.size()));
    Row row;
    row.texts.resize(size_t(CellsPerRow()));
    // There is at least one cell even without columns, so front() is valid.
    row.texts.front() = text;
    beginInsertRows({}, at, at);
    rows.insert(rows.begin() + at, std::move(row));
    endInsertRows();
    return at;
}

// Returns the index of the first new row. Surplus texts are dropped and missing ones stay empty.
int CListModel::AppendRows(const QList<QStringList> &cellTexts)
{
    const int first = int(rows.size());
    // Must come before beginInsertRows, whose last row would otherwise lie before its first.
    if (cellTexts.isEmpty())
        return first;
    const std::size_t cells = size_t(CellsPerRow());
    // One notification covers the whole batch, so views update once rather than per row.
    beginInsertRows({}, first, first + int(cellTexts.size()) - 1);
    rows.reserve(rows.size() + size_t(cellTexts.size()));
    for (const QStringList &texts : cellTexts) {
        Row row;
        row.texts.resize(cells);
        for (std::size_t cell = 0; cell < cells && cell < size_t(texts.size()); ++cell)
            row.texts[cell] = texts[qsizetype(cell)];
        rows.push_back(std::move(row));
    }
    endInsertRows();
    return first;
}

int CListModel::RemoveAllRows()
{
    const int removed = int(rows.size());
    // A reset makes views drop their selection and current item, and invalidates persistent
    // indexes.
    beginResetModel();
    rows.clear();
    endResetModel();
    return removed;
}

bool CListModel::RemoveRow(int row)
{
    if (!HasRow(row))
        return false;
    beginRemoveRows({}, row, row);
    rows.erase(rows.begin() + row);
    endRemoveRows();
    return true;
}

// The view points into the row's own string, so it must not be kept across a change of that text
// or the removal of the row.
QStringView CListModel::Text(int row, int column) const
{
    if (!HasRow(row) || column < 0 || column >= int(rows[size_t(row)].texts.size()))
        return {};
    return rows[size_t(row)].texts[size_t(column)];
}

bool CListModel::SetText(int row, int column, const QString &text)
{
    // Checked against CellsPerRow rather than the headings, so that text 0 can be set before any
    // column exists.
    if (!HasRow(row) || column < 0 || column >= CellsPerRow())
        return false;
    rows[size_t(row)].texts[size_t(column)] = text;
    // Without the column there is no valid index to report.
    if (column < columnCount())
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    return true;
}

bool CListModel::SetColumnTexts(int column, int firstRow, const QStringList &texts)
{
    // Three texts from row 4 cover rows 4 to 6. Checking both ends before writing means a failed
    // call changes nothing.
    const int lastRow = firstRow + int(texts.size()) - 1;
    if (texts.isEmpty())
        return true;
    if (!HasRow(firstRow) || !HasRow(lastRow) || column < 0 || column >= CellsPerRow())
        return false;
    for (int row = firstRow; row <= lastRow; ++row)
        rows[size_t(row)].texts[size_t(column)] = texts[row - firstRow];
    if (column < columnCount())
        emit dataChanged(index(firstRow, column), index(lastRow, column), {Qt::DisplayRole});
    return true;
}

quintptr CListModel::ItemData(int row) const
{
    return HasRow(row) ? rows[size_t(row)].itemData : 0;
}

bool CListModel::SetItemData(int row, quintptr data)
{
    if (!HasRow(row))
        return false;
    // No signal is sent, because data() does not expose this number to views.
    rows[size_t(row)].itemData = data;
    return true;
}

bool CListModel::Checked(int row) const
{
    return HasRow(row) && rows[size_t(row)].checked;
}

bool CListModel::SetChecked(int row, bool checked)
{
    if (!HasRow(row))
        return false;
    // The mark is kept even while check boxes are hidden, and appears once they are shown.
    rows[size_t(row)].checked = checked;
    if (checkBoxes && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
    return true;
}

void CListModel::SetCheckBoxes(bool shown)
{
    checkBoxes = shown;
    // Repaints the first column of every row, the only one with check boxes.
    if (!rows.empty() && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// The row keeps ownership; the pointer is good until the record is replaced or its row removed.
// Reordering moves the record along with its row.
CReportRow *CListModel::Record(int row) const
{
    return HasRow(row) ? rows[size_t(row)].record.get() : nullptr;
}

// Takes ownership in every case: when the row does not exist, the record is destroyed on return.
bool CListModel::AttachRecord(int row, std::unique_ptr<CReportRow> record)
{
    if (!HasRow(row))
        return false;
    rows[size_t(row)].record = std::move(record);
    return true;
}

// order[p] names the present row that moves to position p. With {2, 0, 1} old row 2 comes first,
// and newPosition, the inverse, becomes {1, 2, 0}.
bool CListModel::ReorderRows(const std::vector<int> &order)
{
    const int count = int(rows.size());
    if (int(order.size()) != count)
        return false;
    std::vector<int> newPosition(size_t(count), -1);
    for (int position = 0; position < count; ++position) {
        const int row = order[size_t(position)];
        // With the size already matched, rejecting out-of-range and repeated rows proves a
        // permutation. This is settled before anything moves, so a refused order leaves the model
        // as it was.
        if (!HasRow(row) || newPosition[size_t(row)] != -1)
            return false;
        newPosition[size_t(row)] = position;
    }

    // Views may create persistent indexes in response to this signal, so it must precede the move,
    // and the list of those indexes is read only afterwards.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> reordered;
    reordered.reserve(size_t(count));
    for (int row : order)
        reordered.push_back(std::move(rows[size_t(row)]));
    rows = std::move(reordered);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    // Each persistent index follows its row to the new position, which keeps selection and current
    // item on the same entries.
    for (const QModelIndex &old : from)
        to.append(index(newPosition[size_t(old.row())], old.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

bool CListModel::HasCell(int row, int column) const
{
    return HasRow(row) && column >= 0 && column < int(headings.size());
}

// The minimum of one gives a row a place for its text before the first column is inserted.
int CListModel::CellsPerRow() const
{
    return std::max(1, int(headings.size()));
}

QVariant CListModel::CellColor(const Row &row, int column, int role) const
{
    // An empty result leaves the colour to the view.
    if (!row.record)
        return {};
    const auto &colors =
        role == Qt::ForegroundRole ? row.record->textColors : row.record->backColors;
    // A record may list fewer colours than there are columns; the remaining cells keep the view's
    // own.
    if (column >= int(colors.size()))
        return {};
    return QBrush(colors[size_t(column)]);
}
