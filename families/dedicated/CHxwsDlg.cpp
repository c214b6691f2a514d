#include "CHxwsDlg.h"

#include "AnsiCodePage.h"
#include "CReportCtrl.h"
#include "CSearchChannels.h"
#include "CSetHxwsDlg.h"
#include "CTitleStatic.h"
#include "DeviceWebPage.h"
#include "DialogItems.h"
#include "HxwsAllDevices.h"
#include "HxwsConfiguration.h"
#include "HxwsFoundDevices.h"
#include "HxwsMulticastSearch.h"
#include "HxwsNetError.h"
#include "ListPageLayout.h"
#include "MainAllDevices.h"
#include "SkinKit.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <array>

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
    kMaskColumn
};

struct ListColumn {
    QStringView heading;
    int width;
};

// The ID column is hidden: it only numbers the rows in foundDevices' order.
constexpr std::array<ListColumn, 7> kColumns{{
    {u"ID", 0},
    {u"设备名称", 160},
    {u"IP地址", 110},
    {u"HTTP端口", 80},
    {u"MAC地址", 130},
    {u"网关", 110},
    {u"子网掩码", 120},
}};

constexpr int kSkinNow = 1;

template <std::size_t Width> QString FieldToUnicode(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

SearchLibHandle Endpoint(void *handle)
{
    return static_cast<SearchLibHandle>(handle);
}

QPushButton *TemplateButton(QWidget *page, int id, const QString &text)
{
    auto *button = new QPushButton(text, page);
    SetDlgCtrlID(button, id);
    button->show();
    return button;
}

} // namespace

CHxwsDlg::CHxwsDlg() : channels(CSearchChannels::GetInstance()) {}

CHxwsDlg::~CHxwsDlg()
{
    // A reply callback that is still running waits on this page; closing the
    // queue first releases it, so the close below never waits for it.
    CloseMessageQueue();
    SearchLibClose(Endpoint(multicastHandle));
}

