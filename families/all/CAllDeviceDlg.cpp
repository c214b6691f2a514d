#include "CAllDeviceDlg.h"

#include "BatchAddressButton.h"
#include "CAppConfig.h"
#include "CReportCtrl.h"
#include "CSearchChannels.h"
#include "CTitleStatic.h"
#include "ChangeVerifier.h"
#include "DeviceWebPage.h"
#include "DialogItems.h"
#include "ListPageLayout.h"
#include "ListPageTools.h"
#include "MainAllDevices.h"
#include "MainListPage.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace
{

enum Column {
    kNameColumn,
    kCodeColumn,
    kIpColumn,
    kPortColumn,
    kMacColumn,
    kGatewayColumn,
    kMaskColumn
};

struct ListColumn {
    QStringView heading;
    int width;
};

constexpr std::array<ListColumn, 7> kColumns{{
    {PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "设备名称"), 160},
    {PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "设备类型"), 70},
    {PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "IP地址"), 110},
    {PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "HTTP端口"), 80},
    {PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "MAC地址"), 130},
    {PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "网关"), 110},
    {PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "子网掩码"), 120},
}};

constexpr QSize kStatusSize(200, 22);
constexpr int kStatusX = 10;
constexpr int kStatusGap = 40;
// The change status line starts 10 pixels right of the status text.
constexpr int kChangeStatusBesideX = kStatusX + kStatusSize.width() + 10;

// The batch address button right of the refresh button, the conflict count
// right of it on the count text's line.
constexpr int kBatchX = 296;
constexpr int kBatchGap = 10;
constexpr QSize kBatchSize(100, 22);
constexpr int kConflictX = kBatchX + kBatchSize.width() + 10;
constexpr int kConflictGap = 17;
constexpr QSize kConflictSize(150, 22);
constexpr QColor kConflictColor(255, 200, 150);
constexpr QStringView kConflictPrefix = PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "IP冲突:");

constexpr int kSkinNow = 1;
constexpr qint64 kMsPerSecond = 1000;

constexpr QStringView kEmptyCount = PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "设备总数：0");
// The count after a collection is written with an ASCII colon.
constexpr QStringView kFilledCountPrefix = PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "设备总数:");

QPushButton *TemplateButton(QWidget *page, int id, const QString &text)
{
    auto *button = new QPushButton(text, page);
    SetDlgCtrlID(button, id);
    button->show();
    return button;
}

QLabel *TemplateText(QWidget *page, int id, const QString &text)
{
    auto *label = new QLabel(text, page);
    SetDlgCtrlID(label, id);
    return label;
}

// The navigation caption of the family with that code, for the export and the
// code cell's tooltip; empty for a code of no registered family.
QString FamilyName(FamilyTable families, const QString &familyCode)
{
    if (!families)
        return {};
    for (const FamilyRegistration &family : families()) {
        if (!family.familyCode.isEmpty() && family.familyCode == familyCode)
            return UiText("PageTable", family.page.entry.caption);
    }
    return {};
}

