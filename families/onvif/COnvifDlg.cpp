#include "COnvifDlg.h"

#include "AllDevicesFeed.h"
#include "BatchAddressButton.h"
#include "CPlainListCtrl.h"
#include "CSetOnvifDlg.h"
#include "ChangeVerifier.h"
#include "OnvifChanges.h"
#include "OnvifDeviceRecord.h"
#include "OnvifFamily.h"
#include "OnvifRegistration.h"
#include "OnvifSession.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>

namespace
{

constexpr QStringView kNeedsPassword = PORTICO_TRANSLATE_NOOP("COnvifDlg", "需要密码");

constexpr CListPageFrame::Setup kFrame{
    .context = "COnvifDlg",
    .ids = {COnvifDlg::IDC_TITLE, COnvifDlg::IDC_DEVICE_LIST, COnvifDlg::IDC_CONFIGURE,
            COnvifDlg::IDC_SEARCH, COnvifDlg::IDC_DEVICE_COUNT},
    .titleSkin = u"panel_title_onvif",
    .columns = {},
    .texts = {PORTICO_TRANSLATE_NOOP("COnvifDlg", "参数配置"),
              PORTICO_TRANSLATE_NOOP("COnvifDlg", "搜索"),
              PORTICO_TRANSLATE_NOOP("COnvifDlg", "设备总数："),
              PORTICO_TRANSLATE_NOOP("COnvifDlg", "请选择需要配置的设备"),
              PORTICO_TRANSLATE_NOOP("COnvifDlg", "提示")},
    .autoDefault = CListPageFrame::AutoDefault::kOff,
    .webPage = CListPageFrame::WebPageColumns{COnvifDlg::kIpColumn, COnvifDlg::kPortColumn}};

std::vector<ListPageColumn> FrameColumns(const std::vector<SchemaColumn> &columns)
{
    std::vector<ListPageColumn> headings;
    headings.reserve(columns.size());
    for (const SchemaColumn &column : columns)
        headings.push_back({column.heading, column.width});
    return headings;
}

const OnvifDeviceInfo &RawOf(const DeviceRecord &record)
{
    static const OnvifDeviceInfo kNone;
    const OnvifDeviceInfo *device = record.RawAs<OnvifDeviceInfo>();
    return device ? *device : kNone;
}

// A camera read, or one that refused the login, belongs in the all-devices list.
bool IsListed(const OnvifDeviceInfo &device)
{
    return device.described || device.needsPassword;
}

} // namespace

COnvifDlg::COnvifDlg()
    : changeVerifier(new ChangeVerifier(
          [this] {
              onvifSession->ReadWatched(
                  [this](const QString &endpoint) { return changeVerifier->Watches(endpoint); });
          },
          [this] { OnSearch(); }, this)),
      family(OnvifFamily()), listColumns(family.ListColumns()),
      frameColumns(FrameColumns(listColumns)), session(family.createSession({}, *this)),
      // OnvifFamily's sessions are OnvifSessions.
      onvifSession(static_cast<OnvifSession *>(session.get()))
{
}

COnvifDlg::~COnvifDlg()
{
    session->Stop();
}

void COnvifDlg::Create(QWidget *parent)
{
    setParent(parent);
    OnInitDialog();
}

