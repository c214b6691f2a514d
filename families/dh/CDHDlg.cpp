#include "CDHDlg.h"

#include "AllDeviceItem.h"
#include "BatchAddressButton.h"
#include "CPlainListCtrl.h"
#include "CSetDh.h"
#include "CTitleStatic.h"
#include "ChangeVerifier.h"
#include "DhChanges.h"
#include "DhRecordText.h"
#include "DhRegistration.h"
#include "DialogItems.h"
#include "ListPageLayout.h"
#include "ListPageTools.h"
#include "MainAllDevices.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace
{

enum Column {
    kIdColumn,
    kNameColumn,
    kIpColumn,
    kPortColumn,
    kMacColumn,
    kGatewayColumn,
    kNetmaskColumn
};

struct ColumnSpec {
    QStringView heading;
    int width;
};

constexpr ColumnSpec kColumns[] = {
    {u"ID", 0},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "设备名称"), 160},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "IP地址"), 110},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "HTTP端口"), 80},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "MAC地址"), 130},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "网关"), 110},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "子网掩码"), 120},
};

QPushButton *PageButton(QWidget *page, int id, const QString &text)
{
    auto *button = new QPushButton(text, page);
    SetDlgCtrlID(button, id);
    button->setAutoDefault(false);
    button->show();
    return button;
}

AllDeviceItem ToAllDeviceItem(const DhDeviceInfo &device)
{
    AllDeviceItem item;
    item.name = DhFieldText(device.name);
    item.mac = DhFieldText(device.mac);
    item.ip = DhFieldText(device.ip);
    item.netmask = DhFieldText(device.netmask);
    item.gateway = DhFieldText(device.gateway);
    item.httpPort = device.httpPort;
    item.familyCode = FamilyCode::kDh;
    return item;
}

} // namespace

CDHDlg::CDHDlg()
    : changeVerifier(
          new ChangeVerifier([this] { DhSdkStartSearch(&CDHDlg::DhSearchCallback, this, nullptr); },
                             [this] { OnSearch(); }, this)),
      addressSweep([this](std::span<const quint32> addresses) { SearchTargets(addresses); })
{
}

CDHDlg::~CDHDlg()
{
    CloseMessageQueue();
    DhSdkCleanup();
    ClearDevices();
}

void CDHDlg::Create(QWidget *parent)
{
    setParent(parent);
    OnInitDialog();
}

void CDHDlg::OnInitDialog()
{
    titleStrip = new CTitleStatic(this);
    titleStrip->Create(QString(), QRect(), this, IDC_TITLE);
    deviceList = new CPlainListCtrl(this);
    SetDlgCtrlID(deviceList, IDC_DEVICE_LIST);
    for (int column = 0; column < int(std::size(kColumns)); ++column)
        deviceList->InsertColumn(column, UiText("CDHDlg", kColumns[column].heading),
                                 kColumns[column].width);
    deviceList->show();
    configureButton =
        PageButton(this, IDC_CONFIGURE, QCoreApplication::translate("CDHDlg", "参数配置"));
    searchButton = PageButton(this, IDC_SEARCH, QCoreApplication::translate("CDHDlg", "搜索"));
    countText = new QLabel(QCoreApplication::translate("CDHDlg", "设备总数:"), this);
    SetDlgCtrlID(countText, IDC_DEVICE_COUNT);
    countText->show();
    connect(configureButton, &QPushButton::clicked, this, [this] { OnConfigure(); });
    connect(deviceList, &CPlainListCtrl::listEnterPressed, this, [this] { OnConfigure(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { OnSearch(); });

    ApplySkin(this, u"nodialog"_s);
    dsSkinWindow(titleStrip, platform::skin::kKindStatic, u"panel_title_dh"_s, 1);
    dsSkinWindow(countText, platform::skin::kKindStatic, u"bluestatic"_s, 1);
    changeStatus = CreateChangeStatusLine(this);
    listTools = new ListPageTools(this, deviceList);
    // Row k shows foundDevices[k].
    batchAddress =
        new BatchAddressButton(this, deviceList, DhRegistration().readdress,
                               [this](int row) -> std::optional<AllDeviceItem> {
                                   if (row < 0 || std::size_t(row) >= foundDevices.size())
                                       return std::nullopt;
                                   return ToAllDeviceItem(foundDevices[std::size_t(row)]);
                               });
    layoutReady = true;
    LayoutControls();
    ClearDevices();

    DhSdkInit(&CDHDlg::DhDisconnectCallback, this);
    DhSdkStartSearch(&CDHDlg::DhSearchCallback, this, nullptr);
}

void CDHDlg::SearchAddresses(const QList<quint32> &addresses)
{
    addressSweep.Start(addresses);
}

// A search by unicast replaces the callback like any search, with the same
// one: the replies join the rows.
void CDHDlg::SearchTargets(std::span<const quint32> addresses)
{
    DhSearchTargets targets{sizeof(DhSearchTargets), addresses.data(), addresses.size()};
    DhSdkStartSearch(&CDHDlg::DhSearchCallback, this, &targets);
}

void CDHDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (layoutReady)
        LayoutControls();
}

void CDHDlg::LayoutControls()
{
    const int listBottom = LayoutListPage(
        rect().size(), {titleStrip, deviceList, configureButton, searchButton, countText});
    PlaceChangeStatusLine(rect().size(), listBottom, changeStatus, batchAddress->Place(listBottom));
    listTools->Place(rect().size(), listBottom);
}

void DHNETSDK_CALL CDHDlg::DhDisconnectCallback(long long, const char *, int, void *) {}

void DHNETSDK_CALL CDHDlg::DhSearchCallback(const DhDeviceInfo *device, void *context)
{
    auto *page = static_cast<CDHDlg *>(context);
    if (!device || !page)
        return;
    // The page's list is window-thread data: the record goes there and back
    // synchronously, and only a device new to the page reaches the
    // all-devices list, under that list's own lock, here on the SDK's thread.
    const platform::LRESULT isNew = platform::SendWindowMessage(
        page->GetSafeHwnd(), WM_DH_DEVICE_FOUND, reinterpret_cast<platform::WPARAM>(device), 0);
    if (isNew)
        AddAllDeviceItem(*device);
}

platform::LRESULT CDHDlg::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                     platform::LPARAM)
{
    if (message != WM_DH_DEVICE_FOUND || !wParam)
        return 0;
    return HandleDhDevice(*reinterpret_cast<const DhDeviceInfo *>(wParam)) ? 1 : 0;
}

