#include "CAllDeviceDlg.h"

#include "BatchAddressButton.h"
#include "CAppConfig.h"
#include "CListPageFrame.h"
#include "CReportCtrl.h"
#include "CSearchChannels.h"
#include "DialogItems.h"
#include "MainAllDevices.h"
#include "MainListPage.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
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

constexpr std::array<ListPageColumn, 7> kColumns{{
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

// A double click opens the device's web page with a trailing slash.
constexpr CListPageFrame::Setup kFrame{
    .context = "CAllDeviceDlg",
    .ids = {CAllDeviceDlg::IDC_TITLE, CAllDeviceDlg::IDC_DEVICE_LIST, CAllDeviceDlg::IDC_CONFIGURE,
            CAllDeviceDlg::IDC_REFRESH, CAllDeviceDlg::IDC_DEVICE_COUNT},
    .titleSkin = u"panel_title_alldev",
    .columns = kColumns,
    .texts = {PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "设备配置"),
              PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "刷新"),
              PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "设备总数："),
              PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "请选择需要配置的设备"),
              PORTICO_TRANSLATE_NOOP("CAllDeviceDlg", "提示")},
    .autoDefault = CListPageFrame::AutoDefault::kAsWindow,
    .webPage = CListPageFrame::WebPageColumns{kIpColumn, kPortColumn, TrailingSlash::kYes}};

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
    deviceList = new CReportCtrl(this);
    frame = new CListPageFrame(
        this, *this, deviceList, kFrame,
        {[this] { OnConfigure(); }, [this] { OnRefresh(); }, [this] { CreateOwnControls(); }},
        {kCodeColumn, QCoreApplication::translate("CAllDeviceDlg", "设备类别"),
         [this](const QStringList &cells) { return FamilyName(families, cells[kCodeColumn]); }});
    OnInitDialog();
}

// The status text, the batch address button and the conflict count; the
// batch button comes before the list tools in the Tab order.
void CAllDeviceDlg::CreateOwnControls()
{
    statusText = TemplateText(this, IDC_STATUS, QString());
    statusText->show();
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
    dsSkinWindow(statusText, platform::skin::kKindStatic, u"bluestatic"_s, kSkinNow);
    deviceList->SetColumnToolTip(
        kCodeColumn, [this](const QString &code) { return FamilyName(families, code); });
    frame->CountText()->setText(UiText("CAllDeviceDlg", kEmptyCount));
    statusText->setText(QCoreApplication::translate("CAllDeviceDlg", "正在初始化设备列表..."));
    statusText->show();
    // The configure button stays enabled during this first collection.
    StartCollecting();
    frame->SetBelowList([this](int listBottom) { return PlaceOwnControls(listBottom); });
    frame->StartLayout();
}

// The change status line stands right of the status text, which keeps its place.
int CAllDeviceDlg::PlaceOwnControls(int listBottom)
{
    statusText->setGeometry(QRect(QPoint(kStatusX, listBottom + kStatusGap), kStatusSize));
    batchButton->setGeometry(QRect(QPoint(kBatchX, listBottom + kBatchGap), kBatchSize));
    conflictText->setGeometry(QRect(QPoint(kConflictX, listBottom + kConflictGap), kConflictSize));
    return kChangeStatusBesideX;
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
    frame->CountText()->setText(UiText("CAllDeviceDlg", kEmptyCount));
    frame->ConfigureButton()->setEnabled(false);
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
    frame->ConfigureButton()->setEnabled(true);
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
    frame->CountText()->setText(UiText("CAllDeviceDlg", kFilledCountPrefix) +
                                QString::number(items.size()));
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
    const int row = frame->SelectedRowOrHint();
    if (row < 0)
        return;
    const std::optional<AllDeviceItem> device = allDevices->Find(
        deviceList->GetItemText(row, kMacColumn), deviceList->GetItemText(row, kIpColumn));
    if (!device || !families)
        return;
    if (const FamilyConfigureFunction configure =
            FamilyConfigureFor(families(), device->familyCode))
        configure(*device, this, frame->ChangeStatus());
}