void COnvifDlg::OnInitDialog()
{
    CListPageFrame::Setup setup = kFrame;
    setup.columns = frameColumns;
    deviceList = new CPlainListCtrl(this);
    frame = new CListPageFrame(this, *this, deviceList, setup,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    BatchAddressButton::AddTo(*frame, OnvifRegistration().readdress,
                              BatchAddressButton::ByRowIndex(rows, AllDeviceItemOf));
    frame->StartLayout();
    session->Start();
}

const OnvifFoundDevices &COnvifDlg::FoundDevices() const
{
    return onvifSession->FoundDevices();
}

OnvifDeviceClient &COnvifDlg::Client()
{
    return onvifSession->Client();
}

OnvifCredentials COnvifDlg::CredentialsFor(const QString &endpoint) const
{
    return onvifSession->CredentialsFor(endpoint);
}

void COnvifDlg::SetCredentials(const QString &endpoint, const OnvifCredentials &credentials)
{
    onvifSession->SetCredentials(endpoint, credentials);
}

void COnvifDlg::DeviceFound(const DeviceRecord &record)
{
    rows.push_back(record);
    const int row = int(rows.size()) - 1;
    SetRow(deviceList->InsertItem(row, record.Text(listColumns[kNameColumn].key)), record);
    ShowCount();
}

void COnvifDlg::DeviceChanged(int index, const DeviceRecord &record)
{
    if (index < 0 || std::size_t(index) >= rows.size())
        return;
    const bool reading = OnvifSession::IsReading(RawOf(rows[std::size_t(index)]), RawOf(record));
    rows[std::size_t(index)] = record;
    SetRow(index, record);
    if (reading)
        OnRead(record);
}

void COnvifDlg::DeviceGone(int index, const QString &)
{
    if (index < 0 || std::size_t(index) >= rows.size())
        return;
    rows.erase(rows.begin() + index);
    deviceList->DeleteItem(index);
    ShowCount();
}

void COnvifDlg::OnRead(const DeviceRecord &record)
{
    const OnvifDeviceInfo &device = RawOf(record);
    if (!IsListed(device))
        return;
    FeedAllDevices(family, record);
    if (!device.needsPassword && changeVerifier->Pending() &&
        changeVerifier->Watches(device.endpoint))
        changeVerifier->See(onvif::AnswerValues(device));
}

void COnvifDlg::AddListedToAllDevices()
{
    for (const DeviceRecord &record : rows) {
        if (IsListed(RawOf(record)))
            FeedAllDevices(family, record);
    }
}

void COnvifDlg::SearchAddresses(const QList<quint32> &addresses)
{
    session->SearchAddresses(addresses);
}

// The model column shows "需要密码" for a camera that refused the login,
// which the record holds as its needsPassword value, not as a text.
void COnvifDlg::SetRow(int row, const DeviceRecord &record)
{
    for (int column = 0; column < int(listColumns.size()); ++column)
        deviceList->SetItemText(row, column, record.Text(listColumns[std::size_t(column)].key));
    if (RawOf(record).needsPassword)
        deviceList->SetItemText(row, kModelColumn, UiText("COnvifDlg", kNeedsPassword));
}

void COnvifDlg::ShowCount()
{
    frame->CountText()->setText(QCoreApplication::translate("COnvifDlg", "设备总数：") +
                                QString::number(rows.size()));
}

void COnvifDlg::OnSearch()
{
    rows.clear();
    deviceList->DeleteAllItems();
    ShowCount();
    session->Search();
}

std::optional<OnvifDeviceInfo> COnvifDlg::FindDevice(const QString &mac, const QString &ip) const
{
    // The session's model finds the camera by a hashed look-up; its row holds the same place.
    const OnvifDeviceInfo *found = onvifSession->FoundDevices().Find(mac, ip);
    if (!found)
        return std::nullopt;
    const int row = onvifSession->FoundDevices().IndexOf(found->endpoint);
    if (row < 0 || std::size_t(row) >= rows.size())
        return std::nullopt;
    return RawOf(rows[std::size_t(row)]);
}

void COnvifDlg::OnConfigure()
{
    const int row = frame->SelectedRow();
    if (row < 0 || std::size_t(row) >= rows.size()) {
        frame->ShowSelectHint();
        return;
    }
    Configure(RawOf(rows[std::size_t(row)]), this, frame->ChangeStatus());
}

void COnvifDlg::Configure(const OnvifDeviceInfo &device, QWidget *owner, QLabel *statusLine)
{
    CSetOnvifDlg dialog(owner);
    // Readings may still arrive while the dialog runs: it works on its own copy.
    dialog.device = device;
    dialog.credentials = CredentialsFor(device.endpoint);
    dialog.client = &Client();
    dialog.credentialsEntered = [this,
                                 endpoint = device.endpoint](const OnvifCredentials &credentials) {
        onvifSession->KeepCredentials(endpoint, credentials);
    };
    dialog.changeSent = [this, statusLine](const ChangeCommand &command) {
        VerifyChange(command, statusLine);
    };
    dialog.exec();
}

void COnvifDlg::VerifyChange(const ChangeCommand &command, QLabel *statusLine,
                             std::function<void(ChangeOutcome outcome)> ended)
{
    onvifSession->Watch(command.before.identity);
    changeVerifier->Start(command, statusLine, std::move(ended));
}
