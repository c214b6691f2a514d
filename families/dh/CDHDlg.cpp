#include "CDHDlg.h"

#include "AllDevicesFeed.h"
#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CPlainListCtrl.h"
#include "CSetDh.h"
#include "ChangeVerifier.h"
#include "DhChanges.h"
#include "DhFamily.h"
#include "DhRecordText.h"
#include "DhRegistration.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace
{

// The family's list columns follow the ID column, which numbers the rows.
constexpr int kFirstValueColumn = 1;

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

// The family's own session, whose DH operations the page uses besides the
// common ones: DhFamily() makes a DhSession.
std::unique_ptr<DhSession> CreateSession(const Family &family, DeviceSessionEvents &events)
{
    return std::unique_ptr<DhSession>(
        static_cast<DhSession *>(family.createSession({}, events).release()));
}

} // namespace

CDHDlg::CDHDlg()
    : changeVerifier(
          new ChangeVerifier([this] { session->SearchAgain(); }, [this] { OnSearch(); }, this)),
      family(DhFamily()), listColumns(family.ListColumns()), session(CreateSession(family, *this))
{
    session->WatchReplies([this](const DhDeviceInfo &device) { WatchReply(device); });
}

CDHDlg::~CDHDlg()
{
    session->Stop();
}

// Meant to run once: a second call would build a second set of widgets and initialise the SDK
// again.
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
                              BatchAddressButton::ByRowIndex(rows, AllDeviceItemOf));
    frame->StartLayout();
    session->Start();
}

void CDHDlg::SearchAddresses(const QList<quint32> &addresses)
{
    session->SearchAddresses(addresses);
}

// Every reply goes to the change watch, a repeated one included, before the
// session takes it in.
void CDHDlg::WatchReply(const DhDeviceInfo &device)
{
    if (changeVerifier->Pending() && changeVerifier->Watches(DhFieldText(device.mac)))
        changeVerifier->See(dh::AnswerValues(device));
}

// Row k shows rows[k]: a new device adds the last row.
void CDHDlg::DeviceFound(const DeviceRecord &record)
{
    rows.push_back(record);
    AddRow(int(rows.size()) - 1, record);
    ShowCount();
    FeedAllDevices(family, record);
}

// A row shows what its device first answered since the search: a device
// that answers again with other values leaves it as it is, and a search
// lists the new values.
void CDHDlg::DeviceChanged(int, const DeviceRecord &) {}

// DH devices announce no departure.
void CDHDlg::DeviceGone(int, const QString &) {}

// The page tells the user nothing of the SDK's failures: a search that
// cannot go out lists no device.
void CDHDlg::SessionProblem(const QString &) {}

// Column 0 shows the row's number, which the record does not hold.
void CDHDlg::AddRow(int row, const DeviceRecord &record)
{
    deviceList->InsertItem(row, QString::number(row + 1));
    for (std::size_t i = 0; i < listColumns.size(); ++i)
        deviceList->SetItemText(row, kFirstValueColumn + int(i), record.Text(listColumns[i].key));
}

void CDHDlg::ShowCount()
{
    frame->CountText()->setText(QCoreApplication::translate("CDHDlg", "设备总数：") +
                                QString::number(rows.size()));
}

void CDHDlg::AddListedToAllDevices()
{
    for (const DeviceRecord &record : rows)
        FeedAllDevices(family, record);
}

void CDHDlg::OnSearch()
{
    rows.clear();
    deviceList->DeleteAllItems();
    session->Search();
}

void CDHDlg::OnConfigure()
{
    const int row = frame->SelectedRow();
    if (row < 0 || std::size_t(row) >= rows.size()) {
        frame->ShowSelectHint();
        return;
    }
    const auto *device = rows[std::size_t(row)].RawAs<DhDeviceInfo>();
    if (!device)
        return;
    CSetDh dialog(this);
    dialog.device = std::make_unique<DhDeviceInfo>(*device);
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

// The session keeps the same first replies as the rows, hashed on MAC and IP.
std::optional<DhDeviceInfo> CDHDlg::FindDevice(const QString &mac, const QString &ip) const
{
    const DhDeviceInfo *found = session->FoundDevices().Find(mac, ip);
    if (!found)
        return std::nullopt;
    return *found;
}
