// The tools of a list page beside its own controls: a filter box that hides
// the rows in which no cell contains its text (ignoring case) as the user
// types, the count of the rows shown while a filter is active, and the export
// of the rows shown, in their order and with every column, to a CSV file
// ("导出..." or Ctrl+S). Filtering only hides rows: the list keeps every row,
// so the page's fills, look-ups by a row's texts and header-click sorts work
// on it as without a filter, and rows that arrive or change are filtered at
// once. The page creates the tools once its list has its columns and places
// them on every layout. Window thread only.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class CPlainListCtrl;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class ListPageTools : public QObject
{
    Q_OBJECT
public:
    enum ControlId { IDC_FILTER = 1301, IDC_EXPORT = 1302, IDC_SHOWN_COUNT = 1303 };

    // A column that the export writes and the list does not show: its
    // heading, the list column after which it stands, and its text from the
    // texts of the row's cells.
    struct ExtraColumn {
        int afterColumn = -1;
        QString heading;
        std::function<QString(const QStringList &cells)> text;
    };

    // Asks where to write an export, as the save dialog does: the path, or
    // empty when the user cancels. `suggested` is the path offered.
    using SaveDialog = std::function<QString(QWidget *owner, const QString &suggested)>;

    // Adds the tools to `page`, which owns them, for `list`, a child of it.
    ListPageTools(QWidget *page, CPlainListCtrl *list);
    ListPageTools(QWidget *page, CPlainListCtrl *list, ExtraColumn extra);
    ~ListPageTools() override;

    // Places the tools on a page of that size whose list ends at `listBottom`.
    void Place(QSize pageSize, int listBottom);

    // The heading row, then the rows shown, top to bottom, as the export writes
    // them; nothing for a list without columns.
    QList<QStringList> ShownTable() const;
    int ShownCount() const { return shownCount; }
    // Writes ShownTable() to `path` as CSV (CsvTable.h), replacing the file
    // only once it is complete; false when it cannot be written.
    bool ExportTo(const QString &path) const;

    // The tools of `page`, or null.
    static ListPageTools *Of(const QWidget *page);
    // Replaces the save dialog (an empty function restores it), so that tests
    // choose the file without any window.
    static void SetSaveDialog(SaveDialog dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnExport();
    void OnFilterEdited();
    void FilterAllRows();
    enum class RowChange { kArrived, kTextsChanged };
    void FilterRows(int first, int last, RowChange change);
    void OnRowsRemoving(int first, int last);
    bool RowMatches(int row) const;
    void SetRowShown(int row, bool shown);
    void ShowCount();

    QWidget *page;
    CPlainListCtrl *list;
    ExtraColumn extra;
    QLineEdit *filterBox;
    QPushButton *exportButton;
    QLabel *shownText;
    QString filterText;
    int shownCount = 0;
};
