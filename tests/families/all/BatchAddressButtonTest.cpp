// "批量修改IP..." on a list page laid out as the family pages are: the
// selected rows' devices go to the batch dialog and through the page's
// adapter, the page's own rows and the merged list count as held addresses,
// and the button sits where no other control of the page is.
#include "BatchAddressButton.h"
#include "SameDeviceRules.h"

#include "CBatchAddressDlg.h"
#include "CIPAddressCtrl.h"
#include "CPlainListCtrl.h"
#include "CTitleStatic.h"
#include "ChangeVerifier.h"
#include "DialogItems.h"
#include "ListPageLayout.h"
#include "ListPageTools.h"
#include "MainAllDevices.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

enum Column { kNameColumn, kIpColumn, kMacColumn };

constexpr int kRunTimeoutMs = 5000;

// What the page's adapter was asked: each device's MAC and new IP, in order.
std::vector<std::pair<QString, QString>> &Sent()
{
    static std::vector<std::pair<QString, QString>> sent;
    return sent;
}

bool ConfirmingReaddress(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done)
{
    Sent().emplace_back(device.mac, address.ip);
    done({true, {}});
    return true;
}

class BatchAddressButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Sent().clear();
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &, unsigned) {
                messages.append(text);
                return platform::skin::kResultOk;
            });
        PublishMainAllDevices(allDevices);
        title = new CTitleStatic(&page);
        list = new CPlainListCtrl(&page);
        list->InsertColumn(kNameColumn, u"设备名称"_s, 120);
        list->InsertColumn(kIpColumn, u"IP地址"_s, 120);
        list->InsertColumn(kMacColumn, u"MAC地址"_s, 120);
        configure = new QPushButton(u"参数配置"_s, &page);
        search = new QPushButton(u"搜索"_s, &page);
        count = new QLabel(u"设备总数:3"_s, &page);
        changeStatus = CreateChangeStatusLine(&page);
        tools = new ListPageTools(&page, list);
        // The page's records: every row whose MAC starts with "00:".
        button = new BatchAddressButton(
            &page, list, &ConfirmingReaddress, [this](int row) -> std::optional<AllDeviceItem> {
                const QString mac = list->GetItemText(row, kMacColumn);
                if (!mac.startsWith(u"00:"_s))
                    return std::nullopt;
                return AllDeviceItem{list->GetItemText(row, kNameColumn),
                                     mac,
                                     list->GetItemText(row, kIpColumn),
                                     {},
                                     {},
                                     80,
                                     u"12"_s};
            });
        Resize({800, 600});
        page.show();
    }

    void TearDown() override
    {
        PublishMainAllDevices({});
        platform::skin::SetMessageBoxHook({});
    }

    void Resize(QSize size)
    {
        page.resize(size);
        const int listBottom = LayoutListPage(size, {title, list, configure, search, count});
        PlaceChangeStatusLine(size, listBottom, changeStatus, button->Place(listBottom));
        tools->Place(size, listBottom);
    }

    void AddRows(const QList<QStringList> &rows)
    {
        for (const QStringList &cells : rows) {
            const int row = list->InsertItem(list->GetItemCount(), cells[kNameColumn]);
            list->SetItemText(row, kIpColumn, cells[kIpColumn]);
            list->SetItemText(row, kMacColumn, cells[kMacColumn]);
        }
    }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, kNameColumn)).center());
    }

    QWidget *Button() const { return GetDlgItem(&page, BatchAddressButton::IDC_BATCH_ADDRESS); }

    // Runs the dialog from 10.0.0.10 and returns its rows: MAC, new IP, state.
    QList<QStringList> RunFromStart()
    {
        QList<QStringList> rows;
        WhenModalOpens<CBatchAddressDlg>([&](CBatchAddressDlg *dialog) {
            qobject_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_START_IP))
                ->SetWindowText(u"10.0.0.10"_s);
            qobject_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_NETMASK))
                ->SetWindowText(u"255.255.255.0"_s);
            qobject_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_GATEWAY))
                ->SetWindowText(u"10.0.0.254"_s);
            QTest::mouseClick(GetDlgItem(dialog, CBatchAddressDlg::IDC_APPLY), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->Running(); }, kRunTimeoutMs));
            auto *table =
                qobject_cast<QTableWidget *>(GetDlgItem(dialog, CBatchAddressDlg::IDC_TABLE));
            for (int row = 0; row < table->rowCount(); ++row)
                rows.append({table->item(row, CBatchAddressDlg::kMacColumn)->text(),
                             table->item(row, CBatchAddressDlg::kNewIpColumn)->text(),
                             table->item(row, CBatchAddressDlg::kStateColumn)->text()});
            QTest::mouseClick(GetDlgItem(dialog, CBatchAddressDlg::IDC_CLOSE), Qt::LeftButton);
        });
        QTest::mouseClick(Button(), Qt::LeftButton);
        return rows;
    }

    std::shared_ptr<AllDeviceList> allDevices = std::make_shared<AllDeviceList>();
    QWidget page;
    CTitleStatic *title = nullptr;
    CPlainListCtrl *list = nullptr;
    QPushButton *configure = nullptr;
    QPushButton *search = nullptr;
    QLabel *count = nullptr;
    QLabel *changeStatus = nullptr;
    ListPageTools *tools = nullptr;
    BatchAddressButton *button = nullptr;
    QStringList messages;
};

