/*
 * Drives the filter box, the count of shown rows and the CSV export of a list page through real
 * key presses and clicks. The fixture builds a page with the controls a list page has, lays it
 * out, and replaces the save dialog and message box with hooks that record and answer. Tests fill
 * the list, type a filter and compare the rows still shown, in list order, with the expected names
 * or with the exported file read back.
 */
#include "ListPageTools.h"

#include "CReportCtrl.h"
#include "CTitleStatic.h"
#include "CaseName.h"
#include "CsvReader.h"
#include "DialogItems.h"
#include "ListPageLayout.h"
#include "SkinKit.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// Follows the order of kHeadings and of the cells in kRows, so one index serves all three.
enum Column { kName, kIp, kPort, kMac };

const QStringList kHeadings = {u"设备名称"_s, u"IP地址"_s, u"HTTP端口"_s, u"MAC地址"_s};

const QList<QStringList> kRows = {
    {u"Gate-A"_s, u"10.0.0.9"_s, u"80"_s, u"00:1A:2B:00:00:01"_s},
    {u"yard"_s, u"10.0.0.10"_s, u"8080"_s, u"00:1a:2b:00:00:02"_s},
    {u"前门摄像头"_s, u"192.168.1.5"_s, u"554"_s, u"AA:BB:CC:00:00:03"_s},
    {u"dock, \"east\""_s, u"10.1.0.1"_s, u"80"_s, u"AA:BB:CC:00:00:04"_s},
};

