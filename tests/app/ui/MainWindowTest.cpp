#include "CAboutDlg.h"
#include "CAppConfig.h"
#include "COutloolItem.h"
#include "CPageAllDevice.h"
#include "CPageDh.h"
#include "CPageFuho.h"
#include "CPageHxws.h"
#include "CPageImagia.h"
#include "CPlainListPage.h"
#include "CPorticoDlg.h"
#include "ConfigIni.h"
#include "DialogItems.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

class MainWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Start("[System]\nrefreshtime=7\n");
    }

    QWidget *ListPage(const CPorticoDlg &dialog, int index) const
    {
        return dialog.panel.pages.at(index);
    }
    void Click(const CPorticoDlg &dialog, int index) const
    {
        QTest::mouseClick(dialog.navBar.Items().at(index)->TitleButton(), Qt::LeftButton);
    }
    // The list page `index` is the only one shown, and it fills the panel.
    void ExpectOnlyPageShown(const CPorticoDlg &dialog, int index) const
    {
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(ListPage(dialog, other)->isVisible(), other == index) << other;
        EXPECT_EQ(ListPage(dialog, index)->geometry(), dialog.panel.rect());
        EXPECT_EQ(dialog.panel.currentPage, index);
    }
};

TEST_F(MainWindowTest, StartShowsTheAllDevicesItemAndPage)
{
    CPorticoDlg dialog;
    dialog.resize(1000, 700);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"Gantry"_s);
    EXPECT_EQ(dialog.panel.geometry(), QRect(190, 28, 807, 643));
    EXPECT_EQ(dialog.navBar.geometry(), QRect(3, 30, 189, 639));
    ExpectOnlyPageShown(dialog, 0);
    const std::vector<COutloolItem *> &items = dialog.navBar.Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->TitleButton()->text(), u"所有设备"_s);
    EXPECT_EQ(items[4]->TitleButton()->text(), u"大华设备"_s);
    EXPECT_EQ(items[0]->geometry().height(), 639 - 4 * 27);
    EXPECT_TRUE(dialog.pageAllDevice->isVisible() && dialog.pageAllDevice->isEnabled());
    EXPECT_FALSE(dialog.pageDh->isVisible() || dialog.pageDh->isEnabled());
    // The MPEG4 side page alone sits inset in its item.
    EXPECT_EQ(dialog.pageImagia->geometry(), QRect(37, 32, 140, 495));
    EXPECT_EQ(dialog.pageFuho->geometry(), QRect(0, 27, 189, 501));
}

TEST_F(MainWindowTest, SelectedPageStaysShownAndFittedAcrossResizes)
{
    CPorticoDlg dialog;
    dialog.show();
    Click(dialog, 4);
    ExpectOnlyPageShown(dialog, 4);
    dialog.resize(1200, 800);
    EXPECT_EQ(dialog.panel.geometry(), QRect(190, 28, 1007, 743));
    EXPECT_EQ(dialog.navBar.selectedIndex, 4);
    ExpectOnlyPageShown(dialog, 4);
}

struct RefreshCase {
    QString typed;
    QString message;
    std::optional<int> stored;
};

TEST_F(MainWindowTest, RefreshTimeIsCheckedStoredAndSaved)
{
    CPorticoDlg dialog;
    dialog.show();
    auto *edit = qobject_cast<QLineEdit *>(
        GetDlgItem(dialog.pageAllDevice, CPageAllDevice::IDC_REFRESH_TIME));
    auto *apply =
        qobject_cast<QPushButton *>(GetDlgItem(dialog.pageAllDevice, CPageAllDevice::IDC_APPLY));
    ASSERT_TRUE(edit && apply);
    EXPECT_EQ(edit->text(), u"7"_s);
    const QString empty = u"提示|刷新时间不能为空!|40"_s;
    const QString range = u"提示|刷新时间必须大于3秒，小于10秒|40"_s;
    const QString set = u"提示|刷新时间已设置!|40"_s;
    const RefreshCase cases[] = {
        {u""_s, empty, {}}, {u"2"_s, range, {}}, {u"11"_s, range, {}}, {u"abc"_s, range, {}},
        {u"3"_s, set, 3},   {u"10"_s, set, 10},  {u"5x"_s, set, 5},    {u"-4"_s, range, {}},
    };
    int expected = 7;
    for (const RefreshCase &c : cases) {
        messages.clear();
        messageOwners.clear();
        edit->setText(c.typed);
        QTest::mouseClick(apply, Qt::LeftButton);
        expected = c.stored.value_or(expected);
        EXPECT_EQ(messages, QStringList({c.message})) << c.typed.toStdString();
        EXPECT_EQ(messageOwners, QList<QWidget *>({dialog.pageAllDevice}));
        EXPECT_EQ(CAppConfig::GetInstance()->refreshTime, expected) << c.typed.toStdString();
        EXPECT_EQ(ReadIniInt(u"System"_s, u"refreshtime"_s, -1, ConfigFile()), expected);
        EXPECT_EQ(edit->text(), c.typed);
    }
}

