// A family brought by its description alone, in the main window over the
// program's table with it added: its navigation item and its page with its
// rows, its devices in the merged list, its credential in the passwords box,
// the export of its page and the batch dialog through its adapter, all
// driven as a user would, with no product code that knows the family.
#include "BatchAddressButton.h"
#include "BrowserLaunch.h"
#include "CAllDeviceDlg.h"
#include "CAppConfig.h"
#include "CBatchAddressDlg.h"
#include "CFamilyListPage.h"
#include "CIPAddressCtrl.h"
#include "COutloolItem.h"
#include "CPasswordsDlg.h"
#include "CPlainListCtrl.h"
#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "CsvReader.h"
#include "DialogItems.h"
#include "ListPageTools.h"
#include "MemoryCredentialStore.h"
#include "ProgramApplication.h"
#include "SkinKit.h"
#include "ToyFamilies.h"
#include "ToyFamily.h"
#include "WhenModalOpens.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

[[maybe_unused]] testing::Environment *const kApplication =
    testing::AddGlobalTestEnvironment(new ProgramApplication("toy_family_lan_test"));

// Bounds every wait far above the all-devices collection time, so that only
// a fault, never a slow machine, fails a test.
constexpr int kGenerousMs = 15000;
constexpr int kAllDevicesIndex = 0;

const QList<QStringList> kToyRows{{u"toy-a"_s, u"127.0.0.21"_s, u"00:70:79:00:00:01"_s},
                                  {u"toy-b"_s, u"127.0.0.22"_s, u"00:70:79:00:00:02"_s}};

QList<QStringList> RowsOf(const CPlainListCtrl &list)
{
    QList<QStringList> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.GetHeaderCtrl()->count(); ++column)
            cells.append(list.GetItemText(row, column));
        rows.append(cells);
    }
    return rows;
}

bool ListsName(const CPlainListCtrl &list, const QString &name)
{
    const QList<QStringList> rows = RowsOf(list);
    return std::any_of(rows.begin(), rows.end(),
                       [&name](const QStringList &cells) { return cells.contains(name); });
}

class ToyFamilyLanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_shared<platform::MemoryCredentialStore>();
        platform::SetCredentialStore(store);
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &, unsigned) {
                messages.append(text);
                return platform::skin::kResultOk;
            });
        platform::SetBrowserLaunchHook(
            [this](const QString &, const QString &url) { launched.append(url); });
        ToyReaddressed().clear();
        ASSERT_TRUE(CAppConfig::GetInstance()->Load());
        window = std::make_unique<CPorticoDlg>(NavigationPages(ToyFamilies()));
        CPorticoApp::Instance()->mainDialog = window.get();
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        CPorticoApp::Instance()->mainDialog = nullptr;
        platform::SetBrowserLaunchHook({});
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        CPorticoApp::Instance()->ExitInstance();
    }

    int ToyIndex() const { return int(window->navBar.Items().size()) - 1; }

    // Clicks the navigation item and returns the list page it shows.
    QWidget *Show(int index)
    {
        QTest::mouseClick(window->navBar.Items()[std::size_t(index)]->TitleButton(),
                          Qt::LeftButton);
        return window->listPages[std::size_t(index)]->Widget();
    }

    // Shows the toy family's page once its session has found both devices.
    CFamilyListPage *ShowToyPage()
    {
        auto *page = dynamic_cast<CFamilyListPage *>(window->listPages.back());
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        Show(ToyIndex());
        EXPECT_TRUE(QTest::qWaitFor([this] { return ToyList()->GetItemCount() == 2; }));
        return page;
    }

    CPlainListCtrl *ToyList() const
    {
        return qobject_cast<CPlainListCtrl *>(
            GetDlgItem(window->listPages.back()->Widget(), CFamilyListPage::IDC_DEVICE_LIST));
    }

    void ClickToy(int id) const
    {
        QTest::mouseClick(GetDlgItem(window->listPages.back()->Widget(), id), Qt::LeftButton);
    }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        CPlainListCtrl *list = ToyList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    std::shared_ptr<platform::MemoryCredentialStore> store;
    std::unique_ptr<CPorticoDlg> window;
    QStringList messages;
    QStringList launched;
};

TEST_F(ToyFamilyLanTest, ItsItemShowsItsPageWithItsSchemaAndItsSessionsRows)
{
    const auto &items = window->navBar.Items();
    ASSERT_EQ(items.size(), ToyFamilies().size());
    EXPECT_EQ(items.back()->caption, u"玩具设备"_s);

    CFamilyListPage *page = ShowToyPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Widget()->isVisible());
    CPlainListCtrl *list = ToyList();
    QStringList headings;
    for (int column = 0; column < list->GetHeaderCtrl()->count(); ++column)
        headings.append(list->model()->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headings, (QStringList{u"设备名称"_s, u"IP地址"_s, u"MAC地址"_s}));
    EXPECT_EQ(RowsOf(*list), kToyRows);
    EXPECT_EQ(qobject_cast<QLabel *>(GetDlgItem(page->Widget(), CFamilyListPage::IDC_DEVICE_COUNT))
                  ->text(),
              u"设备总数：2"_s);

    // Without a configure operation, configure only asks for a row.
    ClickToy(CFamilyListPage::IDC_CONFIGURE);
    ClickRow(0);
    ClickToy(CFamilyListPage::IDC_CONFIGURE);
    EXPECT_EQ(messages, QStringList{u"请选择需要配置的设备"_s});

    // The web page comes from the record's IP and HTTP port, the port not a column.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                       list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(launched, QStringList{u"http://127.0.0.22:8022"_s});

    // A search empties the rows and the session finds the devices again.
    ClickToy(CFamilyListPage::IDC_SEARCH);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->GetItemCount() == 2; }));
    EXPECT_EQ(RowsOf(*list), kToyRows);
    ASSERT_EQ(page->Records().size(), 2u);
    EXPECT_EQ(page->Records()[1].Text(RecordKey::kHttpPort), u"8022"_s);
}

