#include "CImagiaDlg.h"

#include "AllDevicesFeed.h"
#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CReportCtrl.h"
#include "CSetImagiaDlg.h"
#include "ChangeVerifier.h"
#include "ImagiaChanges.h"
#include "ImagiaFamily.h"
#include "ImagiaRegistration.h"
#include "ImagiaSession.h"
#include "ImagiaThreadFailureBox.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <array>
#include <cstddef>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// The cells a double click opens the web page from; they show the record's
// ip and httpPort values.
constexpr int kIpColumn = 1;
constexpr int kPortColumn = 2;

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

// The family's description makes an ImagiaSession, whose additions the page uses.
std::unique_ptr<ImagiaSession> CreateSession(const Family &family, DeviceSessionEvents &events)
{
    std::unique_ptr<DeviceSession> created = family.createSession({}, events);
    return std::unique_ptr<ImagiaSession>(static_cast<ImagiaSession *>(created.release()));
}

} // namespace

CImagiaDlg::CImagiaDlg()
    : changeVerifier(
          new ChangeVerifier([this] { session->Resend(); }, [this] { OnSearch(); }, this)),
      family(ImagiaFamily()), listColumns(family.ListColumns()),
      session(CreateSession(family, *this))
{
    session->SetAnswerHeard([this](const DeviceRecord &answer) { OnAnswer(answer); });
    session->SetReceiverFailures({[this] { OnPortInUse(); }, ImagiaThreadFailureBox(this)});
}

CImagiaDlg::~CImagiaDlg()
{
    session->Stop();
}

void CImagiaDlg::Create(QWidget *parent)
{
    // The parent is set before the controls are built. Create is meant to be called once, as a
    // second call would build a second set of controls.
    setParent(parent);
    OnInitDialog();
}

void CImagiaDlg::OnInitDialog()
{
    deviceList = new CReportCtrl(this);
    frame = new CListPageFrame(this, *this, deviceList, kFrame,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    BatchAddressButton::AddTo(*frame, ImagiaRegistration().readdress,
                              [this](int row) -> std::optional<AllDeviceItem> {
                                  const DeviceRecord *record = RecordOfRow(row);
                                  if (!record)
                                      return std::nullopt;
                                  return AllDeviceItemOf(*record);
                              });
    session->Start();
    frame->StartLayout();
}

void CImagiaDlg::SearchAddresses(const QList<quint32> &addresses)
{
    session->SearchAddresses(addresses);
}

platform::LRESULT CImagiaDlg::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                         platform::LPARAM lParam)
{
    if (message == platform::kWmClose)
        platform::PostQuitMessage(kSecondInstanceExitCode);
    return CWindow::WindowProc(message, wParam, lParam);
}

// Another copy of the program holds the answer port: this one ends.
void CImagiaDlg::OnPortInUse()
{
    dsMessageBox(this, u"You can't run two instances at one time !!!"_s,
                 QCoreApplication::translate("CImagiaDlg", "提示"),
                 platform::skin::kIconInformation);
    PostWindowMessage(platform::kWmClose);
}

// The receiver's failures have their own boxes (SetReceiverFailures); a
// search that could not be sent leaves the list empty, which the page shows.
void CImagiaDlg::SessionProblem(const QString &problem)
{
    (void)problem;
}

// Every answer, a repeated one included, reaches the change watch and the
// all-devices list, as the device's answers did before it had a row.
void CImagiaDlg::OnAnswer(const DeviceRecord &answer)
{
    const ImagiaDeviceInfo *device = answer.RawAs<ImagiaDeviceInfo>();
    if (device && changeVerifier->Pending() && changeVerifier->Watches(answer.identity))
        changeVerifier->See(imagia::AnswerValues(*device));
    FeedAllDevices(family, answer);
    frame->CountText()->setText(
        QCoreApplication::translate("CImagiaDlg", "设备总数:%1").arg(records.size()));
}

// The rows show the records in the session's order, each row holding its
// record's index. A new record only adds the last row, unless a header click
// re-sorted the rows: then they are listed afresh.
void CImagiaDlg::DeviceFound(const DeviceRecord &record)
{
    records.Add(record);
    if (deviceList->GetSortColumn() >= 0) {
        RefreshDeviceList();
        return;
    }
    SetRow(deviceList->GetItemCount(), records.size() - 1);
}

// Unsorted, record `index` is row `index`; a changed cell would drop a sort's
// order anyway, so sorted rows are listed afresh.
void CImagiaDlg::DeviceChanged(int index, const DeviceRecord &record)
{
    records.Replace(std::size_t(index), record);
    if (deviceList->GetSortColumn() >= 0) {
        RefreshDeviceList();
        return;
    }
    SetCells(index, record);
}

// The rows after it hold indexes that moved up by one: they are listed afresh.
void CImagiaDlg::DeviceGone(int index, const QString &identity)
{
    (void)identity;
    records.Remove(std::size_t(index));
    RefreshDeviceList();
}

void CImagiaDlg::RefreshDeviceList()
{
    deviceList->DeleteAllItems();
    for (std::size_t index = 0; index < records.size(); ++index)
        SetRow(static_cast<int>(index), index);
}

void CImagiaDlg::SetRow(int row, std::size_t index)
{
    deviceList->InsertItem(row, QString());
    deviceList->SetItemData(row, index);
    SetCells(row, records[index]);
}

void CImagiaDlg::SetCells(int row, const DeviceRecord &record)
{
    for (std::size_t column = 0; column < listColumns.size(); ++column)
        deviceList->SetItemText(row, static_cast<int>(column),
                                record.Text(listColumns[column].key));
}

const DeviceRecord *CImagiaDlg::RecordOfRow(int row) const
{
    if (row < 0 || row >= deviceList->GetItemCount())
        return nullptr;
    const std::size_t index = deviceList->GetItemData(row);
    return index < records.size() ? &records[index] : nullptr;
}

void CImagiaDlg::OnSearch()
{
    deviceList->DeleteAllItems();
    records.Clear();
    frame->CountText()->setText(QCoreApplication::translate("CImagiaDlg", "设备总数：0"));
    session->Search();
}

void CImagiaDlg::OnConfigure()
{
    const int row = frame->SelectedRowOrHint();
    if (row < 0)
        return;
    // The rows may have been re-sorted by a header click: the record is the
    // one the row holds, never the one at the row's index.
    const DeviceRecord *record = RecordOfRow(row);
    const ImagiaDeviceInfo *device = record ? record->RawAs<ImagiaDeviceInfo>() : nullptr;
    if (!device)
        return;
    CSetImagiaDlg dialog(this);
    // Answers may still arrive while the dialog runs and change the records,
    // so the dialog gets its own copy of the record.
    dialog.device = *device;
    dialog.changeSent = [this](const ChangeCommand &command) {
        VerifyChange(command, frame->ChangeStatus());
    };
    dialog.exec();
}

void CImagiaDlg::VerifyChange(const ChangeCommand &command, QLabel *statusLine)
{
    changeVerifier->Start(command, statusLine);
}
