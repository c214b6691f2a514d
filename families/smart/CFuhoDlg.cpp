#include "CFuhoDlg.h"

#include "AllDevicesFeed.h"
#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CReportCtrl.h"
#include "ChangeVerifier.h"
#include "FuhoChanges.h"
#include "FuhoFamily.h"
#include "FuhoRegistration.h"
#include "FuhoSession.h"
#include "MainListPage.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <array>
#include <optional>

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

} // namespace

CFuhoDlg::CFuhoDlg()
    : changeVerifier(new ChangeVerifier(
          [this] {
              if (fuhoSession)
                  fuhoSession->SearchAgain();
          },
          [this] { OnSearch(); }, this)),
      family(FuhoFamily()), listColumns(family.ListColumns())
{
}

CFuhoDlg::~CFuhoDlg()
{
    settingsDialog.reset();
    fuhoSession = nullptr;
    session.reset();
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

void CFuhoDlg::OnInitDialog()
{
    list = new CReportCtrl(this);
    frame = new CListPageFrame(this, *this, list, kFrame,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    title = frame->Title();
    BatchAddressButton::AddTo(*frame, FuhoRegistration().readdress,
                              [this](int row) -> std::optional<AllDeviceItem> {
                                  const DeviceRecord *record = RowRecord(row);
                                  if (!record)
                                      return std::nullopt;
                                  return AllDeviceItemOf(*record);
                              });
    StartSession();
    settingsDialog = std::make_unique<CSetFuhoDlg>(this);
    inited = true;
    frame->StartLayout();
}

void CFuhoDlg::StartSession()
{
    session = family.createSession(SessionSettings{}, *this);
    fuhoSession = dynamic_cast<FuhoSession *>(session.get());
    if (fuhoSession)
        fuhoSession->OnTableListed([this] { RefreshDeviceList(); });
    session->Start();
}

NexoObject *CFuhoDlg::SearchHandle() const
{
    return fuhoSession ? fuhoSession->Handle() : nullptr;
}

void CFuhoDlg::DeviceFound(const DeviceRecord &record)
{
    records.Append(record);
    FeedAllDevices(family, record);
}

void CFuhoDlg::DeviceChanged(int index, const DeviceRecord &record)
{
    records.Replace(std::size_t(index), record);
    FeedAllDevices(family, record);
}

// The library's table announces no departures: a slot that is no longer in
// use leaves the rows at the next listing.
void CFuhoDlg::DeviceGone(int, const QString &) {}

// The session's problems are the searcher's: its ports are held by another search.
void CFuhoDlg::SessionProblem(const QString &)
{
    dsMessageBox(
        this, QCoreApplication::translate("CFuhoDlg", "搜索器启动失败!请不要同时启用多个搜索器!"),
        QCoreApplication::translate("CFuhoDlg", "提示"), platform::skin::kIconError);
}

// The rows follow the library's slot order and show the whole table after
// every walk. A row whose slot holds the record it shows already is left as
// it is. After a header click re-sorted the rows they are listed afresh.
// While a change is watched every slot's record goes to the watch: the table
// is emptied at each of its searches, so what it holds answered since.
void CFuhoDlg::RefreshDeviceList()
{
    if (!fuhoSession)
        return;
    if (list->GetSortColumn() >= 0) {
        list->DeleteAllItems();
        shownRows.Clear();
    }
    const std::vector<std::size_t> &slotRecords = fuhoSession->TableRows();
    const bool watching = changeVerifier->Pending();
    for (std::size_t row = 0; row < slotRecords.size(); ++row) {
        const std::size_t recordIndex = slotRecords[row];
        if (recordIndex >= records.size())
            continue;
        ShowRow(int(row), recordIndex);
        const DeviceRecord &record = records[recordIndex];
        if (watching && changeVerifier->Watches(record.identity))
            changeVerifier->See(fuho::AnswerValues(*record.RawAs<LumoDeviceRecord>()));
    }
    EndListing(int(slotRecords.size()));
    if (fuhoSession->TableHeldSlots())
        frame->CountText()->setText(UiText("CFuhoDlg", kCountPrefix) + QString::number(rowCount));
}

void CFuhoDlg::ShowRow(int row, std::size_t recordIndex)
{
    const DeviceRecord &record = records[recordIndex];
    switch (shownRows.Show(std::size_t(row), *record.RawAs<LumoDeviceRecord>())) {
    case FuhoTableRows::Change::kUnchanged:
        return;
    case FuhoTableRows::Change::kAdded:
        list->InsertItem(row, QString());
        list->SetItemText(row, kIdColumn, QString::number(row + 1));
        break;
    case FuhoTableRows::Change::kChanged:
        break;
    }
    list->SetItemData(row, quintptr(recordIndex));
    SetRowTexts(row, record);
}

// List column i + 1 shows the family's list column i: the first column only
// numbers the rows.
void CFuhoDlg::SetRowTexts(int row, const DeviceRecord &record)
{
    for (std::size_t column = 0; column < listColumns.size(); ++column)
        list->SetItemText(row, int(column) + 1, record.Text(listColumns[column].key));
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

const DeviceRecord *CFuhoDlg::RowRecord(int row) const
{
    if (row < 0 || row >= list->GetItemCount())
        return nullptr;
    const std::size_t index = list->GetItemData(row);
    return index < records.size() ? &records[index] : nullptr;
}

void CFuhoDlg::OnSearch()
{
    frame->CountText()->setText(UiText("CFuhoDlg", kCountBeforeReplies));
    list->DeleteAllItems();
    shownRows.Clear();
    rowCount = 0;
    records.Clear();
    if (session)
        session->Search();
}

// The row's item data names its record, so a sorted list still configures
// the device the user picked.
void CFuhoDlg::OnConfigure()
{
    const int row = frame->SelectedRowOrHint();
    if (row < 0)
        return;
    const DeviceRecord *record = RowRecord(row);
    if (!record)
        return;
    settingsDialog->changeSent = [this](const ChangeCommand &command) {
        VerifyChange(command, frame->ChangeStatus());
    };
    settingsDialog->OpenFor(*record->RawAs<LumoDeviceRecord>());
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