TEST_F(ToyFamilyLanTest, TheMergedListHoldsItsDevicesAfterTheCollectionAndAfterARefresh)
{
    QWidget *allDevices = Show(kAllDevicesIndex);
    auto *list =
        qobject_cast<CPlainListCtrl *>(GetDlgItem(allDevices, CAllDeviceDlg::IDC_DEVICE_LIST));
    ASSERT_TRUE(list);
    const auto listsBoth = [list] {
        return ListsName(*list, u"toy-a"_s) && ListsName(*list, u"toy-b"_s);
    };
    EXPECT_TRUE(QTest::qWaitFor(listsBoth, kGenerousMs));

    QTest::mouseClick(GetDlgItem(allDevices, CAllDeviceDlg::IDC_REFRESH), Qt::LeftButton);
    EXPECT_FALSE(listsBoth());
    EXPECT_TRUE(QTest::qWaitFor(listsBoth, kGenerousMs));
    EXPECT_TRUE(ListsName(*list, u"127.0.0.21"_s));
    EXPECT_TRUE(ListsName(*list, u"00:70:79:00:00:02"_s));
}

TEST_F(ToyFamilyLanTest, ThePasswordsBoxFromTheMainWindowStoresItsCredential)
{
    const int fieldId =
        CPasswordsDlg::kFirstFieldId + int(CredentialFieldsOf(window->Pages()).size()) - 1;
    QStringList labels;
    WhenModalOpens<CPasswordsDlg>([&labels, fieldId](CPasswordsDlg *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            labels.append(label->text());
        auto *field = qobject_cast<QLineEdit *>(GetDlgItem(box, fieldId));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, u"toy-secret"_s);
        QTest::mouseClick(GetDlgItem(box, CPasswordsDlg::IDC_OK), Qt::LeftButton);
    });
    const QList<QAction *> actions = window->actions();
    ASSERT_GE(actions.size(), 2);
    actions[1]->trigger();
    EXPECT_TRUE(labels.contains(u"玩具设备密码"_s));
    EXPECT_EQ(store->read(kToyPasswordKey), u"toy-secret"_s);
}

TEST_F(ToyFamilyLanTest, TheExportWritesItsRowsUnderItsHeadings)
{
    ASSERT_TRUE(ShowToyPage());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(u"toy.csv"_s);
    ListPageTools::SetSaveDialog([path](QWidget *, const QString &) { return path; });
    ClickToy(ListPageTools::IDC_EXPORT);
    ListPageTools::SetSaveDialog({});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QStringList> expected{{u"设备名称"_s, u"IP地址"_s, u"MAC地址"_s}};
    expected.append(kToyRows);
    EXPECT_EQ(ReadCsv(file.readAll()), expected);
}

TEST_F(ToyFamilyLanTest, TheBatchDialogChangesTheSelectedRowsThroughItsAdapter)
{
    ASSERT_TRUE(ShowToyPage());
    ClickRow(0);
    ClickRow(1, Qt::ControlModifier);
    QStringList states;
    WhenModalOpens<CBatchAddressDlg>([&states](CBatchAddressDlg *dialog) {
        qobject_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_START_IP))
            ->SetWindowText(u"10.0.0.10"_s);
        qobject_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_NETMASK))
            ->SetWindowText(u"255.255.255.0"_s);
        qobject_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_GATEWAY))
            ->SetWindowText(u"10.0.0.254"_s);
        QTest::mouseClick(GetDlgItem(dialog, CBatchAddressDlg::IDC_APPLY), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->Running(); }, kGenerousMs));
        auto *table = qobject_cast<QTableWidget *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_TABLE));
        for (int row = 0; row < table->rowCount(); ++row)
            states.append(table->item(row, CBatchAddressDlg::kStateColumn)->text());
        QTest::mouseClick(GetDlgItem(dialog, CBatchAddressDlg::IDC_CLOSE), Qt::LeftButton);
    });
    ClickToy(BatchAddressButton::IDC_BATCH_ADDRESS);
    EXPECT_EQ(states, (QStringList{u"已确认"_s, u"已确认"_s}));
    EXPECT_EQ(ToyReaddressed(),
              (std::vector<std::pair<QString, QString>>{{u"00:70:79:00:00:01"_s, u"10.0.0.10"_s},
                                                        {u"00:70:79:00:00:02"_s, u"10.0.0.11"_s}}));
}

} // namespace
