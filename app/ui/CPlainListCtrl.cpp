/*
 * Gives a Qt table view the interface of a report list addressed by row numbers. Texts, item data
 * and check states are passed on to the CListModel, while selection and focus are read from and
 * written to the view's selection model. The selection mark is kept here as a persistent index,
 * updated by OnSelectionChanged whether the user or SetItemState made the selection. Copy, Enter
 * and double clicks are handled in the event overrides at the end.
 */
#include "CPlainListCtrl.h"

#include "CListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <vector>

namespace
{

// Space above and below the text of a row, in pixels.
constexpr int kRowPadding = 4;

} // namespace

CPlainListCtrl::CPlainListCtrl(QWidget *parent)
    : QTableView(parent), listModel(new CListModel(this))
{
    // The view creates its selection model for this model here, so the connection below must come
    // after it. A later setModel call would replace the selection model and leave that connection
    // behind.
    setModel(listModel);
    ConfigureReportView();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CPlainListCtrl::OnSelectionChanged);
}

CPlainListCtrl::~CPlainListCtrl() = default;

void CPlainListCtrl::ConfigureReportView()
{
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView *rowHeader = verticalHeader();
    rowHeader->hide();
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    // A font 16 pixels high gives rows of 20. The height is taken once and does not follow a later
    // font change.
    rowHeader->setDefaultSectionSize(fontMetrics().height() + kRowPadding);

    QHeaderView *columnHeader = horizontalHeader();
    columnHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columnHeader->setHighlightSections(false);
    columnHeader->setStretchLastSection(false);
    // A minimum of 0 lets narrow widths passed to InsertColumn stand instead of being raised to
    // the style's minimum.
    columnHeader->setMinimumSectionSize(0);
    columnHeader->setSectionsMovable(false);
    columnHeader->setSectionsClickable(true);
    columnHeader->setSectionResizeMode(QHeaderView::Interactive);
}

int CPlainListCtrl::InsertColumn(int position, const QString &heading, int width)
{
    // The width goes to the index the model returns, not to the requested position, because a
    // position past the end appends.
    const int column = listModel->InsertColumn(position, heading);
    if (column >= 0)
        horizontalHeader()->resizeSection(column, width);
    return column;
}

int CPlainListCtrl::InsertItem(int position, const QString &text)
{
    return listModel->InsertRow(position, text);
}

int CPlainListCtrl::AppendItems(const QList<QStringList> &cellTexts)
{
    return listModel->AppendRows(cellTexts);
}

bool CPlainListCtrl::SetItemText(int row, int column, const QString &text)
{
    return listModel->SetText(row, column, text);
}

int CPlainListCtrl::DeleteAllItems()
{
    // The previous state is restored rather than simply enabled, so a caller that has switched
    // drawing off keeps it off.
    const bool drawing = updatesEnabled();
    setUpdatesEnabled(false);
    const int removed = listModel->RemoveAllRows();
    setUpdatesEnabled(drawing);
    return removed;
}

bool CPlainListCtrl::DeleteItem(int row)
{
    return listModel->RemoveRow(row);
}

bool CPlainListCtrl::SetColumnTexts(int column, int firstRow, const QStringList &texts)
{
    return listModel->SetColumnTexts(column, firstRow, texts);
}

QString CPlainListCtrl::GetItemText(int row, int column) const
{
    return listModel->Text(row, column).toString();
}

int CPlainListCtrl::GetItemCount() const
{
    return listModel->rowCount();
}

int CPlainListCtrl::GetSelectionMark() const
{
    // The persistent index follows its row when rows move and becomes invalid when the row is
    // removed, which then reads as -1.
    return selectionMark.isValid() ? selectionMark.row() : -1;
}

int CPlainListCtrl::SetSelectionMark(int row)
{
    const int previous = GetSelectionMark();
    // A row out of range yields an invalid index and so clears the mark.
    selectionMark = QPersistentModelIndex(listModel->index(row, 0));
    return previous;
}

int CPlainListCtrl::GetNextItem(int start, unsigned flags) const
{
    // The search begins after start, so -1 covers the whole list. A row must have all the wanted
    // bits; with none wanted, the next existing row matches.
    const unsigned wanted = flags & (kItemFocused | kItemSelected);
    for (int row = std::max(start + 1, 0); row < GetItemCount(); ++row) {
        if (GetItemState(row, wanted) == wanted)
            return row;
    }
    return -1;
}

