/*
 * Drives a CPlainListCtrl with simulated clicks and direct calls and checks the indexes and states
 * it reports. The fixture builds a fresh three-row list for each test, so a test may change it
 * freely; one test makes its own list in order to start without columns. Indexes count from 0, and
 * -1 means no row, a refused insert or, as a starting point, the place before the first row.
 */
#include "CPlainListCtrl.h"
#include "ListCtrlTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

using Flag = CPlainListCtrl;

class PlainListCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Three columns but two texts per row leave column 2 empty, and the keys B, A, C are out
        // of order so that a sort would show.
        AddColumns(list, 3);
        AddRows(list, {{u"B"_s, u"b1"_s}, {u"A"_s, u"a1"_s}, {u"C"_s, u"c1"_s}});
        ShowList(list);
    }

    CPlainListCtrl list;
};

TEST_F(PlainListCtrlTest, SelectionQueriesFollowTheUser)
{
    EXPECT_EQ(list.GetSelectionMark(), -1);
    EXPECT_EQ(list.GetNextItem(-1, Flag::kNextSelected), -1);
    // The search begins after the given row: from -1 it finds row 0, and from 2, the last row, it
    // finds nothing.
    EXPECT_EQ(list.GetNextItem(-1, Flag::kNextAll), 0);
    EXPECT_EQ(list.GetNextItem(2, Flag::kNextAll), -1);

    ClickRow(list, 2);
    EXPECT_EQ(list.GetSelectionMark(), 2);
    EXPECT_EQ(list.GetNextItem(-1, Flag::kNextSelected), 2);
    EXPECT_EQ(list.GetNextItem(2, Flag::kNextSelected), -1);
    EXPECT_EQ(list.GetNextItem(-1, Flag::kNextSelected | Flag::kNextFocused), 2);
    EXPECT_EQ(list.GetItemState(2, Flag::kItemSelected | Flag::kItemFocused),
              Flag::kItemSelected | Flag::kItemFocused);
    EXPECT_EQ(list.GetItemState(2, Flag::kItemFocused), Flag::kItemFocused);
    EXPECT_EQ(list.GetItemState(0, Flag::kItemSelected), 0u);

    ClickRow(list, 0);
    EXPECT_EQ(list.GetItemState(2, Flag::kItemSelected), 0u) << "single selection";
    EXPECT_EQ(list.GetSelectionMark(), 0);
}

TEST_F(PlainListCtrlTest, SetItemStateSelectsAndClears)
{
    EXPECT_TRUE(list.SetItemState(1, Flag::kItemSelected, Flag::kItemSelected));
    EXPECT_EQ(list.GetNextItem(-1, Flag::kNextSelected), 1);
    EXPECT_EQ(list.GetSelectionMark(), 1);

    EXPECT_TRUE(list.SetItemState(2, Flag::kItemSelected | Flag::kItemFocused,
                                  Flag::kItemSelected | Flag::kItemFocused));
    EXPECT_EQ(list.GetItemState(1, Flag::kItemSelected), 0u);
    EXPECT_EQ(list.GetNextItem(-1, Flag::kNextFocused), 2);

    // Row -1 addresses the whole list: with state 0 under the selected mask, whichever row holds
    // the selection loses it.
    EXPECT_TRUE(list.SetItemState(-1, 0, Flag::kItemSelected));
    EXPECT_EQ(list.GetNextItem(-1, Flag::kNextSelected), -1);
    EXPECT_FALSE(list.SetItemState(3, Flag::kItemSelected, Flag::kItemSelected));
}

TEST_F(PlainListCtrlTest, HeaderClickLeavesRowsInPlace)
{
    ClickHeader(list, 0);
    ClickHeader(list, 0);
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<QString>{u"B"_s, u"A"_s, u"C"_s}));
    EXPECT_EQ(list.GetNextItem(-1, Flag::kNextSelected), -1);
}

TEST_F(PlainListCtrlTest, RowsAndCellsOutOfRange)
{
    EXPECT_EQ(list.InsertItem(-1, u"X"_s), -1);
    EXPECT_EQ(list.InsertItem(99, u"D"_s), 3) << "a position past the end appends";
    // Row D made four rows, so 4 is the first bad row index, while column 3 is already one past
    // the three columns.
    EXPECT_FALSE(list.SetItemText(4, 0, u"X"_s));
    EXPECT_FALSE(list.SetItemText(0, 3, u"X"_s));
    EXPECT_EQ(list.GetItemText(0, 3), QString());
    EXPECT_EQ(list.GetItemText(-1, 0), QString());
    EXPECT_EQ(list.InsertColumn(-1, u"X"_s, 10), -1);
    EXPECT_EQ(list.GetHeaderCtrl()->count(), 3);
    EXPECT_EQ(list.DeleteAllItems(), 4);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectionMark(), -1);
}

TEST_F(PlainListCtrlTest, RowsAddedBeforeColumnsKeepTheirText)
{
    CPlainListCtrl bare;
    // With no column there is no cell to show the text in, yet it must be kept until column 0
    // arrives.
    bare.InsertItem(0, u"first"_s);
    bare.InsertColumn(0, u"Name"_s, 100);
    bare.InsertColumn(1, u"IP"_s, 100);
    EXPECT_EQ(bare.GetItemText(0, 0), u"first"_s);
    EXPECT_EQ(bare.GetItemText(0, 1), QString());
}

TEST_F(PlainListCtrlTest, DoubleClickIsReportedOnRowsAndBelowThem)
{
    QSignalSpy doubleClicks(&list, &CPlainListCtrl::listDoubleClicked);
    const QRect cell = list.visualRect(list.model()->index(1, 0));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    // This point has to lie below the three rows but inside the viewport, which depends on the
    // size ShowList gives the list.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 350));
    EXPECT_EQ(doubleClicks.count(), 2);
}

} // namespace
