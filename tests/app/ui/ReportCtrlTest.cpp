/*
 * Checks how a CReportCtrl sorts its rows and what travels with them. A sort starts from a header
 * click or from SortColumn, reorders the rows and is announced by the sorted() signal and, to a
 * parent that is a CWindow, by a message. The control remembers column and direction, which
 * decides whether the next click on that heading reverses the order; adding rows or setting a text
 * drops that memory. Each row also has a record of colours, one per column, that must follow it
 * through sorts and inserted columns.
 */
#include "CReportCtrl.h"
#include "CWindow.h"
#include "ListCtrlTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace
{

using Texts = std::vector<QString>;

class ReportCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AddColumns(list, 4);
        ShowList(list);
    }

    // The direction of every sorted() signal so far, with its column.
    std::vector<std::pair<int, bool>> Notifications() const
    {
        std::vector<std::pair<int, bool>> seen;
        for (const QList<QVariant> &arguments : sortedSpy)
            seen.emplace_back(arguments.at(0).toInt(), arguments.at(1).toBool());
        return seen;
    }

    CReportCtrl list;
    // Declared after list because members are built in order: the spy needs a finished control to
    // connect to, and it is gone before the control is destroyed.
    QSignalSpy sortedSpy{&list, &CReportCtrl::sorted};
};

TEST_F(ReportCtrlTest, HeaderClicksToggleOnlyOnTheSameColumn)
{
    AddRows(list, {{u"cam-b"_s, u"10.0.0.2"_s, u"1024"_s, u"y"_s},
                   {u"cam-a"_s, u"10.0.0.1"_s, u"80"_s, u"x"_s},
                   {u"cam-c"_s, u"10.0.0.3"_s, u"554"_s, u"z"_s}});
    struct Step {
        int column;
        bool ascending;
        Texts order;
    };
    // Ascending gives 80, 554, 1024, a numeric order; compared as text, 1024 would come first. A
    // second click on column 2 reverses it, while the click on column 3 starts ascending again
    // although the last sort was descending.
    const Step steps[] = {
        {2, true, {u"80"_s, u"554"_s, u"1024"_s}},
        {2, false, {u"1024"_s, u"554"_s, u"80"_s}},
        {3, true, {u"80"_s, u"1024"_s, u"554"_s}}, // x y z
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.column);
        ClickHeader(list, step.column);
        EXPECT_EQ(list.GetSortColumn(), step.column);
        EXPECT_EQ(list.IsSortAscending(), step.ascending);
        EXPECT_EQ(Notifications().back(), std::make_pair(step.column, step.ascending));
        EXPECT_EQ(ColumnTexts(list, 2), step.order);
    }
    EXPECT_EQ(sortedSpy.count(), 3);
}