void CHxwsDlg::Create(QWidget *parent)
{
    setParent(parent);
    deviceList = new CReportCtrl(this);
    SetDlgCtrlID(deviceList, IDC_DEVICE_LIST);
    deviceList->show();
    configureButton = TemplateButton(this, IDC_CONFIGURE, u"设备配置"_s);
    searchButton = TemplateButton(this, IDC_SEARCH, u"搜索"_s);
    countText = new QLabel(u"设备总数："_s, this);
    SetDlgCtrlID(countText, IDC_DEVICE_COUNT);
    countText->show();
    connect(configureButton, &QPushButton::clicked, this, [this] { OnConfigure(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(deviceList, &CPlainListCtrl::listDoubleClicked, this, [this] { OnListDblClk(); });
    OnInitDialog();
}

void CHxwsDlg::OnInitDialog()
{
    titleStrip = new CTitleStatic(this);
    titleStrip->Create(QString(), QRect(), this, IDC_TITLE);
    CreateDeviceList();
    ApplySkin(this, u"nodialog"_s);
    dsSkinWindow(titleStrip, platform::skin::kKindStatic, u"panel_title_hxws"_s, kSkinNow);
    dsSkinWindow(countText, platform::skin::kKindStatic, u"bluestatic"_s, kSkinNow);
    if (OpenMulticastSearch(channels) != 0) {
        EndOnNetError();
        return;
    }
    multicastHandle = channels->multicastHandle;
    StartSearching();
    layoutReady = true;
    LayoutControls();
}

void CHxwsDlg::CreateDeviceList()
{
    for (int column = 0; column < int(kColumns.size()); ++column) {
        const ListColumn &listColumn = kColumns[std::size_t(column)];
        deviceList->InsertColumn(column, listColumn.heading.toString(), listColumn.width);
    }
}

// A registration that returns 0 asks for one extra search at once, against
// the loss of a multicast datagram.
void CHxwsDlg::StartSearching()
{
    const SearchLibHandle endpoint = Endpoint(multicastHandle);
    if (SearchLibSetCallback(endpoint, &HxwsSearchCallback, GetSafeHwnd()) == 0)
        SearchLibSearch(endpoint);
    SearchLibSearch(endpoint);
}

void CHxwsDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (layoutReady)
        LayoutControls();
}

void CHxwsDlg::LayoutControls()
{
    LayoutListPage(rect().size(),
                   {titleStrip, deviceList, configureButton, searchButton, countText});
}

platform::LRESULT CHxwsDlg::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam)
{
    if (message == platform::WM_HXWS_DEVICE_FOUND && wParam != 0)
        return OnDeviceFound(*reinterpret_cast<const HxwsDeviceInfo *>(wParam));
    return platform::CWindow::WindowProc(message, wParam, lParam);
}

// The record is the library's until this returns: InsertDevice keeps a copy.
platform::LRESULT CHxwsDlg::OnDeviceFound(const HxwsDeviceInfo &record)
{
    if (!InsertDevice(&foundDevices, record))
        return 0;
    if (const std::shared_ptr<AllDeviceList> allDevices = MainAllDevices())
        AddAllDeviceItem(allDevices.get(), record);
    RefreshDeviceList();
    return 0;
}

// Rows are inserted at the top from the last record back, so that row k
// ends up showing foundDevices[k] with the hidden ID k + 1.
void CHxwsDlg::RefreshDeviceList()
{
    deviceList->DeleteAllItems();
    for (int i = int(foundDevices.size()) - 1; i >= 0; --i) {
        const HxwsDeviceInfo &device = foundDevices[std::size_t(i)];
        deviceList->InsertItem(0, QString::number(i + 1));
        deviceList->SetItemText(0, kIpColumn, FieldToUnicode(device.ip));
        deviceList->SetItemText(0, kNameColumn, FieldToUnicode(device.name));
        deviceList->SetItemText(0, kMaskColumn, FieldToUnicode(device.netmask));
        deviceList->SetItemText(0, kMacColumn, FieldToUnicode(device.mac));
        deviceList->SetItemText(0, kGatewayColumn, FieldToUnicode(device.gateway));
        deviceList->SetItemText(0, kPortColumn, FieldToUnicode(device.httpPort));
    }
    countText->setText(u"设备总数：%1"_s.arg(foundDevices.size()));
}

void CHxwsDlg::OnSearch()
{
    foundDevices.clear();
    deviceList->DeleteAllItems();
    SearchLibSearch(Endpoint(multicastHandle));
}

void CHxwsDlg::OnConfigure()
{
    const int row = deviceList->GetSelectionMark();
    if (row < 0 || !deviceList->GetItemState(row, CPlainListCtrl::kItemSelected)) {
        dsMessageBox(this, u"请选择需要配置的设备"_s, u"提示"_s, platform::skin::kIconInformation);
        return;
    }
    if (foundDevices.empty())
        return;
    // The rows may have been re-sorted by a header click: the record is found
    // by the row's MAC and IP, never by its index.
    const HxwsDeviceInfo *found = FindDevice(deviceList->GetItemText(row, kMacColumn),
                                             deviceList->GetItemText(row, kIpColumn));
    if (!found)
        return;
    // Replies may still arrive while the dialog runs and grow foundDevices, so
    // the command is built from a copy of the record, not from its slot.
    const HxwsDeviceInfo device = *found;
    CSetHxwsDlg dialog(this);
    dialog.device = device;
    if (dialog.exec() == QDialog::Accepted)
        SendHxwsConfiguration(Endpoint(multicastHandle), device, dialog.AcceptedValues());
}

const HxwsDeviceInfo *CHxwsDlg::FindDevice(const QString &mac, const QString &ip) const
{
    for (const HxwsDeviceInfo &device : foundDevices) {
        if (FieldToUnicode(device.mac) == mac && FieldToUnicode(device.ip) == ip)
            return &device;
    }
    return nullptr;
}

void CHxwsDlg::OnListDblClk()
{
    OpenSelectedDevicePage(*deviceList, kIpColumn, kPortColumn);
}
