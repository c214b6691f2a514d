/*
 * Checks the navigation bar without the main window: how it stacks its items, what it reports and
 * how it gives side pages back. A bar shows one item expanded and the rest as title rows of 27.
 * Pressing a collapsed item's title makes the bar lay out the items, swap the side pages and
 * inform its sink. The fixture is that sink and logs the calls, so tests clear the log after
 * preparatory selections. Further tests cover page placement on a bare item, a bar of six items
 * and the keys a title strip passes on.
 */
#include "COutlookBar.h"
#include "COutlookBarEvent.h"
#include "COutloolItem.h"
#include "CTitleStatic.h"
#include "DialogItems.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kItems = 5;
constexpr int kBarHeight = 600;
constexpr int kExpanded = kBarHeight - 27 * (kItems - 1); // 492
// Items are as wide as their title button, which is created across the item's first rectangle.
constexpr int kItemWidth = 188;

// A bar built as the main window builds its own: five items of 189 x 528, each with a hidden,
// disabled side page, in a bar of client height 600. The fixture is the bar's owner.
class NavBarTest : public testing::Test, public COutlookBarEvent
{
protected:
    void SetUp() override
    {
        // The bar starts with an empty rectangle and gets its real size from MoveWindow once the
        // items are in it, so that the resize has items to lay out.
        bar.Create(QString(), QRect(), &host, 32000);
        for (int index = 0; index < kItems; ++index) {
            auto *item = new COutloolItem;
            // A QRect made from two corners includes both, so this one is 188 wide and 27 high.
            item->Create(QString::number(index), QRect(QPoint(1, 0), QPoint(188, 26)), &bar,
                         32001 + index);
            // Set before AttachPage, which places the page a single time. The height is later
            // replaced: 528 becomes 492 when the bar is sized.
            item->width = 189;
            item->height = 528;
            pages[index] = new QWidget;
            pages[index]->hide();
            pages[index]->setEnabled(false);
            item->AttachPage(pages[index], index);
            bar.AddItem(item);
        }
        bar.sink = this;
        MoveWindow(&bar, QRect(0, 0, 189, kBarHeight));
        host.resize(189, kBarHeight);
        // isVisible() is true only if the ancestors are shown too, so the checks on the side pages
        // need a shown host.
        host.show();
    }

    void OnItemSelected(COutloolItem *item, int index) override
    {
        EXPECT_EQ(item, Item(index));
        events.append(u"selected %1"_s.arg(index));
    }
    void OnPageNotify(QWidget *page) override { notifiedPages.append(page); }

    COutloolItem *Item(int index) const { return bar.Items().at(index); }
    void Click(int index) { QTest::mouseClick(Item(index)->TitleButton(), Qt::LeftButton); }

    // Each item's place, top to bottom, when `expanded` is the expanded one.
    static std::vector<QRect> Stacked(int expanded)
    {
        std::vector<QRect> places;
        int y = 0;
        for (int index = 0; index < kItems; ++index) {
            // With item 3 expanded the tops are 0, 27, 54, 81 and 573. An index of -1 matches no
            // item and leaves five rows of 27.
            const int height = index == expanded ? kExpanded : 27;
            places.emplace_back(0, y, kItemWidth, height);
            y += height;
        }
        return places;
    }
    std::vector<QRect> Places() const
    {
        std::vector<QRect> places;
        for (COutloolItem *item : bar.Items())
            places.push_back(item->geometry());
        return places;
    }

    // Declared before the bar, so the bar is destroyed first. The other way round the host would
    // delete its child, a member that is not on the heap.
    QWidget host;
    COutlookBar bar;
    QWidget *pages[kItems] = {};
    QStringList events;
    QList<QWidget *> notifiedPages;
};

TEST_F(NavBarTest, ResizeGivesEveryItemTheHeightTheCollapsedOnesLeave)
{
    for (COutloolItem *item : bar.Items())
        EXPECT_EQ(item->height, kExpanded);
    bar.SelectIndex(0);
    EXPECT_EQ(Places(), Stacked(0));
    bar.SelectIndex(3);
    EXPECT_EQ(Places(), Stacked(3));
    EXPECT_EQ(bar.selectedIndex, 3);
}