TEST_F(ReportCtrlTest, AddingARowOrSettingATextForgetsTheOrder)
{
    struct Case {
        const char *what;
        std::function<void(CReportCtrl &)> between;
        bool nextClickAscending;
    };
    // After an ascending sort on column 1, a second click gives ascending again if the order was
    // forgotten in between, and descending if it was kept. Emptying the list keeps it.
    const Case cases[] = {
        {"InsertItem", [](CReportCtrl &l) { l.InsertItem(0, u"new"_s); }, true},
        {"SetItemText", [](CReportCtrl &l) { l.SetItemText(0, 3, u"t"_s); }, true},
        {"AppendItems",
         [](CReportCtrl &l) {
             l.AppendItems({{u"c"_s, u"3"_s}});
         },
         true},
        {"DeleteAllItems", [](CReportCtrl &l) { l.DeleteAllItems(); }, false},
        {"nothing", [](CReportCtrl &) {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // DeleteAllItems leaves the order of the previous case in place; it is AddRows that clears
        // it, so the first click below sorts ascending in each case.
        list.DeleteAllItems();
        AddRows(list, {{u"b"_s, u"2"_s}, {u"a"_s, u"1"_s}});
        ClickHeader(list, 1);
        ASSERT_TRUE(list.IsSortAscending());
        c.between(list);
        ClickHeader(list, 1);
        EXPECT_EQ(list.GetSortColumn(), 1);
        EXPECT_EQ(list.IsSortAscending(), c.nextClickAscending);
    }
}

TEST_F(ReportCtrlTest, ZeroOrOneRowStillNotifies)
{
    ClickHeader(list, 1);
    // With no rows there is nothing to move, but the column is still recorded and announced.
    EXPECT_EQ(list.GetSortColumn(), 1);
    list.InsertItem(0, u"only"_s);
    ClickHeader(list, 0);
    EXPECT_EQ(Notifications(), (std::vector<std::pair<int, bool>>{{1, true}, {0, true}}));
    EXPECT_EQ(list.GetItemText(0, 0), u"only"_s);
}

// A fill of many rows in one change: every row has its texts and its colours.
TEST_F(ReportCtrlTest, AppendedRowsHaveTheirTextsAndARecord)
{
    AddRows(list, {{u"first"_s}});
    // The result is the index of the first new row. Rows given fewer texts than there are columns,
    // even none, are still added, with empty cells and four colours.
    EXPECT_EQ(list.AppendItems({{u"a"_s, u"10.0.0.1"_s}, {u"b"_s}, {}}), 1);
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(ColumnTexts(list, 0), (Texts{u"first"_s, u"a"_s, u"b"_s, QString()}));
    EXPECT_EQ(list.GetItemText(1, 1), u"10.0.0.1"_s);
    for (int row = 1; row < 4; ++row) {
        ASSERT_NE(list.GetRowRecord(row), nullptr);
        EXPECT_EQ(list.GetRowRecord(row)->backColors.size(), 4u);
    }
}

// A page is the list's parent window and gets every sort as a window message.
TEST(ReportCtrlParent, EverySortIsSentToTheParentWindow)
{
    struct Page : QWidget, platform::CWindow {
        std::vector<std::tuple<platform::UINT, platform::WPARAM, platform::LPARAM>> messages;
        platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                     platform::LPARAM lParam) override
        {
            messages.emplace_back(message, wParam, lParam);
            return 0;
        }
    } page;
    auto *list = new CReportCtrl(&page);
    AddColumns(*list, 3);
    AddRows(*list, {{u"b"_s, u"2"_s}, {u"a"_s, u"1"_s}});
    list->SortColumn(1, true);
    list->SortColumn(1, false);
    // Column 5 does not exist among the three, so this call must send no third message.
    list->SortColumn(5, true);
    using Message = std::tuple<platform::UINT, platform::WPARAM, platform::LPARAM>;
    // After the message number comes the column, then 1 for ascending or 0 for descending.
    EXPECT_EQ(page.messages, (std::vector<Message>{{0xA711, 1, 1}, {0xA711, 1, 0}}));
}

TEST_F(ReportCtrlTest, UnsortableRequestsChangeNothing)
{
    AddRows(list, {{u"b"_s}, {u"a"_s}});
    struct Case {
        const char *what;
        std::function<void(CReportCtrl &)> prepare;
        int column;
    };
    // The cases share one list, so the last one has to show the header again; otherwise its being
    // hidden would stop the sort and the clickable setting would go untested.
    const Case cases[] = {
        {"negative column", [](CReportCtrl &) {}, -1},
        {"column past the header", [](CReportCtrl &) {}, 4},
        {"header hidden", [](CReportCtrl &l) { l.GetHeaderCtrl()->hide(); }, 0},
        {"header not clickable",
         [](CReportCtrl &l) {
             l.GetHeaderCtrl()->show();
             l.GetHeaderCtrl()->setSectionsClickable(false);
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(list);
        list.SortColumn(c.column, true);
        EXPECT_EQ(list.GetSortColumn(), -1);
        EXPECT_EQ(ColumnTexts(list, 0), (Texts{u"b"_s, u"a"_s}));
    }
    EXPECT_EQ(sortedSpy.count(), 0);
}

TEST_F(ReportCtrlTest, RowsMoveWithTheirSelectionFocusDataAndColours)
{
    AddRows(list, {{u"c"_s, u"10.0.0.3"_s}, {u"a"_s, u"10.0.0.1"_s}, {u"b"_s, u"10.0.0.2"_s}});
    list.SetItemData(2, 0xB);
    list.SetCheck(2, true);
    // b goes from row 2 to row 1. The pointer is kept to show that the record itself moves with
    // the row and is not replaced by a copy.
    CReportRow *recordOfB = list.GetRowRecord(2);
    recordOfB->backColors[1] = Qt::yellow;
    ClickRow(list, 2);

    ClickHeader(list, 0);

    ASSERT_EQ(ColumnTexts(list, 0), (Texts{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(list.GetNextItem(-1, CPlainListCtrl::kNextSelected), 1);
    EXPECT_EQ(list.GetNextItem(-1, CPlainListCtrl::kNextFocused), 1);
    EXPECT_EQ(list.GetSelectionMark(), 1);
    EXPECT_EQ(list.GetItemText(1, 1), u"10.0.0.2"_s);
    EXPECT_EQ(list.GetItemData(1), quintptr(0xB));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_EQ(list.GetRowRecord(1), recordOfB);
    EXPECT_EQ(list.GetItemData(0), quintptr(0));
}

TEST_F(ReportCtrlTest, SpaceChangesNothing)
{
    AddRows(list, {{u"a"_s}, {u"b"_s}, {u"c"_s}});
    // In an ordinary Qt item view Ctrl+Space can deselect the current row, so the key is tried
    // with modifiers as well as alone.
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ControlModifier,
                                               Qt::ShiftModifier};
    for (Qt::KeyboardModifiers modifier : modifiers) {
        SCOPED_TRACE(int(modifier));
        ClickRow(list, 1);
        QTest::keyClick(&list, Qt::Key_Space, modifier);
        EXPECT_EQ(list.GetNextItem(-1, CPlainListCtrl::kNextSelected), 1);
        EXPECT_EQ(list.GetNextItem(1, CPlainListCtrl::kNextSelected), -1);
        EXPECT_EQ(list.GetSelectionMark(), 1);
        EXPECT_EQ(ColumnTexts(list, 0), (Texts{u"a"_s, u"b"_s, u"c"_s}));
    }
}

TEST_F(ReportCtrlTest, CtrlCCopiesTheSelectedRowAsATabSeparatedLine)
{
    AddRows(list, {{u"b"_s, u"2"_s, u""_s, u"x"_s}, {u"c"_s, u"3"_s}, {u"a"_s, u"1"_s}});
    // Descending order is c, b, a, so row 1 is now b where it was c before: the copy has to follow
    // the displayed order.
    list.SortColumn(0, false);
    ClickRow(list, 1);
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"b\t2\t\tx\n"_s);

    list.SetItemState(-1, 0, CPlainListCtrl::kItemSelected);
    // With nothing selected the copy still replaces the clipboard, leaving it empty instead of
    // holding the old line.
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(ReportCtrlTest, TheHeaderShowsTheSortArrowUntilTheOrderIsForgotten)
{
    AddRows(list, {{u"b"_s}, {u"a"_s}});
    QHeaderView *header = list.GetHeaderCtrl();
    EXPECT_FALSE(header->isSortIndicatorShown());
    const auto clickHeading = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    clickHeading(2);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeading(2);
    EXPECT_EQ(header->sortIndicatorSection(), 2);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    list.SortColumn(0, true);
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    list.InsertItem(0, u"c"_s);
    EXPECT_FALSE(header->isSortIndicatorShown());
}

TEST_F(ReportCtrlTest, ReturnAndEnterAskToConfigure)
{
    AddRows(list, {{u"a"_s}, {u"b"_s}});
    ClickRow(list, 1);
    QSignalSpy enter(&list, &CPlainListCtrl::listEnterPressed);
    QTest::keyClick(&list, Qt::Key_Return);
    // A keypad Enter carries KeypadModifier, so a check for no modifiers at all would miss it;
    // Control, below, does suppress the signal.
    QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(enter.size(), 2);
    QTest::keyClick(&list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(enter.size(), 2);
    EXPECT_EQ(list.GetSelectionMark(), 1);
}

TEST_F(ReportCtrlTest, EqualRowsEndWhereThePartitioningLeavesThem)
{
    struct Case {
        Texts keys;
        Texts expectedOrigins; // column 1 after sorting column 0 ascending
    };
    // The sort is not stable, and the order of ties is fixed here. It matches a partition around
    // the middle row that swaps equal keys too: rows 0 1 2 3 4 become 4 3 2 1 0, then the outer
    // pairs 4 3 and 1 0 are swapped, giving 3 4 2 0 1. A stable sort would leave them as they
    // were.
    const Case cases[] = {
        {{u"same"_s, u"same"_s, u"same"_s, u"same"_s, u"same"_s},
         {u"r3"_s, u"r4"_s, u"r2"_s, u"r0"_s, u"r1"_s}},
        {{u"b"_s, u"a"_s, u"b"_s, u"a"_s}, {u"r3"_s, u"r1"_s, u"r0"_s, u"r2"_s}},
    };
    for (const Case &c : cases) {
        list.DeleteAllItems();
        for (size_t row = 0; row < c.keys.size(); ++row)
            AddRows(list, {{c.keys[row], u"r"_s + QString::number(row)}});
        list.SortColumn(0, true);
        EXPECT_EQ(ColumnTexts(list, 1), c.expectedOrigins);
    }
}

TEST_F(ReportCtrlTest, DatesSortChronologically)
{
    // A bare time sorts as if on 1899-12-30, so 12:00 follows that day's midnight. Slashed dates
    // with the year last are month first: 2/1/2024 is 1 February, as 2 January would come before
    // 2024-01-31. 12:30:45 PM is just after noon, 45 seconds after the 12:30 above it.
    const Texts chronological = {
        u"1850-06-01"_s,
        u"June 2 1850"_s,
        u"1899-12-29 06:00"_s,
        u"1899-12-29 6:00 PM"_s,
        u"1899-12-30"_s,
        u"12:00"_s,
        u"2023/12/31"_s,
        u"2024-01-31"_s,
        u"31 January 2024 9:05:10"_s,
        u"Jan 31 2024 12:30"_s,
        u"1/31/2024 12:30:45 PM"_s,
        u"2/1/2024"_s,
    };
    // Holds each index from 0 to 11 once, so the dates go in out of order and none is repeated,
    // which makes the descending result the exact reverse.
    const int shuffle[] = {7, 2, 11, 0, 9, 4, 1, 10, 5, 3, 8, 6};
    for (int index : shuffle)
        AddRows(list, {{chronological[size_t(index)]}});

    list.SortColumn(0, true);
    EXPECT_EQ(ColumnTexts(list, 0), chronological);
    list.SortColumn(0, false);
    EXPECT_EQ(ColumnTexts(list, 0), Texts(chronological.rbegin(), chronological.rend()));
}

TEST_F(ReportCtrlTest, InsertColumnExtendsEveryRecord)
{
    AddRows(list, {{u"a"_s}, {u"b"_s}});
    // The colours are set in old column 1, where the new column goes in; they must turn up at
    // index 2 while index 1 gets the palette's defaults.
    list.GetRowRecord(0)->backColors[1] = Qt::red;
    list.GetRowRecord(0)->textColors[1] = Qt::blue;
    ClickHeader(list, 0);

    ASSERT_EQ(list.InsertColumn(1, u"new"_s, 50), 1);

    EXPECT_EQ(list.GetSortColumn(), 0) << "inserting a column keeps the order";
    for (int row = 0; row < 2; ++row) {
        const CReportRow *record = list.GetRowRecord(row);
        ASSERT_EQ(record->textColors.size(), 5u);
        ASSERT_EQ(record->backColors.size(), 5u);
        EXPECT_EQ(record->textColors[1], list.palette().color(QPalette::Text));
        EXPECT_EQ(record->backColors[1], list.palette().color(QPalette::Base));
    }
    EXPECT_EQ(list.GetRowRecord(0)->backColors[2], QColor(Qt::red));
    EXPECT_EQ(list.GetRowRecord(0)->textColors[2], QColor(Qt::blue));
    list.InsertItem(2, u"c"_s);
    EXPECT_EQ(list.GetRowRecord(2)->backColors.size(), 5u);
}

TEST_F(ReportCtrlTest, CellsArePaintedInTheirRecordColours)
{
    AddRows(list, {{u"a"_s}, {u"b"_s}});
    // Column 2 has no text in these rows, so the pixel sampled near the cell's corner is
    // background. A neighbour in the same row and one in the same column are checked too, since
    // the colour belongs to one cell.
    list.GetRowRecord(1)->backColors[2] = QColor(200, 10, 10);
    list.viewport()->update();

    const QImage image = list.viewport()->grab().toImage();
    const auto cellPixel = [&](int row, int column) {
        const QRect cell = list.visualRect(list.model()->index(row, column));
        return image.pixelColor(cell.topLeft() + QPoint(4, 4) * image.devicePixelRatio());
    };
    EXPECT_EQ(cellPixel(1, 2), QColor(200, 10, 10));
    EXPECT_EQ(cellPixel(1, 1), list.palette().color(QPalette::Base));
    EXPECT_EQ(cellPixel(0, 2), list.palette().color(QPalette::Base));
}

TEST_F(ReportCtrlTest, FailedInsertAttachesNoRecordAndForgetsTheOrder)
{
    AddRows(list, {{u"b"_s}, {u"a"_s}});
    // Two clicks make the order descending, so that the fall back to ascending can be seen once
    // the refused insert has dropped the order.
    ClickHeader(list, 0);
    ClickHeader(list, 0);
    ASSERT_FALSE(list.IsSortAscending());

    EXPECT_EQ(list.InsertItem(-1, u"x"_s), -1);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetSortColumn(), -1);
    EXPECT_TRUE(list.IsSortAscending());
    EXPECT_EQ(list.GetRowRecord(2), nullptr);
}

} // namespace