// Rows a and c picked with Ctrl: 10.0.0.10 is held by the unselected row b,
// 10.0.0.11 by a device only the merged list knows, so a and c get .12 and .13.
TEST_F(BatchAddressButtonTest, TheSelectedRowsGoThroughTheAdapterPastHeldAddresses)
{
    AllDeviceItem elsewhere;
    elsewhere.mac = u"00:99:00:00:00:01"_s;
    elsewhere.ip = u"10.0.0.11"_s;
    allDevices->Add(elsewhere, same_device::kDh);
    AddRows({{u"a"_s, u"10.1.0.1"_s, u"00:00:00:00:00:0A"_s},
             {u"b"_s, u"10.0.0.10"_s, u"00:00:00:00:00:0B"_s},
             {u"c"_s, u"10.1.0.3"_s, u"00:00:00:00:00:0C"_s}});
    ClickRow(0, Qt::NoModifier);
    ClickRow(2, Qt::ControlModifier);

    const QList<QStringList> rows = RunFromStart();
    EXPECT_EQ(rows, (QList<QStringList>{{u"00:00:00:00:00:0A"_s, u"10.0.0.12"_s, u"已确认"_s},
                                        {u"00:00:00:00:00:0C"_s, u"10.0.0.13"_s, u"已确认"_s}}));
    EXPECT_EQ(Sent(),
              (std::vector<std::pair<QString, QString>>{{u"00:00:00:00:00:0A"_s, u"10.0.0.12"_s},
                                                        {u"00:00:00:00:00:0C"_s, u"10.0.0.13"_s}}));
    EXPECT_TRUE(messages.isEmpty());
}

// No dialog opens, and nothing is sent, without a selected row that shows one
// of the page's devices.
TEST_F(BatchAddressButtonTest, WithoutASelectedDeviceItAsksForOne)
{
    AddRows({{u"a"_s, u"10.1.0.1"_s, u"00:00:00:00:00:0A"_s},
             {u"stranger"_s, u"10.1.0.2"_s, u"11:00:00:00:00:0B"_s}});
    QTest::mouseClick(Button(), Qt::LeftButton);
    ClickRow(1, Qt::NoModifier);
    QTest::mouseClick(Button(), Qt::LeftButton);
    EXPECT_EQ(messages, (QStringList{u"请选择需要配置的设备"_s, u"请选择需要配置的设备"_s}));
    EXPECT_TRUE(Sent().empty());
}

// At the page's usual size and at the smallest the main window allows, the
// button overlaps none of the page's other controls, a filter's shown count
// included, and stays inside the page.
TEST_F(BatchAddressButtonTest, TheButtonLeavesEveryOtherControlFree)
{
    static_cast<QLineEdit *>(GetDlgItem(&page, ListPageTools::IDC_FILTER))->setText(u"x"_s);
    for (const QSize size : {QSize(800, 600), QSize(447, 423)}) {
        Resize(size);
        const QRect area = Button()->geometry();
        EXPECT_TRUE(page.rect().contains(area)) << size.width();
        for (const QWidget *other : page.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == Button() || !other->isVisible())
                continue;
            EXPECT_FALSE(other->geometry().intersects(area))
                << size.width() << ' ' << other->metaObject()->className();
        }
    }
}

} // namespace
