#include "CFuhoDlg.h"

#include "AllDeviceItem.h"
#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CReportCtrl.h"
#include "ChangeVerifier.h"
#include "FuhoChanges.h"
#include "FuhoRegistration.h"
#include "LumoFields.h"
#include "MainAllDevices.h"
#include "MainListPage.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

enum ColumnIndex {
    kIdColumn,
    kNameColumn,
    kIpColumn,
    kHttpPortColumn,
    kMacColumn,
    kGatewayColumn,
    kNetmaskColumn,
    kDns1Column,
    kDns2Column,
    kRtspPortColumn,
};

// The hidden first column only numbers the rows.
constexpr std::array<ListPageColumn, 10> kColumns{{
    {u"ID", 0},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "设备名称"), 120},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "IP地址"), 120},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "HTTP端口"), 80},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "MAC地址"), 120},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "网关"), 120},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "子网掩码"), 120},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "主DNS"), 120},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "副DNS"), 120},
    {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "RTSP端口"), 80},
}};

// After a search the label keeps its full-width colon until the first reply;
// a listing writes it with an ASCII colon.
constexpr QStringView kCountBeforeReplies = PORTICO_TRANSLATE_NOOP("CFuhoDlg", "设备总数：0");
constexpr QStringView kCountPrefix = PORTICO_TRANSLATE_NOOP("CFuhoDlg", "设备总数:");

constexpr CListPageFrame::Setup kFrame{
    .context = "CFuhoDlg",
    .ids = {CFuhoDlg::IDC_TITLE, CFuhoDlg::IDC_LIST, CFuhoDlg::IDC_CONFIGURE, CFuhoDlg::IDC_SEARCH,
            CFuhoDlg::IDC_COUNT},
    .titleSkin = u"panel_title_fuho",
    .columns = kColumns,
    .texts = {PORTICO_TRANSLATE_NOOP("CFuhoDlg", "参数配置"),
              PORTICO_TRANSLATE_NOOP("CFuhoDlg", "搜索"),
              PORTICO_TRANSLATE_NOOP("CFuhoDlg", "设备总数："),
              PORTICO_TRANSLATE_NOOP("CFuhoDlg", "请选择需要配置的设备"),
              PORTICO_TRANSLATE_NOOP("CFuhoDlg", "提示")},
    .autoDefault = CListPageFrame::AutoDefault::kOff,
    .webPage = CListPageFrame::WebPageColumns{kIpColumn, kHttpPortColumn}};

AllDeviceItem ToAllDeviceItem(const LumoDeviceRecord &record)
{
    AllDeviceItem item;
    item.name = FieldText(record.name);
    item.mac = FieldText(record.mac);
    item.ip = FieldText(record.ip);
    item.netmask = FieldText(record.netmask);
    item.gateway = FieldText(record.gateway);
    item.httpPort = record.httpPort;
    item.familyCode = FamilyCode::kSmart;
    return item;
}

} // namespace

CFuhoDlg::CFuhoDlg()
    : changeVerifier(new ChangeVerifier(
          [this] {
              NexoClearDevice(searchHandle);
              NexoQuery(searchHandle);
          },
          [this] { OnSearch(); }, this))
{
    notifyContext.window = GetSafeHwnd();
    notifyTarget.post = &CFuhoDlg::PostNotification;
    notifyTarget.context = &notifyContext;
}

CFuhoDlg::~CFuhoDlg()
{
    // The service thread may still post while it stops; nothing is delivered
    // to a page that is going away.
    CloseMessageQueue();
    settingsDialog.reset();
    NexoReleaseObject(searchHandle);
    searchHandle = nullptr;
}

CFuhoDlg *CFuhoDlg::MainPage()
{
    return MainListPage<CFuhoDlg>();
}

void CFuhoDlg::Create(QWidget *parent)
{
    setParent(parent);
    OnInitDialog();
}

// Runs on the library's service thread: queues the message and returns. A
// table change is not queued again while one is waiting.
void CFuhoDlg::PostNotification(NexoNotifyTarget *self, unsigned int message, uintptr_t wParam,
                                intptr_t lParam)
{
    auto *context = static_cast<NotifyContext *>(self->context);
    const bool tableChange = wParam == kTableChanged;
    if (tableChange && context->tableChangeQueued.exchange(true))
        return;
    if (!platform::PostWindowMessage(context->window, message, wParam, lParam) && tableChange)
        context->tableChangeQueued = false;
}

void CFuhoDlg::OnInitDialog()
{
    list = new CReportCtrl(this);
    frame = new CListPageFrame(this, *this, list, kFrame,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    title = frame->Title();
    BatchAddressButton::AddTo(*frame, FuhoRegistration().readdress,
                              BatchAddressButton::ByMacAndIp(*list, kMacColumn, kIpColumn,
                                                             foundDevices, &FuhoFoundDevices::Find,
                                                             ToAllDeviceItem));
    searchHandle = NexoCreateObject(&notifyTarget, platform::kWmSmartNotify);
    NexoStartService(searchHandle);
    NexoQuery(searchHandle);
    settingsDialog = std::make_unique<CSetFuhoDlg>(this);
    inited = true;
    frame->StartLayout();
}

platform::LRESULT CFuhoDlg::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam)
{
    if (message == platform::kWmSmartNotify)
        return OnSmartNotify(wParam, lParam);
    return CWindow::WindowProc(message, wParam, lParam);
}

