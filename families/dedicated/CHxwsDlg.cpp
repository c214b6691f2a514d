#include "CHxwsDlg.h"

#include "AllDevicesFeed.h"
#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CReportCtrl.h"
#include "CSetHxwsDlg.h"
#include "ChangeVerifier.h"
#include "HxwsChanges.h"
#include "HxwsConfiguration.h"
#include "HxwsFamily.h"
#include "HxwsNetError.h"
#include "HxwsRegistration.h"
#include "HxwsSession.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <span>
#include <vector>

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

// The hidden ID column only numbers the rows in listedDevices' order; the
// family's list columns follow it, each showing its value's text.
constexpr ListPageColumn kIdHeading{u"ID", 0};
constexpr int kFirstListColumn = kNameColumn;

std::vector<ListPageColumn> PageColumns(const std::vector<SchemaColumn> &listColumns)
{
    std::vector<ListPageColumn> columns{kIdHeading};
    for (const SchemaColumn &column : listColumns)
        columns.push_back({column.heading, column.width});
    return columns;
}

CListPageFrame::Setup FrameSetup(std::span<const ListPageColumn> columns)
{
    return {.context = "CHxwsDlg",
            .ids = {CHxwsDlg::IDC_TITLE, CHxwsDlg::IDC_DEVICE_LIST, CHxwsDlg::IDC_CONFIGURE,
                    CHxwsDlg::IDC_SEARCH, CHxwsDlg::IDC_DEVICE_COUNT},
            .titleSkin = u"panel_title_hxws",
            .columns = columns,
            .texts = {PORTICO_TRANSLATE_NOOP("CHxwsDlg", "设备配置"),
                      PORTICO_TRANSLATE_NOOP("CHxwsDlg", "搜索"),
                      PORTICO_TRANSLATE_NOOP("CHxwsDlg", "设备总数："),
                      PORTICO_TRANSLATE_NOOP("CHxwsDlg", "请选择需要配置的设备"),
                      PORTICO_TRANSLATE_NOOP("CHxwsDlg", "提示")},
            .autoDefault = CListPageFrame::AutoDefault::kAsWindow,
            // The frame opens the web page from the row's IP and port cells,
            // which show the record's texts unchanged.
            .webPage = CListPageFrame::WebPageColumns{kIpColumn, kPortColumn}};
}

} // namespace

CHxwsDlg::CHxwsDlg()
    : changeVerifier(
          new ChangeVerifier([this] { hxwsSession->SearchAgain(); }, [this] { OnSearch(); }, this)),
      family(HxwsFamily()), listColumns(family.ListColumns()),
      pageColumns(PageColumns(listColumns)), session(family.createSession({}, *this)),
      hxwsSession(static_cast<HxwsSession *>(session.get())), configurationSender(GetSafeHwnd())
{
    // The one handler of the messages this page never got: each owner of a
    // record travelling to the page frees its own.
    SetUndeliveredHandler(&HxwsConfigurationSender::FreeUndelivered);
    hxwsSession->SetReplyWatch([this](const HxwsDeviceInfo &reply) { WatchReply(reply); });
}

CHxwsDlg::~CHxwsDlg()
{
    // A reply callback that is still running waits on the session's window;
    // closing its queue first releases it, so neither the join nor the close
    // below waits for it. The configuration thread calls into the endpoint,
    // so it ends before the session closes the endpoint.
    CloseMessageQueue();
    hxwsSession->CloseMessageQueue();
    configurationSender.Stop();
    session->Stop();
}

platform::HWND CHxwsDlg::SessionWindow() const
{
    return hxwsSession->GetSafeHwnd();
}

void CHxwsDlg::Create(QWidget *parent)
{
    setParent(parent);
    OnInitDialog();
}

void CHxwsDlg::OnInitDialog()
{
    deviceList = new CReportCtrl(this);
    frame = new CListPageFrame(this, *this, deviceList, FrameSetup(pageColumns),
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    BatchAddressButton::AddTo(*frame, HxwsRegistration().readdress,
                              [this](int row) { return RowDevice(row); });
    if (!session->Start()) {
        EndOnNetError();
        return;
    }
    frame->StartLayout();
}

platform::LRESULT CHxwsDlg::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam)
{
    if (message == kWmHxwsConfigured && wParam != 0)
        return OnConfigured(wParam);
    return platform::CWindow::WindowProc(message, wParam, lParam);
}

