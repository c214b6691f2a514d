#include "COnvifDlg.h"

#include "AllDeviceItem.h"
#include "BatchAddressButton.h"
#include "CListPageFrame.h"
#include "CPlainListCtrl.h"
#include "CSetOnvifDlg.h"
#include "ChangeVerifier.h"
#include "CredentialStore.h"
#include "MainAllDevices.h"
#include "OnvifChanges.h"
#include "OnvifCredentials.h"
#include "OnvifDiscovery.h"
#include "OnvifFamilyCode.h"
#include "OnvifRegistration.h"
#include "OnvifSoap.h"
#include "OnvifXAddr.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QLabel>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

constexpr std::array<ListPageColumn, 8> kColumns{{
    {PORTICO_TRANSLATE_NOOP("COnvifDlg", "设备名称"), 140},
    {PORTICO_TRANSLATE_NOOP("COnvifDlg", "IP地址"), 110},
    {PORTICO_TRANSLATE_NOOP("COnvifDlg", "HTTP端口"), 70},
    {PORTICO_TRANSLATE_NOOP("COnvifDlg", "MAC地址"), 130},
    {PORTICO_TRANSLATE_NOOP("COnvifDlg", "网关"), 110},
    {PORTICO_TRANSLATE_NOOP("COnvifDlg", "子网掩码"), 110},
    {PORTICO_TRANSLATE_NOOP("COnvifDlg", "厂商/型号"), 150},
    {PORTICO_TRANSLATE_NOOP("COnvifDlg", "固件版本"), 110},
}};

constexpr char16_t kDefaultUser[] = u"admin";
constexpr QStringView kNeedsPassword = PORTICO_TRANSLATE_NOOP("COnvifDlg", "需要密码");

constexpr CListPageFrame::Setup kFrame{
    .context = "COnvifDlg",
    .ids = {COnvifDlg::IDC_TITLE, COnvifDlg::IDC_DEVICE_LIST, COnvifDlg::IDC_CONFIGURE,
            COnvifDlg::IDC_SEARCH, COnvifDlg::IDC_DEVICE_COUNT},
    .titleSkin = u"panel_title_onvif",
    .columns = kColumns,
    .texts = {PORTICO_TRANSLATE_NOOP("COnvifDlg", "参数配置"),
              PORTICO_TRANSLATE_NOOP("COnvifDlg", "搜索"),
              PORTICO_TRANSLATE_NOOP("COnvifDlg", "设备总数："),
              PORTICO_TRANSLATE_NOOP("COnvifDlg", "请选择需要配置的设备"),
              PORTICO_TRANSLATE_NOOP("COnvifDlg", "提示")},
    .autoDefault = CListPageFrame::AutoDefault::kOff,
    .webPage = CListPageFrame::WebPageColumns{COnvifDlg::kIpColumn, COnvifDlg::kPortColumn}};

// The name a row shows: the name scope, else the host name.
QString ShownName(const OnvifDeviceInfo &device)
{
    return device.scopeName.isEmpty() ? device.hostname : device.scopeName;
}

QString ShownModel(const OnvifDeviceInfo &device)
{
    if (device.needsPassword)
        return UiText("COnvifDlg", kNeedsPassword);
    if (!device.described)
        return device.scopeHardware;
    return device.model.isEmpty() ? device.manufacturer : device.manufacturer + u'/' + device.model;
}

AllDeviceItem ToAllDeviceItem(const OnvifDeviceInfo &device)
{
    AllDeviceItem item;
    item.name = ShownName(device);
    item.mac = device.mac;
    item.ip = OnvifShownIp(device);
    item.netmask = device.described ? onvif::PrefixToNetmask(device.prefixLength) : QString();
    item.gateway = device.gateway;
    item.httpPort = device.httpPort;
    item.familyCode = kOnvifFamilyCode;
    return item;
}

} // namespace

COnvifDlg::COnvifDlg()
    : changeVerifier(new ChangeVerifier([this] { ReadWatched(); }, [this] { OnSearch(); }, this)),
      discovery(std::make_unique<OnvifDiscovery>(
          [this](const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp) {
              OnHeard(message, sourceIp);
          })),
      addressSweep(
          [this](std::span<const quint32> addresses) { discovery->ProbeAddresses(addresses); })
{
}

COnvifDlg::~COnvifDlg()
{
    discovery->Close();
    client.CancelAll();
}

void COnvifDlg::Create(QWidget *parent)
{
    setParent(parent);
    OnInitDialog();
}