// A list page as every page builds one: the controls the layout rule
// places, the list with its columns, and the tools.
class ListPageToolsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &caption, unsigned flags) {
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                return platform::skin::kResultOk;
            });
        // Records the suggested name and answers with savePath; an empty path stands for a
        // cancelled dialog.
        ListPageTools::SetSaveDialog([this](QWidget *, const QString &suggested) {
            suggestions.append(suggested);
            return savePath;
        });
        title = new CTitleStatic(&page);
        list = new CReportCtrl(&page);
        for (int column = 0; column < kHeadings.size(); ++column)
            list->InsertColumn(column, kHeadings[column], 100);
        configure = new QPushButton(u"设备配置"_s, &page);
        search = new QPushButton(u"搜索"_s, &page);
        count = new QLabel(u"设备总数:4"_s, &page);
        tools = new ListPageTools(&page, list);
        // Laid out before it is shown, so that the controls have their places when the first click
        // arrives.
        Resize({800, 600});
        page.show();
        page.activateWindow();
        // Keyboard shortcuts such as Ctrl+S work only in an active window, so the tests must not
        // begin before the page is one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    // Both hooks refer to this fixture, so they are removed before it is destroyed.
    void TearDown() override
    {
        ListPageTools::SetSaveDialog({});
        platform::skin::SetMessageBoxHook({});
    }

    void Resize(QSize size)
    {
        page.resize(size);
        // The layout rule runs first because the tools are placed relative to the list's bottom
        // edge, which it returns.
        const int listBottom = LayoutListPage(size, {title, list, configure, search, count});
        tools->Place(size, listBottom);
    }

    QLineEdit *Filter() const
    {
        // The cast is unchecked, so the control with this id must be a line edit; the two
        // accessors below depend on their ids in the same way.
        return static_cast<QLineEdit *>(GetDlgItem(&page, ListPageTools::IDC_FILTER));
    }
    QLabel *Shown() const
    {
        return static_cast<QLabel *>(GetDlgItem(&page, ListPageTools::IDC_SHOWN_COUNT));
    }
    QPushButton *ExportButton() const
    {
        return static_cast<QPushButton *>(GetDlgItem(&page, ListPageTools::IDC_EXPORT));
    }

    void AddRow(const QStringList &cells)
    {
        // The row enters the list with its name alone and gets the other cells one at a time, so
        // the filter sees it incomplete at first.
        const int row = list->InsertItem(list->GetItemCount(), cells[0]);
        for (int column = 1; column < cells.size(); ++column)
            list->SetItemText(row, column, cells[column]);
    }
    void AddRows(const QList<QStringList> &rows)
    {
        for (const QStringList &cells : rows)
            AddRow(cells);
    }
    // Key by key; a character beyond Latin-1 arrives as an input method gives it.
    void Type(const QString &text)
    {
        Filter()->clear();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(Filter(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, Filter(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    // The names of the rows the list shows, top to bottom.
    QStringList ShownNames() const
    {
        QStringList names;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            // Filtered rows stay in the list and are merely hidden, so GetItemCount still includes
            // them.
            if (!list->isRowHidden(row))
                names.append(list->GetItemText(row, kName));
        }
        return names;
    }
    void ClickHeader(int column)
    {
        QHeaderView *header = list->GetHeaderCtrl();
        // Ten pixels into the section stays clear of its edge, where the header would begin a
        // resize.
        const QPoint centre(header->sectionViewportPosition(column) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }
    void SelectRow(int row)
    {
        // The index counts hidden rows too, so it is not a position among the rows shown.
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    std::optional<QList<QStringList>> ReadExport(const QString &path) const
    {
        QFile file(path);
        // A file that cannot be opened gives no value, which keeps it apart from an export that is
        // empty.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return ReadCsv(file.readAll());
    }

    QWidget page;
    // This and the other controls are children of the page, which owns them.
    CTitleStatic *title = nullptr;
    CReportCtrl *list = nullptr;
    QPushButton *configure = nullptr;
    QPushButton *search = nullptr;
    QLabel *count = nullptr;
    ListPageTools *tools = nullptr;
    QStringList messages;
    QStringList suggestions;
    QString savePath;
    // Deleted with its files when the fixture goes, so exports do not outlive their test.
    QTemporaryDir folder;
};

struct FilterCase {
    const char *name;
    QString typed;
    QStringList shown;
};

// Adds only the parameter interface, because TestWithParam would bring in testing::Test a second
// time beside the fixture's own base.
class ListPageToolsFilter : public ListPageToolsTest, public testing::WithParamInterface<FilterCase>
{
};

TEST_P(ListPageToolsFilter, HidesTheRowsWithNoCellThatContainsTheTextIgnoringCase)
{
    AddRows(kRows);
    const FilterCase &c = GetParam();
    Type(c.typed);
    EXPECT_EQ(ShownNames(), c.shown);
    EXPECT_EQ(tools->ShownCount(), c.shown.size());
    // The count label is on screen only while the filter has text, and is hidden again once the
    // box is cleared below.
    EXPECT_TRUE(Shown()->isVisible());
    EXPECT_EQ(Shown()->text(), u"显示:%1"_s.arg(c.shown.size()));
    // The rows themselves stay, with their texts.
    ASSERT_EQ(list->GetItemCount(), kRows.size());
    for (int row = 0; row < kRows.size(); ++row)
        EXPECT_EQ(list->GetItemText(row, kMac), kRows[row][kMac]);

    Filter()->clear();
    EXPECT_EQ(ShownNames().size(), kRows.size());
    EXPECT_FALSE(Shown()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    ListPageTools, ListPageToolsFilter,
    testing::Values(FilterCase{"name ignoring case", u"gATE"_s, {u"Gate-A"_s}},
                    FilterCase{"mac in either case", u"1A:2b"_s, {u"Gate-A"_s, u"yard"_s}},
                    FilterCase{"chinese name", u"前门"_s, {u"前门摄像头"_s}},
                    FilterCase{"port", u"8080"_s, {u"yard"_s}},
                    FilterCase{"part of an address", u"10.0.0.1"_s, {u"yard"_s}},
                    FilterCase{"quote and comma", u", \"E"_s, {u"dock, \"east\""_s}},
                    FilterCase{
                        "any column", u"80"_s, {u"Gate-A"_s, u"yard"_s, u"dock, \"east\""_s}},
                    FilterCase{"nothing matches", u"zzz"_s, {}}),
    [](const testing::TestParamInfo<FilterCase> &info) { return CaseName(info.param.name); });

TEST_F(ListPageToolsTest, RowsThatArriveOrChangeWhileFilteringAreFilteredAtOnce)
{
    AddRows(kRows);
    Type(u"10.0"_s);
    EXPECT_EQ(ShownNames(), (QStringList{u"Gate-A"_s, u"yard"_s}));

    // As the pages add a row: its first cell, then the others one by one.
    AddRow({u"new"_s, u"10.0.5.5"_s, u"80"_s, u"m"_s});
    AddRow({u"other"_s, u"172.16.0.1"_s, u"80"_s, u"m"_s});
    list->AppendItems({{u"bulk-in"_s, u"10.0.9.9"_s}, {u"bulk-out"_s, u"11.1.1.1"_s}});
    EXPECT_EQ(ShownNames(), (QStringList{u"Gate-A"_s, u"yard"_s, u"new"_s, u"bulk-in"_s}));
    EXPECT_EQ(Shown()->text(), u"显示:4"_s);

    // Editing a cell works both ways: the first row loses its match and disappears, the third
    // gains one and appears.
    list->SetItemText(0, kIp, u"192.168.0.9"_s);
    list->SetItemText(2, kIp, u"10.0.2.5"_s);
    EXPECT_EQ(ShownNames(), (QStringList{u"yard"_s, u"前门摄像头"_s, u"new"_s, u"bulk-in"_s}));
    // Row 1 is deleted first so that row 0 keeps its index. Row 1 was shown and row 0 hidden, so
    // the count falls from 4 to 3 and no further.
    list->DeleteItem(1);
    list->DeleteItem(0);
    EXPECT_EQ(Shown()->text(), u"显示:3"_s);
    list->DeleteAllItems();
    EXPECT_EQ(Shown()->text(), u"显示:0"_s);
    // The filter text outlives DeleteAllItems, so rows added afterwards are still filtered by
    // "10.0".
    AddRows(kRows);
    EXPECT_EQ(ShownNames(), (QStringList{u"Gate-A"_s, u"yard"_s}));
}

// A header click sorts the rows shown and the rows hidden alike; the filter
// still hides the same devices, and the addresses sort as numbers.
TEST_F(ListPageToolsTest, SortingWorksOnTheFilteredView)
{
    AddRows(kRows);
    AddRow({u"cam-2"_s, u"10.0.0.2"_s, u"80"_s, u"m"_s});
    Type(u"10.0.0"_s);
    ClickHeader(kIp);
    EXPECT_EQ(ShownNames(), (QStringList{u"cam-2"_s, u"Gate-A"_s, u"yard"_s}));
    ClickHeader(kIp);
    EXPECT_EQ(ShownNames(), (QStringList{u"yard"_s, u"Gate-A"_s, u"cam-2"_s}));
    EXPECT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(list->GetItemText(0, kName), u"前门摄像头"_s);
    EXPECT_TRUE(list->isRowHidden(0));
    EXPECT_EQ(tools->ShownCount(), 3);
}

// What the user cannot see is not configured: a selected row that the filter
// hides is no longer selected, and one that stays shown keeps its selection.
TEST_F(ListPageToolsTest, ARowThatTheFilterHidesIsNoLongerSelected)
{
    AddRows(kRows);
    SelectRow(1);
    // Each prefix, from "y" to "yard", matches the selected row, so it is never hidden while the
    // text is typed.
    Type(u"yard"_s);
    EXPECT_TRUE(list->GetItemState(1, CPlainListCtrl::kItemSelected));
    Type(u"gate"_s);
    EXPECT_EQ(list->GetNextItem(-1, CPlainListCtrl::kNextSelected), -1);
    Filter()->clear();
    // Showing the row again does not bring its selection back.
    EXPECT_EQ(list->GetNextItem(-1, CPlainListCtrl::kNextSelected), -1);
}

TEST_F(ListPageToolsTest, FiltersTwoThousandFortyEightRowsKeyByKey)
{
    constexpr int kManyRows = 2048;
    QList<QStringList> rows;
    for (int device = 0; device < kManyRows; ++device) {
        rows.append({u"cam-%1"_s.arg(device),
                     u"10.%1.%2.%3"_s.arg(device / 65536).arg(device / 256 % 256).arg(device % 256),
                     u"80"_s,
                     u"00:11:22:33:%1:%2"_s.arg(device / 256, 2, 16, QChar(u'0'))
                         .arg(device % 256, 2, 16, QChar(u'0'))});
    }
    list->AppendItems(rows);
    // Counts the matches separately from the list. Joining the cells with a line feed keeps a
    // match from running from one cell into the next.
    const auto expected = [&](const QString &text) {
        int matching = 0;
        for (const QStringList &cells : rows) {
            if (cells.join(u'\n').contains(text, Qt::CaseInsensitive))
                ++matching;
        }
        return matching;
    };
    Filter()->clear();
    // The count is checked after each key, so the filter must be up to date as soon as the key
    // press has been handled.
    for (const QChar key : u"cam-10"_s) {
        QTest::keyClick(Filter(), key.toLatin1());
        EXPECT_EQ(tools->ShownCount(), expected(Filter()->text()))
            << Filter()->text().toStdString();
    }
    // cam-10, cam-100 to cam-109 and cam-1000 to cam-1099.
    EXPECT_EQ(tools->ShownCount(), 111);
    // A shorter text must bring rows back: "cam-1" matches 1 + 10 + 100 + 1000 = 1111 names.
    QTest::keyClick(Filter(), Qt::Key_Backspace);
    EXPECT_EQ(tools->ShownCount(), expected(u"cam-1"_s));
    Type(u"01:FF"_s);
    EXPECT_EQ(ShownNames(), (QStringList{u"cam-511"_s}));
    Filter()->clear();
    EXPECT_EQ(ShownNames().size(), kManyRows);
}

// Ctrl+S and the button write the rows shown, in their order, with every
// column; a cancelled dialog writes nothing; a file that cannot be written
// is reported.
TEST_F(ListPageToolsTest, ExportWritesTheShownRowsInTheirOrder)
{
    AddRows(kRows);
    Type(u"e"_s);
    ClickHeader(kName);
    // The first click sorts ascending, the second descending. Capitals come before small letters
    // in the comparison, so "dock" ends up ahead of "Gate-A", the reverse of their ascending
    // order.
    ClickHeader(kName);
    savePath = folder.filePath(u"shown.csv"_s);
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(suggestions.size(), 1);
    EXPECT_TRUE(suggestions[0].endsWith(u"设备列表.csv"_s));
    // The headings come first, and the two rows without an "e" in any cell are left out.
    EXPECT_EQ(ReadExport(savePath), (QList<QStringList>{kHeadings, kRows[3], kRows[0]}));

    Type(u"前门"_s);
    savePath = folder.filePath(u"one.csv"_s);
    QTest::mouseClick(ExportButton(), Qt::LeftButton);
    EXPECT_EQ(ReadExport(savePath), (QList<QStringList>{kHeadings, kRows[2]}));

    savePath.clear();
    // The shortcut must work from the filter box as well as from the list. The third suggestion
    // shows that the dialog was opened, and cancelling it must not raise a message.
    QTest::keyClick(Filter(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(suggestions.size(), 3);
    EXPECT_TRUE(messages.isEmpty());

    // The folder "missing" does not exist, so the file cannot be created.
    savePath = folder.filePath(u"missing/folder.csv"_s);
    QTest::mouseClick(ExportButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"提示|无法写入文件："_s));
    EXPECT_TRUE(messages[0].endsWith(u"|10"_s));
    EXPECT_FALSE(QFile::exists(savePath));
}

TEST_F(ListPageToolsTest, AnExtraColumnStandsAfterItsColumnInTheExportOnly)
{
    QWidget merged;
    auto *mergedList = new CReportCtrl(&merged);
    mergedList->InsertColumn(0, u"设备名称"_s, 100);
    mergedList->InsertColumn(1, u"设备类型"_s, 100);
    mergedList->InsertColumn(2, u"IP地址"_s, 100);
    // The extra column names the column it follows, its heading and a function that derives its
    // text from the row's cells: "00" gives one category, "12" the other.
    auto *mergedTools = new ListPageTools(
        &merged, mergedList, {1, u"设备类别"_s, [](const QStringList &cells) {
                                  return cells[1] == u"00"_s ? u"MPEG4设备"_s : u"大华设备"_s;
                              }});
    mergedList->AppendItems({{u"a"_s, u"00"_s, u"10.0.0.1"_s}, {u"b"_s, u"12"_s, u"10.0.0.2"_s}});
    EXPECT_EQ(ListPageTools::Of(&merged), mergedTools);
    EXPECT_EQ(mergedTools->ShownTable(),
              (QList<QStringList>{{u"设备名称"_s, u"设备类型"_s, u"设备类别"_s, u"IP地址"_s},
                                  {u"a"_s, u"00"_s, u"MPEG4设备"_s, u"10.0.0.1"_s},
                                  {u"b"_s, u"12"_s, u"大华设备"_s, u"10.0.0.2"_s}}));
    // The list itself still has three columns, while the exported table has four.
    EXPECT_EQ(mergedList->GetHeaderCtrl()->count(), 3);
}

// At the page's usual size and at the smallest the main window allows, the
// tools overlap none of the controls the layout rule places, and the filter
// box sits inside the title strip.
TEST_F(ListPageToolsTest, TheToolsLeaveTheLaidOutControlsFree)
{
    // Text in the filter brings up the count label, so all three tools are on screen while their
    // places are compared.
    Type(u"x"_s);
    for (const QSize size : {QSize(800, 600), QSize(447, 423)}) {
        Resize(size);
        const QRect filter = Filter()->geometry();
        const QRect exportRect = ExportButton()->geometry();
        const QRect shown = Shown()->geometry();
        EXPECT_TRUE(title->geometry().contains(filter)) << size.width();
        // The title is left out because the filter box is meant to lie inside it. The casts give
        // the list one element type.
        for (QWidget *fixed : {static_cast<QWidget *>(list), static_cast<QWidget *>(configure),
                               static_cast<QWidget *>(search), static_cast<QWidget *>(count)}) {
            EXPECT_FALSE(fixed->geometry().intersects(filter)) << size.width();
            EXPECT_FALSE(fixed->geometry().intersects(exportRect)) << size.width();
            EXPECT_FALSE(fixed->geometry().intersects(shown)) << size.width();
        }
    }
    Resize({800, 600});
    // Exact positions at the usual size, checked after the page has been small, so they also show
    // that growing back restores the layout.
    EXPECT_EQ(ExportButton()->geometry(), QRect(112, 520, 72, 22));
    EXPECT_EQ(Shown()->geometry(), QRect(562, 527, 90, 22));
}

// Enter ends no dialog from the filter box.
TEST_F(ListPageToolsTest, EnterInTheFilterBoxStaysThere)
{
    bool reached = false;
    QObject::connect(Filter(), &QLineEdit::returnPressed, [&] { reached = true; });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key must be reported as handled while returnPressed stays silent, so it is stopped
    // before the line edit's own handling of Enter.
    EXPECT_TRUE(QCoreApplication::sendEvent(Filter(), &enter));
    EXPECT_FALSE(reached);
}

} // namespace