// Every reply reaches the change watch before the session takes it in, a
// repeat that the session drops too. The library's thread waits meanwhile,
// so this stays short.
void CHxwsDlg::WatchReply(const HxwsDeviceInfo &reply)
{
    if (changeVerifier->Pending() && changeVerifier->Watches(hxws::Identity(reply)))
        changeVerifier->See(hxws::AnswerValues(reply));
}

void CHxwsDlg::DeviceFound(const DeviceRecord &record)
{
    const std::size_t position = hxwsSession->FoundPlace();
    listedDevices.Insert(position, record);
    FeedAllDevices(family, record);
    ShowListedDevice(position);
}

void CHxwsDlg::DeviceChanged(int index, const DeviceRecord &record)
{
    const DeviceRecord &listed = listedDevices.Replace(std::size_t(index), record);
    if (deviceList->GetSortColumn() >= 0) {
        RefreshDeviceList();
        return;
    }
    SetRowCells(index, listed);
}

void CHxwsDlg::DeviceGone(int index, const QString &)
{
    listedDevices.Remove(std::size_t(index));
    if (deviceList->GetSortColumn() >= 0) {
        RefreshDeviceList();
        return;
    }
    deviceList->DeleteItem(index);
    NumberRowsFrom(index);
    ShowCount();
}

// The page ends the program when the endpoint cannot be opened
// (EndOnNetError); a search that could not be sent shows nothing.
void CHxwsDlg::SessionProblem(const QString &) {}

// Row k shows listedDevices[k] with the hidden ID k + 1. A newly listed
// record gets its own row at its position and the rows after it their new
// IDs; after a header click re-sorted the rows they are all listed afresh.
void CHxwsDlg::ShowListedDevice(std::size_t position)
{
    if (deviceList->GetSortColumn() >= 0) {
        RefreshDeviceList();
        return;
    }
    const int row = int(position);
    deviceList->InsertItem(row, QString::number(row + 1));
    SetRowCells(row, listedDevices[position]);
    NumberRowsFrom(row + 1);
    ShowCount();
}

void CHxwsDlg::NumberRowsFrom(int row)
{
    QStringList laterIds;
    for (int later = row; later < int(listedDevices.size()); ++later)
        laterIds.append(QString::number(later + 1));
    deviceList->SetColumnTexts(kIdColumn, row, laterIds);
}

void CHxwsDlg::RefreshDeviceList()
{
    deviceList->DeleteAllItems();
    for (int row = 0; row < int(listedDevices.size()); ++row) {
        deviceList->InsertItem(row, QString::number(row + 1));
        SetRowCells(row, listedDevices[std::size_t(row)]);
    }
    ShowCount();
}

// The row carries its record, which keeps its address while it is listed, so
// that configure finds it after a header sort too.
void CHxwsDlg::SetRowCells(int row, const DeviceRecord &record)
{
    for (std::size_t at = 0; at < listColumns.size(); ++at)
        deviceList->SetItemText(row, kFirstListColumn + int(at), record.Text(listColumns[at].key));
    deviceList->SetItemData(row, reinterpret_cast<quintptr>(&record));
}

const DeviceRecord *CHxwsDlg::RowRecord(int row) const
{
    return reinterpret_cast<const DeviceRecord *>(deviceList->GetItemData(row));
}

std::optional<AllDeviceItem> CHxwsDlg::RowDevice(int row) const
{
    const DeviceRecord *record = RowRecord(row);
    if (!record)
        return std::nullopt;
    return AllDeviceItemOf(*record);
}

void CHxwsDlg::ShowCount()
{
    frame->CountText()->setText(
        QCoreApplication::translate("CHxwsDlg", "设备总数：%1").arg(listedDevices.size()));
}

void CHxwsDlg::OnSearch()
{
    listedDevices.Clear();
    deviceList->DeleteAllItems();
    session->Search();
}

void CHxwsDlg::OnConfigure()
{
    const int row = frame->SelectedRowOrHint();
    if (row < 0)
        return;
    const DeviceRecord *record = RowRecord(row);
    const HxwsDeviceInfo *found = record ? record->RawAs<HxwsDeviceInfo>() : nullptr;
    if (!found)
        return;
    // Replies may still arrive while the dialog runs and change the listed
    // records, so the command is built from a copy of the reply, not from its
    // slot.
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
    if (configurationSender.Queue({ticket, hxwsSession->Endpoint(), device, values}))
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