TEST_F(NavBarTest, SelectIndexNotifiesEvenWithoutChange)
{
    bar.SelectIndex(0);
    bar.SelectIndex(0);
    EXPECT_EQ(events, QStringList({u"selected 0"_s, u"selected 0"_s}));
}

TEST_F(NavBarTest, ClickOnExpandedItemLaysOutAgainWithoutNotifying)
{
    bar.SelectIndex(0);
    events.clear();
    // Puts a collapsed item out of place, so that the click on item 0 has something visible to put
    // right.
    Item(3)->move(40, 40);
    Click(0);
    EXPECT_EQ(Places(), Stacked(0));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(NavBarTest, ClickOnCollapsedItemExpandsItAndSwapsTheSidePages)
{
    // SetUp selects nothing, so item 0 is expanded first to have a side page that can be swapped
    // out.
    bar.SelectIndex(0);
    events.clear();
    QObject::connect(Item(2)->TitleButton(), &QPushButton::pressed,
                     [this] { events.append(u"pressed"_s); });
    Click(2);
    // The bar hears of the press before the button does.
    EXPECT_EQ(events, QStringList({u"selected 2"_s, u"pressed"_s}));
    EXPECT_EQ(bar.selectedIndex, 2);
    EXPECT_EQ(Places(), Stacked(2));
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_TRUE(pages[2]->isEnabled());
    EXPECT_FALSE(pages[0]->isVisible());
    // Collapsing hides a page but never disables it again.
    EXPECT_TRUE(pages[0]->isEnabled());
}

TEST_F(NavBarTest, SpaceReturnAndEnterOnATitleButtonSelectAsAClickDoes)
{
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Back to item 0 in each round, so that item 3 is collapsed when the key arrives. The
        // event this causes is then cleared.
        bar.SelectIndex(0);
        events.clear();
        QTest::keyClick(Item(3)->TitleButton(), key);
        EXPECT_EQ(events, QStringList{u"selected 3"_s}) << key;
        EXPECT_EQ(bar.selectedIndex, 3);
        EXPECT_EQ(Places(), Stacked(3));
        EXPECT_TRUE(pages[3]->isVisible());
        // On the expanded item the key lays out again without notifying, as a click does.
        events.clear();
        QTest::keyClick(Item(3)->TitleButton(), key);
        EXPECT_TRUE(events.isEmpty()) << key;
    }
}

TEST_F(NavBarTest, SelectionWithoutSuchItemCollapsesEveryItem)
{
    bar.SelectIndex(1);
    events.clear();
    bar.SelectIndex(kItems);
    EXPECT_EQ(Places(), Stacked(-1));
    COutloolItem stranger;
    stranger.Create(u"x"_s, QRect(0, 0, 188, 27), &host, 1);
    // Expands item 1 again, so that the collapse caused by the foreign item can be seen.
    bar.SelectIndex(1);
    events.clear();
    bar.SelectItem(&stranger);
    EXPECT_EQ(Places(), Stacked(-1));
    EXPECT_TRUE(events.isEmpty());
    // A foreign item leaves the stored index as it was, although nothing is expanded any more.
    EXPECT_EQ(bar.selectedIndex, 1);
}

TEST_F(NavBarTest, PageNotifyMessagesReachTheOwner)
{
    const platform::HWND item = Item(1)->GetSafeHwnd();
    // The parameters play no part: with 7 and 8 or with zeros, both messages report the page
    // attached to item 1. The next message number is passed over, which leaves two entries.
    EXPECT_EQ(platform::SendWindowMessage(item, COutloolItem::kPageNotify1, 7, 8), 0);
    EXPECT_EQ(platform::SendWindowMessage(item, COutloolItem::kPageNotify2, 0, 0), 0);
    platform::SendWindowMessage(item, COutloolItem::kPageNotify2 + 1, 0, 0);
    EXPECT_EQ(notifiedPages, QList<QWidget *>({pages[1], pages[1]}));
}