// Row k shows foundDevices[k]: a new device adds the last row, and a device
// reported again leaves the rows as they are, since listing them again would
// show the same. The count text is written in both cases. Every reply goes to
// the change watch first, a repeated one included.
bool CDHDlg::HandleDhDevice(const DhDeviceInfo &device)
{
    if (changeVerifier->Pending() && changeVerifier->Watches(DhFieldText(device.mac)))
        changeVerifier->See(dh::AnswerValues(device));
    const bool added = foundDevices.Add(device);
    if (added)
        AddRow(int(foundDevices.size()) - 1, device);
    countText->setText(QCoreApplication::translate("CDHDlg", "设备总数：") +
                       QString::number(foundDevices.size()));
    return added;
}

void CDHDlg::AddRow(int row, const DhDeviceInfo &device)
{
    deviceList->InsertItem(row, QString::number(row + 1));
    deviceList->SetItemText(row, kIpColumn, DhFieldText(device.ip));
    deviceList->SetItemText(row, kNameColumn, DhFieldText(device.name));
    deviceList->SetItemText(row, kNetmaskColumn, DhFieldText(device.netmask));
    deviceList->SetItemText(row, kMacColumn, DhFieldText(device.mac));
    deviceList->SetItemText(row, kGatewayColumn, DhFieldText(device.gateway));
    deviceList->SetItemText(row, kPortColumn, QString::number(device.httpPort));
}

void CDHDlg::AddAllDeviceItem(const DhDeviceInfo &device)
{
    const std::shared_ptr<AllDeviceList> allDevices = MainAllDevices();
    if (!allDevices)
        return;
    allDevices->Add(ToAllDeviceItem(device), {SameDeviceTest::kMac});
}

void CDHDlg::AddListedToAllDevices()
{
    for (const auto &device : foundDevices.Records())
        AddAllDeviceItem(*device);
}

void CDHDlg::ClearDevices()
{
    foundDevices.Clear();
}

void CDHDlg::OnSearch()
{
    ClearDevices();
    deviceList->DeleteAllItems();
    DhSdkStartSearch(&CDHDlg::DhSearchCallback, this, nullptr);
}

void CDHDlg::OnConfigure()
{
    const int row = deviceList->GetSelectionMark();
    const bool selected =
        row >= 0 && deviceList->GetItemState(row, CPlainListCtrl::kItemSelected) != 0;
    if (!selected || std::size_t(row) >= foundDevices.size()) {
        dsMessageBox(this, QCoreApplication::translate("CDHDlg", "请选择需要配置的设备"),
                     QCoreApplication::translate("CDHDlg", "提示"),
                     platform::skin::kIconInformation);
        return;
    }
    CSetDh dialog(this);
    dialog.device = std::make_unique<DhDeviceInfo>(foundDevices[std::size_t(row)]);
    dialog.changeSent = [this](const ChangeCommand &command) {
        VerifyChange(command, changeStatus);
    };
    dialog.exec();
    dialog.device.reset();
}

void CDHDlg::VerifyChange(const ChangeCommand &command, QLabel *statusLine)
{
    changeVerifier->Start(command, statusLine);
}

std::optional<DhDeviceInfo> CDHDlg::FindDevice(const QString &mac, const QString &ip) const
{
    const DhDeviceInfo *found = foundDevices.Find(mac, ip);
    if (!found)
        return std::nullopt;
    return *found;
}