// The collection time in milliseconds, read from the settings now, so that a
// value saved on the side page counts from the next collection. A value from a
// hand-edited settings file is kept within what a timer can represent.
platform::UINT CollectionTimeMs()
{
    const qint64 ms = qint64(CAppConfig::GetInstance()->refreshTime) * kMsPerSecond;
    return platform::UINT(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

} // namespace

CAllDeviceDlg::CAllDeviceDlg(FamilyTable familyTable)
    : families(familyTable), allDevices(std::make_shared<AllDeviceList>()),
      channels(CSearchChannels::GetInstance())
{
    PublishMainAllDevices(allDevices);
}

CAllDeviceDlg::~CAllDeviceDlg()
{
    if (MainAllDevices() == allDevices)
        PublishMainAllDevices({});
    CloseMessageQueue();
}

void CAllDeviceDlg::Create(QWidget *parent)
{
    setParent(parent);
    CreateTemplateControls();
    OnInitDialog();
}

void CAllDeviceDlg::CreateTemplateControls()
{
    deviceList = new CReportCtrl(this);
    SetDlgCtrlID(deviceList, IDC_DEVICE_LIST);
    deviceList->show();
    configureButton = TemplateButton(this, IDC_CONFIGURE,
                                     QCoreApplication::translate("CAllDeviceDlg", "设备配置"));
    refreshButton =
        TemplateButton(this, IDC_REFRESH, QCoreApplication::translate("CAllDeviceDlg", "刷新"));
    countText = TemplateText(this, IDC_DEVICE_COUNT,
                             QCoreApplication::translate("CAllDeviceDlg", "设备总数："));
    countText->show();
    statusText = TemplateText(this, IDC_STATUS, QString());
    statusText->show();
    connect(configureButton, &QPushButton::clicked, this, [this] { OnConfigure(); });
    connect(deviceList, &CPlainListCtrl::listEnterPressed, this, [this] { OnConfigure(); });
    connect(refreshButton, &QPushButton::clicked, this, [this] { OnRefresh(); });
    connect(deviceList, &CPlainListCtrl::listDoubleClicked, this, [this] { OnListDblClk(); });
    // Several rows may be selected for the batch address change; configure
    // and the double click take one row as before.
    deviceList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    deviceList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(deviceList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { OnContextMenu(at); });
    batchButton =
        new QPushButton(QCoreApplication::translate("CAllDeviceDlg", "批量修改IP..."), this);
    SetDlgCtrlID(batchButton, IDC_BATCH_ADDRESS);
    batchButton->show();
    connect(batchButton, &QPushButton::clicked, this, [this] { OnBatchAddress(); });
    conflictText = TemplateText(this, IDC_CONFLICTS, QString());
}

void CAllDeviceDlg::OnInitDialog()
{
    titleStrip = new CTitleStatic(this);
    titleStrip->Create(QString(), QRect(), this, IDC_TITLE);
    CreateDeviceList();
    ApplySkin(this, u"nodialog"_s);
    dsSkinWindow(titleStrip, platform::skin::kKindStatic, u"panel_title_alldev"_s, kSkinNow);
    dsSkinWindow(countText, platform::skin::kKindStatic, u"bluestatic"_s, kSkinNow);
    dsSkinWindow(statusText, platform::skin::kKindStatic, u"bluestatic"_s, kSkinNow);
    changeStatus = CreateChangeStatusLine(this);
    listTools = new ListPageTools(
        this, deviceList,
        {kCodeColumn, QCoreApplication::translate("CAllDeviceDlg", "设备类别"),
         [this](const QStringList &cells) { return FamilyName(families, cells[kCodeColumn]); }});
    deviceList->SetColumnToolTip(
        kCodeColumn, [this](const QString &code) { return FamilyName(families, code); });
    countText->setText(UiText("CAllDeviceDlg", kEmptyCount));
    statusText->setText(QCoreApplication::translate("CAllDeviceDlg", "正在初始化设备列表..."));
    statusText->show();
    // The configure button stays enabled during this first collection.
    StartCollecting();
    inited = true;
    LayoutControls();
}

void CAllDeviceDlg::CreateDeviceList()
{
    for (int column = 0; column < int(kColumns.size()); ++column) {
        const ListColumn &entry = kColumns[std::size_t(column)];
        deviceList->InsertColumn(column, UiText("CAllDeviceDlg", entry.heading), entry.width);
    }
}

void CAllDeviceDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (inited)
        LayoutControls();
}

void CAllDeviceDlg::LayoutControls()
{
    const int a = LayoutListPage(
        rect().size(), {titleStrip, deviceList, configureButton, refreshButton, countText});
    statusText->setGeometry(QRect(QPoint(kStatusX, a + kStatusGap), kStatusSize));
    PlaceChangeStatusLine(rect().size(), a, changeStatus, kChangeStatusBesideX);
    listTools->Place(rect().size(), a);
    batchButton->setGeometry(QRect(QPoint(kBatchX, a + kBatchGap), kBatchSize));
    conflictText->setGeometry(QRect(QPoint(kConflictX, a + kConflictGap), kConflictSize));
}

void CAllDeviceDlg::StartCollecting()
{
    SetTimer(kCollectTimer, CollectionTimeMs());
}

void CAllDeviceDlg::OnSearch()
{
    OnRefresh();
}

// Empties the list and the rows, restarts the searches and the collection
// time; a refresh while collecting starts the time again.
void CAllDeviceDlg::OnRefresh()
{
    countText->setText(UiText("CAllDeviceDlg", kEmptyCount));
    configureButton->setEnabled(false);
    allDevices->Empty();
    AddUnsearchedFamilies();
    deviceList->DeleteAllItems();
    conflictText->hide();
    statusText->setText(QCoreApplication::translate("CAllDeviceDlg", "正在刷新设备列表..."));
    statusText->show();
    SearchFamilies();
    StartCollecting();
}

// A family that is not searched again (DH) puts the devices its page lists
// back at once instead of waiting for a search on its page.
void CAllDeviceDlg::AddUnsearchedFamilies()
{
    for (IListPage *page : FamilyPages(AllDevicesRefresh::kAddListed))
        page->AddListedToAllDevices();
}

// The smart, MPEG4 and dedicated families, in that order.
void CAllDeviceDlg::SearchFamilies()
{
    for (IListPage *page : FamilyPages(AllDevicesRefresh::kSearch))
        page->OnSearch();
}

