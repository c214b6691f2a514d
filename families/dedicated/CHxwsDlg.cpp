#include "CHxwsDlg.h"

#include "AnsiCodePage.h"
#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CReportCtrl.h"
#include "CSearchChannels.h"
#include "CSetHxwsDlg.h"
#include "ChangeVerifier.h"
#include "HxwsAllDevices.h"
#include "HxwsChanges.h"
#include "HxwsConfiguration.h"
#include "HxwsFoundDevices.h"
#include "HxwsMulticastSearch.h"
#include "HxwsNetError.h"
#include "HxwsRegistration.h"
#include "MainAllDevices.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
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

// The ID column is hidden: it only numbers the rows in foundDevices' order.
constexpr std::array<ListPageColumn, 7> kColumns{{
    {u"ID", 0},
    {PORTICO_TRANSLATE_NOOP("CHxwsDlg", "设备名称"), 160},
    {PORTICO_TRANSLATE_NOOP("CHxwsDlg", "IP地址"), 110},
    {PORTICO_TRANSLATE_NOOP("CHxwsDlg", "HTTP端口"), 80},
    {PORTICO_TRANSLATE_NOOP("CHxwsDlg", "MAC地址"), 130},
    {PORTICO_TRANSLATE_NOOP("CHxwsDlg", "网关"), 110},
    {PORTICO_TRANSLATE_NOOP("CHxwsDlg", "子网掩码"), 120},
}};

template <std::size_t Width> QString FieldToUnicode(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

SearchLibHandle Endpoint(void *handle)
{
    return static_cast<SearchLibHandle>(handle);
}

constexpr CListPageFrame::Setup kFrame{
    .context = "CHxwsDlg",
    .ids = {CHxwsDlg::IDC_TITLE, CHxwsDlg::IDC_DEVICE_LIST, CHxwsDlg::IDC_CONFIGURE,
            CHxwsDlg::IDC_SEARCH, CHxwsDlg::IDC_DEVICE_COUNT},
    .titleSkin = u"panel_title_hxws",
    .columns = kColumns,
    .texts = {PORTICO_TRANSLATE_NOOP("CHxwsDlg", "设备配置"),
              PORTICO_TRANSLATE_NOOP("CHxwsDlg", "搜索"),
              PORTICO_TRANSLATE_NOOP("CHxwsDlg", "设备总数："),
              PORTICO_TRANSLATE_NOOP("CHxwsDlg", "请选择需要配置的设备"),
              PORTICO_TRANSLATE_NOOP("CHxwsDlg", "提示")},
    .autoDefault = CListPageFrame::AutoDefault::kAsWindow,
    .webPage = CListPageFrame::WebPageColumns{kIpColumn, kPortColumn}};

} // namespace

CHxwsDlg::CHxwsDlg()
    : changeVerifier(new ChangeVerifier([this] { SearchLibSearch(Endpoint(multicastHandle)); },
                                        [this] { OnSearch(); }, this)),
      channels(CSearchChannels::GetInstance()), configurationSender(GetSafeHwnd())
{
    // The one handler of the messages this page never got: each owner of a
    // record travelling to the page frees its own.
    SetUndeliveredHandler(&HxwsConfigurationSender::FreeUndelivered);
}

CHxwsDlg::~CHxwsDlg()
{
    // A reply callback that is still running waits on this page; closing the
    // queue first releases it, so the close below never waits for it. The
    // configuration thread calls into the endpoint, so it ends before the
    // endpoint is closed.
    CloseMessageQueue();
    configurationSender.Stop();
    SearchLibClose(Endpoint(multicastHandle));
}

void CHxwsDlg::Create(QWidget *parent)
{
    setParent(parent);
    OnInitDialog();
}

