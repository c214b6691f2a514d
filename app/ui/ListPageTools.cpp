/*
 * Hides the list rows that do not match the filter text, keeps a running count of the rows left,
 * and exports those rows as CSV. An edit of the filter box or a whole-model change filters every
 * row anew, while inserted, changed and removed rows only adjust the count. The hidden state of
 * each row in the view is the one record of what is shown: counting, deselecting and exporting all
 * read it, so rows must be hidden through SetRowShown and the count kept in step.
 */
#include "ListPageTools.h"

#include "CPlainListCtrl.h"
#include "CsvTable.h"
#include "DialogItems.h"
#include "ListPageLayout.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace
{

constexpr QStringView kSuggestedFileName = PORTICO_TRANSLATE_NOOP("ListPageTools", "设备列表.csv");
constexpr int kSkinNow = 1;

// One function object shared by the tools of every page; while it is empty, AskSavePath opens the
// file dialog.
ListPageTools::SaveDialog &SaveDialogOverride()
{
    static ListPageTools::SaveDialog dialog;
    return dialog;
}

QString AskSavePath(QWidget *owner, const QString &suggested)
{
    // A replacement answers in place of the dialog, and its result is returned unchanged, without
    // the suffix handling below.
    if (const ListPageTools::SaveDialog &dialog = SaveDialogOverride())
        return dialog(owner, suggested);
    QFileDialog dialog(owner, QCoreApplication::translate("ListPageTools", "导出"), suggested,
                       QCoreApplication::translate("ListPageTools", "CSV 文件 (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the user types a name without a suffix, so "list" is saved as "list.csv".
    dialog.setDefaultSuffix(u"csv"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The default ExtraColumn has afterColumn -1, which ShownTable takes as no extra column.
ListPageTools::ListPageTools(QWidget *ownerPage, CPlainListCtrl *deviceList)
    : ListPageTools(ownerPage, deviceList, ExtraColumn())
{
}

// The page is the parent of this object and of the three controls, so it deletes them all and Of()
// can find the tools among its children. The signals are connected to the model the list has at
// this moment, so the list needs its model before the tools are made.
ListPageTools::ListPageTools(QWidget *ownerPage, CPlainListCtrl *deviceList,
                             ExtraColumn extraColumn)
    : QObject(ownerPage), page(ownerPage), list(deviceList), extra(std::move(extraColumn)),
      filterBox(new QLineEdit(ownerPage)),
      exportButton(
          new QPushButton(QCoreApplication::translate("ListPageTools", "导出..."), ownerPage)),
      shownText(new QLabel(ownerPage))
{
    filterBox->setPlaceholderText(QCoreApplication::translate("ListPageTools", "筛选"));
    filterBox->setClearButtonEnabled(true);
    // Lets eventFilter see the box's keys before the box does.
    filterBox->installEventFilter(this);
    SetDlgCtrlID(filterBox, IDC_FILTER);
    SetDlgCtrlID(exportButton, IDC_EXPORT);
    SetDlgCtrlID(shownText, IDC_SHOWN_COUNT);
    dsSkinWindow(shownText, platform::skin::kKindStatic, u"bluestatic"_s, kSkinNow);
    shownText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filterBox->show();
    filterBox->raise();
    exportButton->show();
    shownText->hide();

    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), ownerPage);
    connect(save, &QShortcut::activated, this, [this] { OnExport(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(filterBox, &QLineEdit::textChanged, this, [this] { OnFilterEdited(); });

    const QAbstractItemModel *model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) {
                FilterRows(first, last, RowChange::kArrived);
            });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                FilterRows(from.row(), to.row(), RowChange::kTextsChanged);
            });
    // The count is adjusted before the removal, while the view can still tell which of the rows
    // are hidden; the label follows once they are gone.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { OnRowsRemoving(first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { ShowCount(); });
    // A sort moves the rows; the view's rows are filtered again in their new places.
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { FilterAllRows(); });
    // A reset names no single rows, so the count has to be rebuilt from zero.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { FilterAllRows(); });
    // Counts the rows that the list may already hold.
    FilterAllRows();
}

ListPageTools::~ListPageTools() = default;

void ListPageTools::Place(QSize pageSize, int listBottom)
{
    PlaceListPageTools(pageSize, listBottom, {filterBox, exportButton, shownText});
}

// Looks by type among the page's direct children, so tools that belong to a page nested deeper are
// not returned.
ListPageTools *ListPageTools::Of(const QWidget *page)
{
    return page ? page->findChild<ListPageTools *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ListPageTools::SetSaveDialog(SaveDialog dialog)
{
    SaveDialogOverride() = std::move(dialog);
}

QList<QStringList> ListPageTools::ShownTable() const
{
    const int columns = list->GetHeaderCtrl()->count();
    if (columns == 0)
        return {};
    // All three conditions are needed: without a valid column or a text function the table has
    // just the list's own columns.
    const bool hasExtra = extra.afterColumn >= 0 && extra.afterColumn < columns && extra.text;
    const auto withExtra = [&](QStringList cells, const QString &extraText) {
        if (hasExtra)
            cells.insert(extra.afterColumn + 1, extraText);
        return cells;
    };

    QList<QStringList> table;
    QStringList headings;
    for (int column = 0; column < columns; ++column)
        headings.append(list->model()->headerData(column, Qt::Horizontal).toString());
    table.append(withExtra(headings, extra.heading));
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->isRowHidden(row))
            continue;
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells.append(list->GetItemText(row, column));
        // Must be worked out before the next line moves the cells away; the function gets the
        // list's own cells, without the extra one.
        const QString extraText = hasExtra ? extra.text(cells) : QString();
        table.append(withExtra(std::move(cells), extraText));
    }
    return table;
}