std::vector<IListPage *> CAllDeviceDlg::FamilyPages(AllDevicesRefresh refresh) const
{
    CPorticoDlg *window = MainWindow();
    if (!window || !families)
        return {};
    std::vector<IListPage *> pages;
    for (int index : RefreshedEntries(families(), refresh)) {
        if (index < int(window->listPages.size()) && window->listPages[index])
            pages.push_back(window->listPages[index]);
    }
    return pages;
}

platform::LRESULT CAllDeviceDlg::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                            platform::LPARAM lParam)
{
    if (message == platform::kWmTimer && wParam == kCollectTimer)
        OnTimer();
    return CWindow::WindowProc(message, wParam, lParam);
}

void CAllDeviceDlg::OnTimer()
{
    KillTimer(kCollectTimer);
    FillList();
    statusText->hide();
    configureButton->setEnabled(true);
}

// The rows are a snapshot of the list at this moment; devices that arrive
// later wait for the next refresh. The rows are added to a list that the
// refresh (or start-up) has left empty.
void CAllDeviceDlg::FillList()
{
    const std::vector<AllDeviceItem> items = allDevices->Snapshot();
    QList<QStringList> rows;
    rows.reserve(qsizetype(items.size()));
    for (const AllDeviceItem &item : items) {
        // In the order of the columns.
        rows.append({item.name, item.familyCode, item.ip, QString::number(item.httpPort), item.mac,
                     item.gateway, item.netmask});
    }
    deviceList->AppendItems(rows);
    countText->setText(UiText("CAllDeviceDlg", kFilledCountPrefix) + QString::number(items.size()));
    ShowConflicts(items);
}

// Rows whose IP devices of more than one MAC hold get the warning colour;
// each row costs one hashed look-up.
void CAllDeviceDlg::ShowConflicts(const std::vector<AllDeviceItem> &items)
{
    const int firstRow = deviceList->GetItemCount() - int(items.size());
    for (int index = 0; index < int(items.size()); ++index) {
        if (!allDevices->IsConflicting(items[std::size_t(index)].ip))
            continue;
        if (CReportRow *record = deviceList->GetRowRecord(firstRow + index))
            std::fill(record->backColors.begin(), record->backColors.end(), kConflictColor);
    }
    deviceList->viewport()->update();
    const int conflicts = allDevices->ConflictCount();
    conflictText->setText(UiText("CAllDeviceDlg", kConflictPrefix) + QString::number(conflicts));
    conflictText->setVisible(conflicts > 0);
}

void CAllDeviceDlg::OnContextMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.addAction(QCoreApplication::translate("CAllDeviceDlg", "设备配置"), this,
                   [this] { OnConfigure(); });
    menu.addAction(QCoreApplication::translate("CAllDeviceDlg", "批量修改IP..."), this,
                   [this] { OnBatchAddress(); });
    menu.exec(deviceList->viewport()->mapToGlobal(at));
}

// The selected rows' devices, found by their MAC and IP as configure finds
// one, in the rows' order; each is changed through its own family's adapter.
void CAllDeviceDlg::OnBatchAddress()
{
    const FamilyTable table = families;
    BatchAddressButton::Open(
        this, *deviceList,
        [this](int row) {
            return allDevices->Find(deviceList->GetItemText(row, kMacColumn),
                                    deviceList->GetItemText(row, kIpColumn));
        },
        [table](const QString &code) { return table ? BatchReaddressFor(table(), code) : nullptr; },
        allDevices->HeldIps());
}

// The device is found by the row's MAC and IP, so that sorting the rows does
// not change which device is configured; of two items with the same MAC and
// IP (reported by two families) the first in arrival order is taken.
void CAllDeviceDlg::OnConfigure()
{
    const int row = deviceList->GetSelectionMark();
    if (row < 0 || !deviceList->GetItemState(row, CPlainListCtrl::kItemSelected)) {
        dsMessageBox(this, QCoreApplication::translate("CAllDeviceDlg", "请选择需要配置的设备"),
                     QCoreApplication::translate("CAllDeviceDlg", "提示"),
                     platform::skin::kIconInformation);
        return;
    }
    const std::optional<AllDeviceItem> device = allDevices->Find(
        deviceList->GetItemText(row, kMacColumn), deviceList->GetItemText(row, kIpColumn));
    if (!device || !families)
        return;
    if (const FamilyConfigureFunction configure =
            FamilyConfigureFor(families(), device->familyCode))
        configure(*device, this, changeStatus);
}

void CAllDeviceDlg::OnListDblClk()
{
    OpenSelectedDevicePage(*deviceList, kIpColumn, kPortColumn, TrailingSlash::kYes);
}