void CHxwsDlg::OnInitDialog()
{
    deviceList = new CReportCtrl(this);
    frame = new CListPageFrame(this, *this, deviceList, kFrame,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    BatchAddressButton::AddTo(
        *frame, HxwsRegistration().readdress,
        BatchAddressButton::ByMacAndIp(*deviceList, kMacColumn, kIpColumn, foundDevices,
                                       &HxwsFoundDevices::FindDevice, ToAllDeviceItem));
    if (OpenMulticastSearch(channels) != 0) {
        EndOnNetError();
        return;
    }
    multicastHandle = channels->multicastHandle;
    StartSearching();
    frame->StartLayout();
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

platform::LRESULT CHxwsDlg::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam)
{
    if (message == platform::kWmHxwsDeviceFound && wParam != 0)
        return OnDeviceFound(*reinterpret_cast<const HxwsDeviceInfo *>(wParam));
    if (message == WM_HXWS_CONFIGURED && wParam != 0)
        return OnConfigured(wParam);
    return platform::CWindow::WindowProc(message, wParam, lParam);
}

// The record is the library's until this returns: InsertDevice keeps a copy.
// The sending library thread waits meanwhile, so this stays short. Every
// reply reaches the change watch first, a repeat that InsertDevice drops too.
platform::LRESULT CHxwsDlg::OnDeviceFound(const HxwsDeviceInfo &record)
{
    if (changeVerifier->Pending() && changeVerifier->Watches(hxws::Identity(record)))
        changeVerifier->See(hxws::AnswerValues(record));
    const std::optional<std::size_t> position = foundDevices.InsertDevice(record);
    if (!position)
        return 0;
    if (const std::shared_ptr<AllDeviceList> allDevices = MainAllDevices())
        AddAllDeviceItem(allDevices.get(), record);
    ShowStoredDevice(*position);
    return 0;
}

// Row k shows foundDevices[k] with the hidden ID k + 1. A newly stored record
// gets its own row at its position and the rows after it their new IDs; after
// a header click re-sorted the rows they are all listed afresh.
void CHxwsDlg::ShowStoredDevice(std::size_t position)
{
    if (deviceList->GetSortColumn() >= 0) {
        RefreshDeviceList();
        return;
    }
    const int row = int(position);
    deviceList->InsertItem(row, QString::number(row + 1));
    SetRowCells(row, foundDevices[position]);
    QStringList laterIds;
    for (int later = row + 1; later < int(foundDevices.size()); ++later)
        laterIds.append(QString::number(later + 1));
    deviceList->SetColumnTexts(kIdColumn, row + 1, laterIds);
    ShowCount();
}

void CHxwsDlg::RefreshDeviceList()
{
    deviceList->DeleteAllItems();
    for (int row = 0; row < int(foundDevices.size()); ++row) {
        deviceList->InsertItem(row, QString::number(row + 1));
        SetRowCells(row, foundDevices[std::size_t(row)]);
    }
    ShowCount();
}

void CHxwsDlg::SetRowCells(int row, const HxwsDeviceInfo &device)
{
    deviceList->SetItemText(row, kIpColumn, FieldToUnicode(device.ip));
    deviceList->SetItemText(row, kNameColumn, FieldToUnicode(device.name));
    deviceList->SetItemText(row, kMaskColumn, FieldToUnicode(device.netmask));
    deviceList->SetItemText(row, kMacColumn, FieldToUnicode(device.mac));
    deviceList->SetItemText(row, kGatewayColumn, FieldToUnicode(device.gateway));
    deviceList->SetItemText(row, kPortColumn, FieldToUnicode(device.httpPort));
}

void CHxwsDlg::ShowCount()
{
    frame->CountText()->setText(
        QCoreApplication::translate("CHxwsDlg", "设备总数：%1").arg(foundDevices.size()));
}

void CHxwsDlg::OnSearch()
{
    foundDevices.Clear();
    deviceList->DeleteAllItems();
    SearchLibSearch(Endpoint(multicastHandle));
}

void CHxwsDlg::OnConfigure()
{
    const int row = frame->SelectedRowOrHint();
    if (row < 0)
        return;
    if (foundDevices.empty())
        return;
    // The rows may have been re-sorted by a header click: the record is found
    // by the row's MAC and IP, never by its index.
    const HxwsDeviceInfo *found = foundDevices.FindDevice(deviceList->GetItemText(row, kMacColumn),
                                                          deviceList->GetItemText(row, kIpColumn));
    if (!found)
        return;
    // Replies may still arrive while the dialog runs and grow foundDevices, so
    // the command is built from a copy of the record, not from its slot.
    const HxwsDeviceInfo device = *found;
    CSetHxwsDlg dialog(this);
    dialog.device = device;
    if (dialog.exec() != QDialog::Accepted)
        return;
    SendConfiguration(device, dialog.AcceptedValues(), this, frame->ChangeStatus());
}

void CHxwsDlg::SendConfiguration(const HxwsDeviceInfo &device,
                                 const HxwsConfigurationValues &values, QWidget *messageOwner,
                                 QLabel *statusLine, std::function<void(ChangeOutcome)> ended)
{
    const std::uint64_t ticket = ++nextTicket;
    outcomeDestinations.insert(ticket, {messageOwner, statusLine, std::move(ended)});
    if (configurationSender.Queue({ticket, Endpoint(multicastHandle), device, values}))
        return;
    const OutcomeDestination unsent = outcomeDestinations.take(ticket);
    if (unsent.ended)
        unsent.ended(ChangeOutcome::kNoAnswer);
}

// The page owns the record from here. A refusal is reported before the
// change's verification starts.
platform::LRESULT CHxwsDlg::OnConfigured(platform::WPARAM wParam)
{
    const std::unique_ptr<HxwsConfigurationResult> result =
        HxwsConfigurationSender::TakeResult(wParam);
    const OutcomeDestination destination = outcomeDestinations.take(result->ticket);
    if (result->outcome == HxwsConfigurationOutcome::Refused && destination.messageOwner)
        // Shown after "参数已保存" when the device refused the configuration.
        dsMessageBox(destination.messageOwner,
                     QCoreApplication::translate("CHxwsDlg", "设备拒绝了配置，请检查用户名和密码"),
                     QCoreApplication::translate("CHxwsDlg", "提示"), platform::skin::kIconError);
    if (destination.statusLine || destination.ended)
        changeVerifier->Start(
            hxws::ConfigurationChange(result->device, result->values, result->outcome),
            destination.statusLine, destination.ended);
    return 0;
}

void CHxwsDlg::VerifyChange(const ChangeCommand &command, QLabel *statusLine)
{
    changeVerifier->Start(command, statusLine);
}