TEST_F(MainWindowTest, AboutBoxIsReachableFromTheContextMenuAndF1)
{
    CPorticoDlg dialog;
    dialog.show();
    ASSERT_FALSE(dialog.actions().isEmpty());
    QAction *about = dialog.actions().front();
    EXPECT_EQ(about->text(), u"关于 Portico(&A)..."_s);
    EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);

    const QStringList expected{u"关于 Portico"_s, u"Gantry 2.0 版"_s};
    for (const auto &open : std::initializer_list<std::function<void()>>{
             [&] { about->trigger(); },
             [&] { QTest::keyClick(&dialog, Qt::Key_F1); },
             [&] { dialog.OnSysCommand(CPorticoDlg::IDM_ABOUTBOX | 0x3); },
         }) {
        // F1 reaches the window only while it is the active one.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QStringList seen;
        QTimer::singleShot(0, [&seen] {
            auto *box = dynamic_cast<CAboutDlg *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            seen << box->windowTitle();
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (!label->text().isEmpty())
                    seen << label->text();
            }
            QTest::mouseClick(qobject_cast<QPushButton *>(GetDlgItem(box, CAboutDlg::IDC_OK)),
                              Qt::LeftButton);
        });
        open();
        EXPECT_EQ(seen, expected);
    }

    // Other window commands are the window manager's: nothing opens.
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    dialog.OnSysCommand(0xF020);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

// A list page that records its life.
class RecordingPage : public CPlainListPage
{
public:
    RecordingPage(int index, QStringList *log) : CPlainListPage(index), log(log) {}
    void Create(QWidget *parent) override
    {
        CPlainListPage::Create(parent);
        log->append(u"create %1"_s.arg(GetDlgCtrlID(parent)));
    }

private:
    QStringList *log;
};

TEST_F(MainWindowTest, ItemsGoFirstThenThePagesInTheirOrder)
{
    QStringList log;
    auto *dialog =
        new CPorticoDlg([&log](int index) { return std::make_unique<RecordingPage>(index, &log); });
    dialog->show();
    EXPECT_EQ(log, QStringList(5, u"create 1011"_s));
    log.clear();
    const auto watch = [&log](QObject *object, const QString &name) {
        QObject::connect(object, &QObject::destroyed, [&log, name] { log.append(name); });
    };
    for (size_t index = 0; index < dialog->navBar.Items().size(); ++index)
        watch(dialog->navBar.Items()[index], u"item %1"_s.arg(index));
    watch(dialog->pageImagia, u"pageImagia"_s);
    watch(dialog->pageFuho, u"pageFuho"_s);
    watch(dialog->imagiaDlg->Widget(), u"imagiaDlg"_s);
    watch(dialog->fuhoDlg->Widget(), u"fuhoDlg"_s);
    watch(dialog->pageHxws, u"pageHxws"_s);
    watch(dialog->hxwsDlg->Widget(), u"hxwsDlg"_s);
    watch(dialog->pageAllDevice, u"pageAllDevice"_s);
    watch(dialog->allDeviceDlg->Widget(), u"allDeviceDlg"_s);
    watch(dialog->dhDlg->Widget(), u"dhDlg"_s);
    watch(dialog->pageDh, u"pageDh"_s);
    delete dialog;
    EXPECT_EQ(log, QStringList({u"item 0"_s, u"item 1"_s, u"item 2"_s, u"item 3"_s, u"item 4"_s,
                                u"pageImagia"_s, u"pageFuho"_s, u"imagiaDlg"_s, u"fuhoDlg"_s,
                                u"pageHxws"_s, u"hxwsDlg"_s, u"pageAllDevice"_s, u"allDeviceDlg"_s,
                                u"dhDlg"_s, u"pageDh"_s}));
}

} // namespace
