#include "CAboutDlg.h"
#include "CAppConfig.h"
#include "COutloolItem.h"
#include "CPageAllDevice.h"
#include "CPorticoDlg.h"
#include "ConfigIni.h"
#include "DialogItems.h"
#include "MainWindowFixture.h"
#include "PlainPageRegistrations.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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
        // The refresh test expects to find this 7 in the edit field.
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
    CPorticoDlg dialog(PlainPageRegistrations());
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
    EXPECT_TRUE(dialog.sidePages[0]->isVisible() && dialog.sidePages[0]->isEnabled());
    EXPECT_FALSE(dialog.sidePages[4]->isVisible() || dialog.sidePages[4]->isEnabled());
    // The MPEG4 side page alone sits inset in its item.
    EXPECT_EQ(dialog.sidePages[1]->geometry(), QRect(37, 32, 140, 495));
    EXPECT_EQ(dialog.sidePages[2]->geometry(), QRect(0, 27, 189, 501));
}

TEST_F(MainWindowTest, FirstSizeIsTheTemplateSizeWithinTheScreen)
{
    CPorticoDlg dialog(PlainPageRegistrations());
    const QSize room = dialog.screen()->availableGeometry().size();
    EXPECT_EQ(dialog.size(), CPorticoDlg::kTemplateSize.boundedTo(room));
    dialog.show();
    EXPECT_TRUE(QRect(QPoint(), room).contains(QRect(QPoint(), dialog.size())));
    // Every navigation item's title button stays inside the window.
    for (const COutloolItem *item : dialog.navBar.Items()) {
        const QPushButton *button = item->TitleButton();
        EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint()), button->size())))
            << item->caption.toStdString();
    }
}

TEST_F(MainWindowTest, SelectedPageStaysShownAndFittedAcrossResizes)
{
    CPorticoDlg dialog(PlainPageRegistrations());
    dialog.show();
    Click(dialog, 4);
    ExpectOnlyPageShown(dialog, 4);
    dialog.resize(1200, 800);
    EXPECT_EQ(dialog.panel.geometry(), QRect(190, 28, 1007, 743));
    EXPECT_EQ(dialog.navBar.selectedIndex, 4);
    ExpectOnlyPageShown(dialog, 4);
}

// One entry typed into the refresh field. An empty `stored` means the entry is turned down and the
// former value stays.
struct RefreshCase {
    QString typed;
    QString message;
    std::optional<int> stored;
};

TEST_F(MainWindowTest, RefreshTimeIsCheckedStoredAndSaved)
{
    CPorticoDlg dialog(PlainPageRegistrations());
    dialog.show();
    auto *edit = qobject_cast<QLineEdit *>(
        GetDlgItem(dialog.sidePages[0], CPageAllDevice::IDC_REFRESH_TIME));
    auto *apply =
        qobject_cast<QPushButton *>(GetDlgItem(dialog.sidePages[0], CPageAllDevice::IDC_APPLY));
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
        EXPECT_EQ(messageOwners, QList<QWidget *>({dialog.sidePages[0]}));
        EXPECT_EQ(CAppConfig::GetInstance()->refreshTime, expected) << c.typed.toStdString();
        EXPECT_EQ(ReadIniInt(u"System"_s, u"refreshtime"_s, -1, ConfigFile()), expected);
        EXPECT_EQ(edit->text(), c.typed);
    }
}

TEST_F(MainWindowTest, AboutBoxIsReachableFromTheContextMenuAndF1)
{
    CPorticoDlg dialog(PlainPageRegistrations());
    dialog.show();
    ASSERT_FALSE(dialog.actions().isEmpty());
    QAction *about = dialog.actions().front();
    EXPECT_EQ(about->text(), u"关于 Portico(&A)..."_s);
    EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);

    const QStringList expected{u"关于 Portico"_s, u"Gantry 2.0 版"_s, u"设置文件："_s,
                               CAppConfig::GetInstance()->configPath};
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
            seen
                << qobject_cast<QLineEdit *>(GetDlgItem(box, CAboutDlg::IDC_SETTINGS_FILE))->text();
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
    auto *dialog = new CPorticoDlg(PlainPageRegistrations(
        [&log](int index) { return std::make_unique<RecordingPage>(index, &log); }));
    dialog->show();
    EXPECT_EQ(log, QStringList(5, u"create 1011"_s));
    log.clear();
    const auto watch = [&log](QObject *object, const QString &name) {
        QObject::connect(object, &QObject::destroyed, [&log, name] { log.append(name); });
    };
    for (size_t index = 0; index < dialog->navBar.Items().size(); ++index)
        watch(dialog->navBar.Items()[index], u"item %1"_s.arg(index));
    watch(dialog->sidePages[1], u"pageImagia"_s);
    watch(dialog->sidePages[2], u"pageFuho"_s);
    watch(dialog->listPages[1]->Widget(), u"imagiaDlg"_s);
    watch(dialog->listPages[2]->Widget(), u"fuhoDlg"_s);
    watch(dialog->sidePages[3], u"pageHxws"_s);
    watch(dialog->listPages[3]->Widget(), u"hxwsDlg"_s);
    watch(dialog->sidePages[0], u"pageAllDevice"_s);
    watch(dialog->listPages[0]->Widget(), u"allDeviceDlg"_s);
    watch(dialog->listPages[4]->Widget(), u"dhDlg"_s);
    watch(dialog->sidePages[4], u"pageDh"_s);
    delete dialog;
    EXPECT_EQ(log, QStringList({u"item 0"_s, u"item 1"_s, u"item 2"_s, u"item 3"_s, u"item 4"_s,
                                u"pageImagia"_s, u"pageFuho"_s, u"imagiaDlg"_s, u"fuhoDlg"_s,
                                u"pageHxws"_s, u"hxwsDlg"_s, u"pageAllDevice"_s, u"allDeviceDlg"_s,
                                u"dhDlg"_s, u"pageDh"_s}));
}

// A list page that counts the searches asked of it.
class SearchCountingPage : public CPlainListPage
{
public:
    SearchCountingPage(int index, std::vector<int> *searches)
        : CPlainListPage(index), index(index), searches(searches)
    {
    }
    // Does not call the base, so a request is counted and nothing else happens.
    void OnSearch() override { ++(*searches)[size_t(index)]; }

private:
    int index;
    std::vector<int> *searches;
};

TEST_F(MainWindowTest, EscapeLeavesTheWindowOpenAndCloseStillCloses)
{
    CPorticoDlg dialog(PlainPageRegistrations());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // Also from a control of a page, whose unused keys go up to the window.
    QTest::keyClick(ListPage(dialog, 0), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.close());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(MainWindowTest, F5SearchesTheShownPageAgain)
{
    std::vector<int> searches(5, 0);
    CPorticoDlg dialog(PlainPageRegistrations(
        [&searches](int index) { return std::make_unique<SearchCountingPage>(index, &searches); }));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F5);
    EXPECT_EQ(searches, std::vector<int>({1, 0, 0, 0, 0}));
    Click(dialog, 3);
    QTest::keyClick(dialog.navBar.Items().at(3)->TitleButton(), Qt::Key_F5);
    EXPECT_EQ(searches, std::vector<int>({1, 0, 0, 1, 0}));
}

} // namespace
