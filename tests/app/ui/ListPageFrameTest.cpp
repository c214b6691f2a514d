#include "CListPageFrame.h"

#include "CBaseForm.h"
#include "CReportCtrl.h"
#include "CTitleStatic.h"
#include "ChangeVerifier.h"
#include "DialogItems.h"
#include "ListPageLayout.h"
#include "SkinKit.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <array>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

enum Id { kTitle = 31, kList = 32, kConfigure = 33, kSearch = 34, kCount = 35, kOwn = 36 };

constexpr std::array<ListPageColumn, 2> kColumns{{{u"设备名称", 120}, {u"IP地址", 90}}};

constexpr CListPageFrame::Setup kSetup{
    .context = "ListPageFrameTest",
    .ids = {kTitle, kList, kConfigure, kSearch, kCount},
    .titleSkin = u"panel_title_fuho",
    .columns = kColumns,
    .texts = {u"参数配置", u"搜索", u"设备总数：", u"请选择需要配置的设备", u"提示"},
    .autoDefault = CListPageFrame::AutoDefault::kOff,
    .webPage = std::nullopt};

constexpr int kOwnControlLeft = 150;

class Page : public QWidget, public CBaseForm
{
};

// A page that adds one control of its own before the tools and places it
// left of the change status line.
class ListPageFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &caption, unsigned flags) {
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                return platform::skin::kResultOk;
            });
        list = new CReportCtrl(&page);
        frame = new CListPageFrame(&page, page, list, kSetup,
                                   {[this] { ConfigureSelected(); }, [this] { ++searched; },
                                    [this] {
                                        own = new QPushButton(u"own"_s, &page);
                                        SetDlgCtrlID(own, kOwn);
                                    }});
        frame->SetBelowList([this](int listBottom) {
            own->setGeometry(0, listBottom, kOwnControlLeft, 22);
            return kOwnControlLeft;
        });
        page.resize(800, 600);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    void TearDown() override { platform::skin::SetMessageBoxHook({}); }

    // Configures as a page does: only the selected row's device.
    void ConfigureSelected()
    {
        if (frame->SelectedRowOrHint() >= 0)
            ++configured;
    }

    QWidget *Item(int id) const { return GetDlgItem(&page, id); }

    // The Tab stops from the list on, in the order Tab visits them.
    QList<QWidget *> TabStops() const
    {
        QList<QWidget *> stops;
        for (QWidget *at = list; stops.size() < 16; at = at->nextInFocusChain()) {
            if (at->focusPolicy() & Qt::TabFocus && at->isVisible())
                stops.append(at);
            if (at->nextInFocusChain() == list)
                break;
        }
        return stops;
    }

    Page page;
    CReportCtrl *list = nullptr;
    CListPageFrame *frame = nullptr;
    QPushButton *own = nullptr;
    int configured = 0;
    int searched = 0;
    QStringList messages;
};

TEST_F(ListPageFrameTest, CreatesThePageControlsWithTheirIdsTextsAndColumns)
{
    EXPECT_EQ(Item(kTitle), frame->Title());
    EXPECT_EQ(Item(kList), list);
    const auto *configure = qobject_cast<QPushButton *>(Item(kConfigure));
    const auto *search = qobject_cast<QPushButton *>(Item(kSearch));
    ASSERT_TRUE(configure && search);
    EXPECT_EQ(configure->text(), u"参数配置"_s);
    EXPECT_EQ(search->text(), u"搜索"_s);
    EXPECT_FALSE(configure->autoDefault());
    EXPECT_EQ(qobject_cast<QLabel *>(Item(kCount))->text(), u"设备总数："_s);
    EXPECT_EQ(Item(kChangeStatusId), frame->ChangeStatus());
    ASSERT_EQ(list->model()->columnCount(), 2);
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), u"IP地址"_s);
    EXPECT_EQ(TabStops(),
              (QList<QWidget *>{list, Item(kConfigure), Item(kSearch), own,
                                Item(ListPageTools::IDC_FILTER), Item(ListPageTools::IDC_EXPORT)}));
}

TEST_F(ListPageFrameTest, LaysThePageOutOnEveryResizeOnceStarted)
{
    const QRect before = list->geometry();
    page.resize(900, 500);
    EXPECT_EQ(list->geometry(), before);

    frame->StartLayout();
    for (const QSize size : {QSize(900, 500), QSize(640, 480)}) {
        page.resize(size);
        const int listBottom = int(size.height() * 0.85);
        EXPECT_EQ(list->geometry(), QRect(0, CTitleStatic::kHeight, size.width() - 1,
                                          listBottom - CTitleStatic::kHeight));
        EXPECT_EQ(Item(kConfigure)->geometry(), QRect(10, listBottom + 10, 72, 22));
        EXPECT_EQ(own->geometry().top(), listBottom);
        EXPECT_EQ(frame->ChangeStatus()->geometry().left(), kOwnControlLeft);
        EXPECT_EQ(frame->ChangeStatus()->geometry().top(), listBottom + 40);
    }
}

TEST_F(ListPageFrameTest, ConfigureAsksForASelectedRowAndTheButtonsRunTheirActions)
{
    list->InsertItem(0, u"cam"_s);
    QTest::mouseClick(static_cast<QPushButton *>(Item(kConfigure)), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{u"提示|请选择需要配置的设备|40"_s});
    EXPECT_EQ(configured, 0);

    list->SetItemState(0, CPlainListCtrl::kItemSelected | CPlainListCtrl::kItemFocused,
                       CPlainListCtrl::kItemSelected | CPlainListCtrl::kItemFocused);
    QTest::mouseClick(static_cast<QPushButton *>(Item(kConfigure)), Qt::LeftButton);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(configured, 2);
    QTest::mouseClick(static_cast<QPushButton *>(Item(kSearch)), Qt::LeftButton);
    EXPECT_EQ(searched, 1);
    EXPECT_EQ(messages.size(), 1);
}

} // namespace