platform::LRESULT CFuhoDlg::OnSmartNotify(platform::WPARAM wParam, platform::LPARAM)
{
    if (wParam == kTableChanged) {
        // Cleared before the table is read, so a change after this read queues
        // a new listing.
        notifyContext.tableChangeQueued = false;
        RefreshDeviceList();
    } else if (wParam == kSearcherFailed)
        dsMessageBox(
            this,
            QCoreApplication::translate("CFuhoDlg", "搜索器启动失败!请不要同时启用多个搜索器!"),
            QCoreApplication::translate("CFuhoDlg", "提示"), platform::skin::kIconError);
    return 0;
}

// The rows follow the library's slot order and show the whole table after
// every change. A row whose record is the one it shows already is left as it
// is: it was listed and fed to the all-devices list since the last search.
// After a header click re-sorted the rows they are listed afresh.
void CFuhoDlg::RefreshDeviceList()
{
    LumoDeviceRecord record{};
    record.size = NEXO_RECORD_SIZE;
    std::int32_t index = 0;
    std::int32_t found = NexoGetDeviceFirst(searchHandle, &index, &record);
    const bool tableEmpty = !found;
    if (list->GetSortColumn() >= 0) {
        list->DeleteAllItems();
        shownRows.Clear();
    }
    // While a change is watched every record goes to the watch: the table is
    // emptied at each of its searches, so what it holds answered since.
    const bool watching = changeVerifier->Pending();
    int row = 0;
    while (found) {
        if (record.inUse) {
            ShowRow(row++, record);
            if (watching && changeVerifier->Watches(FieldText(record.mac)))
                changeVerifier->See(fuho::AnswerValues(record));
        }
        found = NexoGetDeviceNext(searchHandle, &index, &record);
    }
    EndListing(row);
    if (!tableEmpty)
        frame->CountText()->setText(UiText("CFuhoDlg", kCountPrefix) + QString::number(rowCount));
}

void CFuhoDlg::ShowRow(int row, const LumoDeviceRecord &record)
{
    switch (shownRows.Show(std::size_t(row), record)) {
    case FuhoTableRows::Change::kUnchanged:
        return;
    case FuhoTableRows::Change::kAdded:
        list->InsertItem(row, QString());
        list->SetItemText(row, kIdColumn, QString::number(row + 1));
        break;
    case FuhoTableRows::Change::kChanged:
        break;
    }
    SetRowTexts(row, record);
    AddFoundDevice(record);
}

void CFuhoDlg::SetRowTexts(int row, const LumoDeviceRecord &record)
{
    list->SetItemText(row, kIpColumn, FieldText(record.ip));
    list->SetItemText(row, kNameColumn, FieldText(record.name));
    list->SetItemText(row, kHttpPortColumn, PortText(record.httpPort));
    list->SetItemText(row, kMacColumn, FieldText(record.mac));
    list->SetItemText(row, kGatewayColumn, FieldText(record.gateway));
    list->SetItemText(row, kNetmaskColumn, FieldText(record.netmask));
    list->SetItemText(row, kDns1Column, FieldText(record.dns1));
    list->SetItemText(row, kDns2Column, FieldText(record.dns2));
    list->SetItemText(row, kRtspPortColumn, PortText(record.rtspPort));
}

// Rows past the end of this listing belong to slots that are no longer in use.
void CFuhoDlg::EndListing(int count)
{
    shownRows.EndWalk(std::size_t(count));
    if (count == 0)
        list->DeleteAllItems();
    while (list->GetItemCount() > count)
        list->DeleteItem(list->GetItemCount() - 1);
    rowCount = count;
}

void CFuhoDlg::AddFoundDevice(const LumoDeviceRecord &record)
{
    foundDevices.Remember(record);
    const std::shared_ptr<AllDeviceList> allDevices = MainAllDevices();
    if (!allDevices)
        return;
    allDevices->Add(ToAllDeviceItem(record), {SameDeviceTest::kMac, SameDeviceTest::kIp});
}

void CFuhoDlg::OnSearch()
{
    frame->CountText()->setText(UiText("CFuhoDlg", kCountBeforeReplies));
    list->DeleteAllItems();
    shownRows.Clear();
    rowCount = 0;
    foundDevices.Clear();
    NexoClearDevice(searchHandle);
    NexoQuery(searchHandle);
}

// The device is found by the row's MAC and IP, so a sorted list still
// configures the device the user picked.
void CFuhoDlg::OnConfigure()
{
    const int row = frame->SelectedRowOrHint();
    if (row < 0)
        return;
    const LumoDeviceRecord *record =
        foundDevices.Find(list->GetItemText(row, kMacColumn), list->GetItemText(row, kIpColumn));
    if (!record)
        return;
    settingsDialog->changeSent = [this](const ChangeCommand &command) {
        VerifyChange(command, frame->ChangeStatus());
    };
    settingsDialog->OpenFor(*record);
}

QLabel *CFuhoDlg::ChangeStatusLine() const
{
    return frame ? frame->ChangeStatus() : nullptr;
}

void CFuhoDlg::VerifyChange(const ChangeCommand &command, QLabel *statusLine)
{
    changeVerifier->Start(command, statusLine);
}

void CFuhoDlg::OnListDblClk()
{
    frame->OpenDevicePage();
}