void COnvifDlg::OnInitDialog()
{
    deviceList = new CPlainListCtrl(this);
    frame = new CListPageFrame(this, *this, deviceList, kFrame,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    BatchAddressButton::AddTo(*frame, OnvifRegistration().readdress,
                              BatchAddressButton::ByRowIndex(foundDevices, ToAllDeviceItem));
    frame->StartLayout();

    ReadDefaultCredentials();
    discovery->Open();
    discovery->Probe();
}

// Read once per search, not per camera: the store may run an event loop.
void COnvifDlg::ReadDefaultCredentials()
{
    defaultCredentials.user =
        platform::ReadSecret(QString::fromUtf16(platform::kOnvifDeviceUserKey));
    if (defaultCredentials.user.isEmpty())
        defaultCredentials.user = QString::fromUtf16(kDefaultUser);
    defaultCredentials.password =
        platform::ReadSecret(QString::fromUtf16(platform::kOnvifDevicePasswordKey));
}

OnvifCredentials COnvifDlg::CredentialsFor(const QString &endpoint) const
{
    return deviceCredentials.value(endpoint, defaultCredentials);
}

void COnvifDlg::SetCredentials(const QString &endpoint, const OnvifCredentials &credentials)
{
    deviceCredentials.insert(endpoint, credentials);
    // A login the user enters for the camera is tried, even one refused before.
    refusedLogins.remove(endpoint);
    const int at = foundDevices.IndexOf(endpoint);
    if (at >= 0)
        Describe(foundDevices[std::size_t(at)]);
}

void COnvifDlg::OnHeard(const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp)
{
    for (const onvif::DiscoveryMatch &match : message.matches) {
        if (message.kind == onvif::DiscoveryKind::kBye)
            OnBye(match.endpoint);
        else
            OnCamera(match, sourceIp);
    }
}

void COnvifDlg::OnCamera(const onvif::DiscoveryMatch &match, const QString &sourceIp)
{
    OnvifDeviceInfo discovered;
    discovered.endpoint = match.endpoint;
    discovered.xaddr = onvif::AcceptedXAddr(match.xaddrs, sourceIp);
    if (discovered.xaddr.isEmpty())
        return;
    discovered.sourceIp = sourceIp;
    discovered.metadataVersion = match.metadataVersion;
    discovered.scopeName = onvif::ScopeValue(match.scopes, u"name");
    discovered.scopeHardware = onvif::ScopeValue(match.scopes, u"hardware");
    discovered.scopeLocation = onvif::ScopeValue(match.scopes, u"location");
    const OnvifFoundDevices::Heard heard = foundDevices.Discovered(discovered);
    const int at = foundDevices.IndexOf(discovered.endpoint);
    const OnvifDeviceInfo &device = foundDevices[std::size_t(at)];
    if (heard == OnvifFoundDevices::Heard::kNew) {
        SetRow(deviceList->InsertItem(at, ShownName(device)), device);
        ShowCount();
    } else {
        SetRow(at, device);
    }
    if (heard != OnvifFoundDevices::Heard::kKnown || watched.contains(device.endpoint))
        Describe(device);
}

void COnvifDlg::OnBye(const QString &endpoint)
{
    const int at = foundDevices.Remove(endpoint);
    if (at < 0)
        return;
    deviceList->DeleteItem(at);
    ShowCount();
}

// A login the camera refused is not sent to it again until it changes:
// cameras lock an account out after a few refused logins.
void COnvifDlg::Describe(const OnvifDeviceInfo &device)
{
    const OnvifCredentials credentials = CredentialsFor(device.endpoint);
    const auto refused = refusedLogins.constFind(device.endpoint);
    if (refused != refusedLogins.cend() && *refused == credentials) {
        OnvifDeviceInfo reading = device;
        reading.needsPassword = true;
        OnDescribed(reading, DescribeOutcome::kNeedsPassword);
        return;
    }
    const quint64 round = searchRound;
    client.Describe(
        device, credentials,
        [this, round, credentials](const OnvifDeviceInfo &reading, DescribeOutcome outcome) {
            if (round != searchRound)
                return;
            if (outcome == DescribeOutcome::kNeedsPassword)
                refusedLogins.insert(reading.endpoint, credentials);
            else if (outcome == DescribeOutcome::kDescribed)
                refusedLogins.remove(reading.endpoint);
            OnDescribed(reading, outcome);
        });
}

void COnvifDlg::OnDescribed(const OnvifDeviceInfo &device, DescribeOutcome outcome)
{
    if (outcome == DescribeOutcome::kUnreachable)
        return;
    const int at = foundDevices.Described(device);
    if (at < 0)
        return;
    const OnvifDeviceInfo &stored = foundDevices[std::size_t(at)];
    SetRow(at, stored);
    FeedAllDevices(stored);
    if (outcome == DescribeOutcome::kDescribed && changeVerifier->Pending() &&
        changeVerifier->Watches(stored.endpoint))
        changeVerifier->See(onvif::AnswerValues(stored));
}

// A verification round: every camera with a change being watched is read
// again at its XAddr, and a Probe finds those that moved to another one.
void COnvifDlg::ReadWatched()
{
    for (auto endpoint = watched.begin(); endpoint != watched.end();) {
        if (!changeVerifier->Watches(*endpoint)) {
            endpoint = watched.erase(endpoint);
            continue;
        }
        const int at = foundDevices.IndexOf(*endpoint);
        if (at >= 0)
            Describe(foundDevices[std::size_t(at)]);
        ++endpoint;
    }
    discovery->Probe();
}

void COnvifDlg::FeedAllDevices(const OnvifDeviceInfo &device)
{
    const std::shared_ptr<AllDeviceList> allDevices = MainAllDevices();
    if (!allDevices)
        return;
    allDevices->Add(ToAllDeviceItem(device),
                    {SameDeviceTest::kMacWhenKnown, SameDeviceTest::kFamilyKey},
                    {{}, device.endpoint});
}

void COnvifDlg::AddListedToAllDevices()
{
    for (std::size_t i = 0; i < foundDevices.size(); ++i) {
        if (foundDevices[i].described || foundDevices[i].needsPassword)
            FeedAllDevices(foundDevices[i]);
    }
}

void COnvifDlg::SearchAddresses(const QList<quint32> &addresses)
{
    addressSweep.Start(addresses);
}

void COnvifDlg::SetRow(int row, const OnvifDeviceInfo &device)
{
    const bool read = device.described;
    deviceList->SetItemText(row, kNameColumn, ShownName(device));
    deviceList->SetItemText(row, kIpColumn, OnvifShownIp(device));
    deviceList->SetItemText(row, kPortColumn,
                            device.httpPort ? QString::number(device.httpPort) : QString());
    deviceList->SetItemText(row, kMacColumn, device.mac);
    deviceList->SetItemText(row, kGatewayColumn, device.gateway);
    deviceList->SetItemText(row, kNetmaskColumn,
                            read ? onvif::PrefixToNetmask(device.prefixLength) : QString());
    deviceList->SetItemText(row, kModelColumn, ShownModel(device));
    deviceList->SetItemText(row, kFirmwareColumn, device.firmware);
}

void COnvifDlg::ShowCount()
{
    frame->CountText()->setText(QCoreApplication::translate("COnvifDlg", "设备总数：") +
                                QString::number(foundDevices.size()));
}

void COnvifDlg::OnSearch()
{
    ++searchRound;
    client.CancelAll();
    foundDevices.Clear();
    deviceList->DeleteAllItems();
    ShowCount();
    ReadDefaultCredentials();
    discovery->Probe();
}

std::optional<OnvifDeviceInfo> COnvifDlg::FindDevice(const QString &mac, const QString &ip) const
{
    const OnvifDeviceInfo *found = foundDevices.Find(mac, ip);
    if (!found)
        return std::nullopt;
    return *found;
}

void COnvifDlg::OnConfigure()
{
    const int row = frame->SelectedRow();
    if (row < 0 || std::size_t(row) >= foundDevices.size()) {
        frame->ShowSelectHint();
        return;
    }
    Configure(foundDevices[std::size_t(row)], this, frame->ChangeStatus());
}

void COnvifDlg::Configure(const OnvifDeviceInfo &device, QWidget *owner, QLabel *statusLine)
{
    CSetOnvifDlg dialog(owner);
    // Readings may still arrive while the dialog runs: it works on its own copy.
    dialog.device = device;
    dialog.credentials = CredentialsFor(device.endpoint);
    dialog.client = &client;
    dialog.credentialsEntered = [this,
                                 endpoint = device.endpoint](const OnvifCredentials &credentials) {
        deviceCredentials.insert(endpoint, credentials);
    };
    dialog.changeSent = [this, statusLine](const ChangeCommand &command) {
        VerifyChange(command, statusLine);
    };
    dialog.exec();
}

void COnvifDlg::VerifyChange(const ChangeCommand &command, QLabel *statusLine,
                             std::function<void(ChangeOutcome outcome)> ended)
{
    watched.insert(command.before.identity);
    changeVerifier->Start(command, statusLine, std::move(ended));
}
