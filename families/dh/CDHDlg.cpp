#include "CDHDlg.h"

#include "AllDeviceItem.h"
#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CPlainListCtrl.h"
#include "CSetDh.h"
#include "ChangeVerifier.h"
#include "DhChanges.h"
#include "DhRecordText.h"
#include "DhRegistration.h"
#include "MainAllDevices.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>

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

constexpr ListPageColumn kColumns[] = {
    {u"ID", 0},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "设备名称"), 160},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "IP地址"), 110},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "HTTP端口"), 80},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "MAC地址"), 130},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "网关"), 110},
    {PORTICO_TRANSLATE_NOOP("CDHDlg", "子网掩码"), 120},
};

// A double click opens nothing on this page.
constexpr CListPageFrame::Setup kFrame{
    .context = "CDHDlg",
    .ids = {CDHDlg::IDC_TITLE, CDHDlg::IDC_DEVICE_LIST, CDHDlg::IDC_CONFIGURE, CDHDlg::IDC_SEARCH,
            CDHDlg::IDC_DEVICE_COUNT},
    .titleSkin = u"panel_title_dh",
    .columns = kColumns,
    .texts = {PORTICO_TRANSLATE_NOOP("CDHDlg", "参数配置"),
              PORTICO_TRANSLATE_NOOP("CDHDlg", "搜索"),
              PORTICO_TRANSLATE_NOOP("CDHDlg", "设备总数:"),
              PORTICO_TRANSLATE_NOOP("CDHDlg", "请选择需要配置的设备"),
              PORTICO_TRANSLATE_NOOP("CDHDlg", "提示")},
    .autoDefault = CListPageFrame::AutoDefault::kOff,
    .webPage = std::nullopt};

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
    deviceList = new CPlainListCtrl(this);
    frame = new CListPageFrame(this, *this, deviceList, kFrame,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    BatchAddressButton::AddTo(*frame, DhRegistration().readdress,
                              BatchAddressButton::ByRowIndex(foundDevices, ToAllDeviceItem));
    frame->StartLayout();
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
    frame->CountText()->setText(QCoreApplication::translate("CDHDlg", "设备总数：") +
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
    const int row = frame->SelectedRow();
    if (row < 0 || std::size_t(row) >= foundDevices.size()) {
        frame->ShowSelectHint();
        return;
    }
    CSetDh dialog(this);
    dialog.device = std::make_unique<DhDeviceInfo>(foundDevices[std::size_t(row)]);
    dialog.changeSent = [this](const ChangeCommand &command) {
        VerifyChange(command, frame->ChangeStatus());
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