TEST_F(NavBarTest, DeleteItemsDeletesInOrderAndGivesThePagesBack)
{
    QList<int> deleted;
    for (int index = 0; index < kItems; ++index)
        QObject::connect(Item(index), &QObject::destroyed,
                         [&deleted, index] { deleted.append(index); });
    bar.DeleteItems();
    EXPECT_EQ(deleted, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_TRUE(bar.Items().empty());
    // The pages have no parent now that would delete them, so the test does it.
    for (QWidget *page : pages) {
        EXPECT_EQ(page->parentWidget(), nullptr);
        delete page;
    }
}

struct PlacementCase {
    int placement;
    QRect place;
};

class PlacementTest : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(PlacementTest, SidePageIsPlacedOnceAndKeepsItsVisibility)
{
    QWidget host;
    COutloolItem item;
    item.Create(u"x"_s, QRect(QPoint(1, 0), QPoint(188, 26)), &host, 32002);
    item.width = 189;
    item.height = 528;
    auto *page = new QWidget;
    page->hide();
    // Placement 1 gives the inset rectangle; 0 and 4 fill the item below the title row, 189 wide
    // and 528 - 27 = 501 high.
    item.AttachPage(page, GetParam().placement);
    EXPECT_EQ(page->parentWidget(), &item);
    EXPECT_EQ(page->geometry(), GetParam().place);
    // isHidden() reads the page's own flag. isVisible() would be false here in any case, as the
    // host is not shown.
    EXPECT_TRUE(page->isHidden());
    item.resize(300, 300);
    EXPECT_EQ(page->geometry(), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Placements, PlacementTest,
                         testing::Values(PlacementCase{1, QRect(37, 32, 140, 495)},
                                         PlacementCase{0, QRect(0, 27, 189, 501)},
                                         PlacementCase{4, QRect(0, 27, 189, 501)}),
                         [](const testing::TestParamInfo<PlacementCase> &info) {
                             return "Placement" + std::to_string(info.param.placement);
                         });

// The bar's rules hold for any number of items: with six, the expanded item
// gets what the five collapsed title rows leave, and a click swaps which one.
TEST(NavBarSixItemsTest, ExpandedItemTakesWhatTheFiveCollapsedOnesLeave)
{
    constexpr int kSixItems = 6;
    constexpr int kSixExpanded = kBarHeight - 27 * (kSixItems - 1); // 465
    QWidget host;
    COutlookBar bar;
    bar.Create(QString(), QRect(), &host, 32000);
    // These pages belong to the array on the stack. DeleteItems at the end takes them out of the
    // items instead of deleting them with the items.
    QWidget pages[kSixItems];
    for (int index = 0; index < kSixItems; ++index) {
        auto *item = new COutloolItem;
        item->Create(QString::number(index), QRect(QPoint(1, 0), QPoint(188, 26)), &bar,
                     32001 + index);
        item->width = 189;
        item->height = 528;
        pages[index].hide();
        pages[index].setEnabled(false);
        item->AttachPage(&pages[index], index);
        bar.AddItem(item);
    }
    MoveWindow(&bar, QRect(0, 0, 189, kBarHeight));
    host.resize(189, kBarHeight);
    host.show();
    const auto stacked = [](int expanded) {
        std::vector<QRect> places;
        int y = 0;
        for (int index = 0; index < kSixItems; ++index) {
            // With item 2 expanded the tops are 0, 27, 54, 519, 546 and 573.
            const int height = index == expanded ? kSixExpanded : 27;
            places.emplace_back(0, y, kItemWidth, height);
            y += height;
        }
        return places;
    };
    const auto places = [&bar] {
        std::vector<QRect> found;
        for (COutloolItem *item : bar.Items())
            found.push_back(item->geometry());
        return found;
    };
    for (COutloolItem *item : bar.Items())
        EXPECT_EQ(item->height, kSixExpanded);
    bar.SelectIndex(5);
    EXPECT_EQ(places(), stacked(5));
    QTest::mouseClick(bar.Items().at(2)->TitleButton(), Qt::LeftButton);
    EXPECT_EQ(places(), stacked(2));
    EXPECT_EQ(bar.selectedIndex, 2);
    bar.DeleteItems();
}

// Records the keys that reach the page behind a title strip.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

TEST(TitleStaticTest, EnterIsDroppedAndOtherKeysReachThePage)
{
    KeyRecorder page;
    CTitleStatic title;
    title.Create(QString(), QRect(0, 0, 100, 27), &page, 32011);
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_A}) {
        // Sent directly, so the event may live on the stack. Qt offers a key that the title does
        // not accept to its parent, the recorder.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&title, &press);
    }
    EXPECT_EQ(page.keys, QList<int>({Qt::Key_Escape, Qt::Key_A}));
}

} // namespace
