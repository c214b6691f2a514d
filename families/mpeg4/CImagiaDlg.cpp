#include "CImagiaDlg.h"

#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CReportCtrl.h"
#include "CSearchChannels.h"
#include "CSetImagiaDlg.h"
#include "ChangeVerifier.h"
#include "ImagiaBroadcast.h"
#include "ImagiaChanges.h"
#include "ImagiaReceiver.h"
#include "ImagiaRegistration.h"
#include "ImagiaRequest.h"
#include "ImagiaThreadFailureBox.h"
#include "MainAllDevices.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

enum Column { kNameColumn, kIpColumn, kPortColumn, kMacColumn, kGatewayColumn, kNetmaskColumn };

constexpr std::array<ListPageColumn, 6> kColumns{{
    {PORTICO_TRANSLATE_NOOP("CImagiaDlg", "设备名称"), 160},
    {PORTICO_TRANSLATE_NOOP("CImagiaDlg", "IP地址"), 110},
    {PORTICO_TRANSLATE_NOOP("CImagiaDlg", "HTTP端口"), 80},
    {PORTICO_TRANSLATE_NOOP("CImagiaDlg", "MAC地址"), 130},
    {PORTICO_TRANSLATE_NOOP("CImagiaDlg", "网关"), 110},
    {PORTICO_TRANSLATE_NOOP("CImagiaDlg", "子网掩码"), 120},
}};

constexpr CListPageFrame::Setup kFrame{
    .context = "CImagiaDlg",
    .ids = {CImagiaDlg::IDC_TITLE, CImagiaDlg::IDC_DEVICE_LIST, CImagiaDlg::IDC_CONFIGURE,
            CImagiaDlg::IDC_SEARCH, CImagiaDlg::IDC_DEVICE_COUNT},
    .titleSkin = u"panel_title_imagia",
    .columns = kColumns,
    .texts = {PORTICO_TRANSLATE_NOOP("CImagiaDlg", "参数配置"),
              PORTICO_TRANSLATE_NOOP("CImagiaDlg", "搜索"),
              PORTICO_TRANSLATE_NOOP("CImagiaDlg", "设备总数："),
              PORTICO_TRANSLATE_NOOP("CImagiaDlg", "请选择需要配置的设备"),
              PORTICO_TRANSLATE_NOOP("CImagiaDlg", "提示")},
    .autoDefault = CListPageFrame::AutoDefault::kAsWindow,
    .webPage = CListPageFrame::WebPageColumns{kIpColumn, kPortColumn}};

AllDeviceItem ToAllDeviceItem(const ImagiaDeviceInfo &record)
{
    AllDeviceItem item;
    item.name = ImagiaText(record.name);
    item.mac = ImagiaText(record.mac);
    item.ip = ImagiaAddressIp(record);
    item.netmask = ImagiaText(record.netmask);
    item.gateway = ImagiaText(record.gateway);
    item.httpPort = record.httpPort;
    item.familyCode = FamilyCode::kMpeg4;
    return item;
}

} // namespace

CImagiaDlg::CImagiaDlg()
    : changeVerifier(new ChangeVerifier([this] { SendSearch(); }, [this] { OnSearch(); }, this)),
      channels(CSearchChannels::GetInstance()),
      receiver(std::make_unique<ImagiaReceiver>(*this, ImagiaThreadFailureBox(this))),
      addressSweep([this](std::span<const quint32> addresses) { QueryAddresses(addresses); })
{
}

CImagiaDlg::~CImagiaDlg()
{
    receiver->Stop();
}

void CImagiaDlg::Create(QWidget *parent)
{
    setParent(parent);
    OnInitDialog();
}