bool ListPageTools::ExportTo(const QString &path) const
{
    // The data goes to a temporary file that replaces the target in commit(). Each early return
    // destroys the object without a commit, so an existing file keeps its old content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = CsvTable::Write(ShownTable());
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

bool ListPageTools::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the filter box is the box's own: it must not reach the page's
    // window as the key that ends a dialog.
    if (watched == filterBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Nothing is lost by stopping the key here, as textChanged has already applied each edit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// Serves both the button and Ctrl+S. A cancelled dialog ends it silently; a failed write is
// reported with the path.
void ListPageTools::OnExport()
{
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(UiText("ListPageTools", kSuggestedFileName));
    const QString path = AskSavePath(page, suggested);
    if (path.isEmpty())
        return;
    if (!ExportTo(path))
        dsMessageBox(page,
                     QCoreApplication::translate("ListPageTools", "无法写入文件：") +
                         QDir::toNativeSeparators(path),
                     QCoreApplication::translate("ListPageTools", "提示"),
                     platform::skin::kIconError);
}

void ListPageTools::OnFilterEdited()
{
    // Stored before the filter pass, since RowMatches and ShowCount read this copy and not the
    // box.
    filterText = filterBox->text();
    FilterAllRows();
}

// With drawing suspended and the row header quiet, so that a row shown or
// hidden costs no repaint or relayout of its own: the list is laid out and
// drawn once afterwards.
void ListPageTools::FilterAllRows()
{
    QHeaderView *rowHeader = list->verticalHeader();
    // The earlier states of drawing and of the header's signals are kept and put back at the end,
    // so a caller that had already suspended either finds it still suspended.
    const bool drawing = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    const bool quiet = rowHeader->blockSignals(true);
    shownCount = 0;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const bool shown = RowMatches(row);
        SetRowShown(row, shown);
        shownCount += shown ? 1 : 0;
    }
    rowHeader->blockSignals(quiet);
    // Makes up for the header signals held back during the loop; without it the view would keep
    // the positions from before the filtering.
    list->doItemsLayout();
    list->setUpdatesEnabled(drawing);
    ShowCount();
}

// Rows that arrived or changed: each is shown or hidden by its own texts. An
// arrived row was not counted yet; a changed one was, if it was shown.
void ListPageTools::FilterRows(int first, int last, RowChange change)
{
    for (int row = std::max(first, 0); row <= last && row < list->GetItemCount(); ++row) {
        // Read before SetRowShown changes the hidden state, or the old state would be lost.
        const bool counted = change == RowChange::kTextsChanged && !list->isRowHidden(row);
        const bool shown = RowMatches(row);
        SetRowShown(row, shown);
        // A changed row that stops matching adds 0 - 1 = -1, a hidden one that now matches adds 1,
        // and one that stays as it was adds 0. An arrived row adds 1 or 0.
        shownCount += int(shown) - int(counted);
    }
    ShowCount();
}

// Takes off only the rows that were shown, as hidden ones were never in the count.
void ListPageTools::OnRowsRemoving(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (!list->isRowHidden(row))
            --shownCount;
    }
}

// Looks for the text as typed, spaces included, within each cell separately, so a text that spans
// two columns does not match.
bool ListPageTools::RowMatches(int row) const
{
    if (filterText.isEmpty())
        return true;
    const int columns = list->GetHeaderCtrl()->count();
    for (int column = 0; column < columns; ++column) {
        if (list->GetItemText(row, column).contains(filterText, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A row that the filter hides is no longer selected: nothing the user cannot
// see is configured.
void ListPageTools::SetRowShown(int row, bool shown)
{
    // Rows already in the right state are left alone, which spares the header needless work on
    // each keystroke.
    if (list->isRowHidden(row) == !shown)
        return;
    if (!shown && list->GetItemState(row, CPlainListCtrl::kItemSelected))
        list->SetItemState(row, 0, CPlainListCtrl::kItemSelected);
    list->setRowHidden(row, !shown);
}

// The text is set even while the label is hidden, so the number is right as soon as a filter makes
// it visible.
void ListPageTools::ShowCount()
{
    shownText->setText(QCoreApplication::translate("ListPageTools", "显示:%1").arg(shownCount));
    shownText->setVisible(!filterText.isEmpty());
}