unsigned CPlainListCtrl::GetItemState(int row, unsigned mask) const
{
    // Column 0 stands for the whole row, so a list without columns reports no state for any row.
    const QModelIndex index = listModel->index(row, 0);
    if (!index.isValid())
        return 0;
    unsigned state = 0;
    if (selectionModel()->isSelected(index))
        state |= kItemSelected;
    if (selectionModel()->currentIndex().row() == row)
        state |= kItemFocused;
    return state & mask;
}

bool CPlainListCtrl::SetItemState(int row, unsigned state, unsigned mask)
{
    // Row -1 addresses all rows and succeeds even when the list is empty.
    if (row == -1) {
        for (int each = 0; each < GetItemCount(); ++each)
            SetRowState(each, state, mask);
        return true;
    }
    if (row < 0 || row >= GetItemCount())
        return false;
    SetRowState(row, state, mask);
    return true;
}

// The mask names the bits to change and state gives their new values: state 0 with mask
// kItemSelected deselects the row and leaves the focus alone.
void CPlainListCtrl::SetRowState(int row, unsigned state, unsigned mask)
{
    const QModelIndex index = listModel->index(row, 0);
    QItemSelectionModel *selection = selectionModel();
    if (mask & kItemSelected) {
        // The view's single selection mode does not restrict calls made directly on the selection
        // model, so the old selection is cleared here.
        const auto command = (state & kItemSelected) ? QItemSelectionModel::ClearAndSelect
                                                     : QItemSelectionModel::Deselect;
        selection->select(index, command | QItemSelectionModel::Rows);
    }
    if (mask & kItemFocused) {
        // NoUpdate moves the focus without touching the selection. Focus is taken away only from
        // the row that has it, so clearing row 2 does not disturb a focus on row 5.
        if (state & kItemFocused)
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (selection->currentIndex().row() == row)
            selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
}

quintptr CPlainListCtrl::GetItemData(int row) const
{
    return listModel->ItemData(row);
}

bool CPlainListCtrl::SetItemData(int row, quintptr data)
{
    return listModel->SetItemData(row, data);
}

bool CPlainListCtrl::GetCheck(int row) const
{
    return listModel->Checked(row);
}

bool CPlainListCtrl::SetCheck(int row, bool checked)
{
    return listModel->SetChecked(row, checked);
}

void CPlainListCtrl::SetCheckBoxes(bool shown)
{
    listModel->SetCheckBoxes(shown);
}

void CPlainListCtrl::SetColumnToolTip(int column,
                                      std::function<QString(const QString &cellText)> toolTip)
{
    listModel->SetColumnToolTip(column, std::move(toolTip));
}

QHeaderView *CPlainListCtrl::GetHeaderCtrl() const
{
    return horizontalHeader();
}

QString CPlainListCtrl::SelectedRowsText() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model does not promise row order, so the rows are sorted to come out as
    // listed.
    std::sort(rows.begin(), rows.end());
    QString text;
    const int columns = GetHeaderCtrl()->count();
    for (const int row : rows) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells.append(GetItemText(row, column));
        // Cells are separated by tabs and each row ends with a newline: cells "a" and "b" give
        // "a\tb\n".
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

void CPlainListCtrl::keyPressEvent(QKeyEvent *event)
{
    // Handled before the base class, whose own copy takes only the current cell.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedRowsText());
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, which is ignored here; Ctrl+Enter and
    // the like go on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        emit listEnterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CPlainListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The position is not checked, so a double click on the empty area below the rows also emits
    // the signal.
    if (event->button() == Qt::LeftButton)
        emit listDoubleClicked();
}

void CPlainListCtrl::OnSelectionChanged(const QItemSelection &selected)
{
    const QModelIndexList indexes = selected.indexes();
    // A change that only deselects brings no new indexes, and the mark then stays on the row last
    // selected.
    if (!indexes.isEmpty())
        selectionMark = QPersistentModelIndex(indexes.first().siblingAtColumn(0));
}