void CImagiaDlg::OnInitDialog()
{
    deviceList = new CReportCtrl(this);
    frame = new CListPageFrame(this, *this, deviceList, kFrame,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    BatchAddressButton::AddTo(
        *frame, ImagiaRegistration().readdress,
        BatchAddressButton::ByMacAndIp(*deviceList, kMacColumn, kIpColumn, foundDevices,
                                       &ImagiaFoundDevices::FindByIp, ToAllDeviceItem));

    receiver->InitSearchNetwork();
    // Sent without waiting for the receiver's bind: the re-send covers answers that come earlier.
    SendSearch();
    SetTimer(kResendTimer, kResendDelayMs);
    frame->StartLayout();
}

// The broadcast socket reaches only the default route's segment: the search
// also leaves from every adapter, for the devices of the other segments.
void CImagiaDlg::SendSearch()
{
    const QByteArray request = imagia::SearchRequest();
    receiver->ForgetAnswers();
    BroadcastQuery(channels, request.constData(), static_cast<int>(request.size()));
    BroadcastFromAdapters(request.constData(), static_cast<int>(request.size()));
}

void CImagiaDlg::SearchAddresses(const QList<quint32> &addresses)
{
    addressSweep.Start(addresses);
}

void CImagiaDlg::QueryAddresses(std::span<const quint32> addresses)
{
    const QByteArray request = imagia::SearchRequest();
    for (const quint32 address : addresses)
        QueryAddress(channels, request.constData(), static_cast<int>(request.size()), address);
}

platform::LRESULT CImagiaDlg::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                         platform::LPARAM lParam)
{
    switch (message) {
    case platform::kWmClose:
        platform::PostQuitMessage(kSecondInstanceExitCode);
        break;
    case platform::kWmTimer:
        if (wParam == kResendTimer) {
            KillTimer(kResendTimer);
            SendSearch();
        }
        break;
    case platform::kWmImagiaBindFailed:
        OnBindFailed();
        break;
    case platform::kWmImagiaDeviceFound:
        OnDeviceFound(
            std::unique_ptr<ImagiaDeviceInfo>(reinterpret_cast<ImagiaDeviceInfo *>(wParam)));
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

// Another copy of the program holds the answer port: this one ends.
void CImagiaDlg::OnBindFailed()
{
    dsMessageBox(this, u"You can't run two instances at one time !!!"_s,
                 QCoreApplication::translate("CImagiaDlg", "提示"),
                 platform::skin::kIconInformation);
    PostWindowMessage(platform::kWmClose);
}

void CImagiaDlg::OnDeviceFound(std::unique_ptr<ImagiaDeviceInfo> record)
{
    if (!record)
        return;
    // Every answer reaches the change watch, a repeated one included.
    if (changeVerifier->Pending() && changeVerifier->Watches(ImagiaText(record->mac)))
        changeVerifier->See(imagia::AnswerValues(*record));
    if (foundDevices.Add(*record))
        ShowNewDevice();
    FeedAllDevices(*record);
    frame->CountText()->setText(
        QCoreApplication::translate("CImagiaDlg", "设备总数:%1").arg(foundDevices.size()));
}

void CImagiaDlg::FeedAllDevices(const ImagiaDeviceInfo &record)
{
    const std::shared_ptr<AllDeviceList> allDevices = MainAllDevices();
    if (!allDevices)
        return;
    allDevices->Add(ToAllDeviceItem(record), {SameDeviceTest::kMacAndAddress},
                    {ImagiaText(record.address), {}});
}

// The rows show foundDevices in its order. A new entry only adds the last
// row, unless a header click re-sorted the rows: then they are listed afresh.
void CImagiaDlg::ShowNewDevice()
{
    if (deviceList->GetSortColumn() >= 0) {
        RefreshDeviceList();
        return;
    }
    const int row = deviceList->GetItemCount();
    SetRow(row, foundDevices[std::size_t(row)]);
}

void CImagiaDlg::RefreshDeviceList()
{
    deviceList->DeleteAllItems();
    for (int row = 0; row < static_cast<int>(foundDevices.size()); ++row)
        SetRow(row, foundDevices[static_cast<std::size_t>(row)]);
}

void CImagiaDlg::SetRow(int row, const ImagiaDeviceInfo &device)
{
    deviceList->InsertItem(row, ImagiaText(device.name));
    deviceList->SetItemText(row, kIpColumn, ImagiaAddressIp(device));
    deviceList->SetItemText(row, kPortColumn, QString::number(device.httpPort));
    deviceList->SetItemText(row, kMacColumn, ImagiaText(device.mac));
    deviceList->SetItemText(row, kGatewayColumn, ImagiaText(device.gateway));
    deviceList->SetItemText(row, kNetmaskColumn, ImagiaText(device.netmask));
}

void CImagiaDlg::OnSearch()
{
    deviceList->DeleteAllItems();
    foundDevices.Clear();
    frame->CountText()->setText(QCoreApplication::translate("CImagiaDlg", "设备总数：0"));
    SendSearch();
    SetTimer(kResendTimer, kResendDelayMs);
}

void CImagiaDlg::OnConfigure()
{
    const int row = frame->SelectedRowOrHint();
    if (row < 0)
        return;
    if (foundDevices.empty())
        return;
    // The rows may have been re-sorted by a header click: the record is found
    // by the row's MAC and IP, never by its index.
    const ImagiaDeviceInfo *found = foundDevices.FindByIp(deviceList->GetItemText(row, kMacColumn),
                                                          deviceList->GetItemText(row, kIpColumn));
    if (!found)
        return;
    CSetImagiaDlg dialog(this);
    // Answers may still arrive while the dialog runs and grow foundDevices,
    // so the dialog gets its own copy of the record.
    dialog.device = *found;
    dialog.changeSent = [this](const ChangeCommand &command) {
        VerifyChange(command, frame->ChangeStatus());
    };
    dialog.exec();
}

void CImagiaDlg::VerifyChange(const ChangeCommand &command, QLabel *statusLine)
{
    changeVerifier->Start(command, statusLine);
}
