/*
 * Keeps a colour record beside every row it adds and sorts the rows by one column's texts. The
 * overrides that add rows or set texts first drop the sort state, then let the base class change
 * the model; new rows get their record afterwards. A heading click goes through OnColumnClick to
 * SortColumn, which stores column and direction, reorders the rows, updates the arrow and then
 * tells the parent window and the signal's receivers. sortColumn and sortAscending are shared by
 * all these steps.
 */
#include "CReportCtrl.h"

#include "CListModel.h"
#include "CWindow.h"
#include "CellCompare.h"
#include "RowSort.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <memory>
#include <numeric>

CReportCtrl::CReportCtrl(QWidget *parent) : CPlainListCtrl(parent)
{
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CReportCtrl::OnColumnClick);
    horizontalHeader()->setSortIndicatorShown(false);
}

CReportCtrl::~CReportCtrl() = default;

int CReportCtrl::InsertColumn(int position, const QString &heading, int width)
{
    // The base class inserts first, because the index it returns is where each record's new
    // colours go. Inserting at 1 moves the colours of old columns 1 and 2 to 2 and 3, so they stay
    // with their cells.
    const int column = CPlainListCtrl::InsertColumn(position, heading, width);
    if (column < 0)
        return column;
    const QColor text = palette().color(QPalette::Text);
    const QColor back = palette().color(QPalette::Base);
    for (int row = 0; row < GetItemCount(); ++row) {
        CReportRow *record = GetRowRecord(row);
        record->textColors.insert(record->textColors.begin() + column, text);
        record->backColors.insert(record->backColors.begin() + column, back);
    }
    return column;
}

int CReportCtrl::InsertItem(int position, const QString &text)
{
    // The order is forgotten even when the insertion then fails and returns -1.
    ForgetSortOrder();
    const int row = CPlainListCtrl::InsertItem(position, text);
    if (row >= 0)
        AttachDefaultRecord(row);
    return row;
}

int CReportCtrl::AppendItems(const QList<QStringList> &cellTexts)
{
    ForgetSortOrder();
    const int first = CPlainListCtrl::AppendItems(cellTexts);
    // With 3 rows present and 2 appended, first is 3 and rows 3 and 4 get records.
    for (int row = first; row < GetItemCount(); ++row)
        AttachDefaultRecord(row);
    return first;
}

// The current window text and window colours for every column.
void CReportCtrl::AttachDefaultRecord(int row)
{
    const size_t columns = size_t(GetHeaderCtrl()->count());
    auto record = std::make_unique<CReportRow>();
    // Only the low 32 bits of the item data are kept.
    record->itemValue = quint32(GetItemData(row));
    record->textColors.assign(columns, palette().color(QPalette::Text));
    record->backColors.assign(columns, palette().color(QPalette::Base));
    ListModel()->AttachRecord(row, std::move(record));
}

bool CReportCtrl::SetItemText(int row, int column, const QString &text)
{
    ForgetSortOrder();
    return CPlainListCtrl::SetItemText(row, column, text);
}

bool CReportCtrl::SetColumnTexts(int column, int firstRow, const QStringList &texts)
{
    ForgetSortOrder();
    return CPlainListCtrl::SetColumnTexts(column, firstRow, texts);
}

void CReportCtrl::SortColumn(int column, bool ascending)
{
    if (column < 0 || column >= GetHeaderCtrl()->count() || !IsSortable())
        return;
    // Both fields must be set before the rows are reordered: CompareCells reads the column and
    // ReorderRows the direction.
    sortColumn = column;
    sortAscending = ascending;
    if (GetItemCount() >= 2)
        ReorderRows(0, GetItemCount() - 1);
    horizontalHeader()->setSortIndicator(column,
                                         ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    NotifyParentWindow();
    emit sorted(sortColumn, sortAscending);
}

void CReportCtrl::NotifyParentWindow()
{
    // The cast also gives null when the control has no parent, and then nothing is sent.
    auto *parentWindow = dynamic_cast<platform::CWindow *>(parentWidget());
    if (!parentWindow)
        return;
    parentWindow->SendWindowMessage(platform::kWmReportSorted, platform::WPARAM(sortColumn),
                                    platform::LPARAM(sortAscending ? 1 : 0));
}

CReportRow *CReportCtrl::GetRowRecord(int row) const
{
    return ListModel()->Record(row);
}

void CReportCtrl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        // Accepting the key keeps it from going on to the parent widget; returning here skips the
        // view's own handling of Space.
        event->accept();
        return;
    }
    CPlainListCtrl::keyPressEvent(event);
}

void CReportCtrl::OnColumnClick(int column)
{
    // After an ascending sort of column 2, a click on 2 sorts descending and a click on 4
    // ascending. A forgotten order leaves -1, which matches no heading.
    SortColumn(column, column == sortColumn ? !sortAscending : true);
}

bool CReportCtrl::IsSortable() const
{
    const QHeaderView *header = GetHeaderCtrl();
    // isHidden() is true only for a header hidden itself, so sorting also works while the page
    // around the list is not shown.
    return !header->isHidden() && header->sectionsClickable();
}

void CReportCtrl::ReorderRows(int first, int last)
{
    // Sorts a list of row numbers, starting as 0, 1, 2 and so on, and leaves the model alone until
    // the order is complete, so each number keeps meaning the same row during the comparisons.
    std::vector<int> order(static_cast<size_t>(GetItemCount()));
    std::iota(order.begin(), order.end(), 0);
    RowSort::QuickSortRows(order, first, last, sortAscending,
                           [this](int rowA, int rowB) { return CompareCells(rowA, rowB); });
    ListModel()->ReorderRows(order);
}

// Takes no account of the direction, which QuickSortRows receives separately.
int CReportCtrl::CompareCells(int rowA, int rowB) const
{
    return CellCompare::CompareCellTexts(ListModel()->Text(rowA, sortColumn),
                                         ListModel()->Text(rowB, sortColumn));
}

// The rows are no longer in the shown order: the header's arrow goes too.
void CReportCtrl::ForgetSortOrder()
{
    sortColumn = -1;
    sortAscending = true;
    horizontalHeader()->setSortIndicatorShown(false);
}
