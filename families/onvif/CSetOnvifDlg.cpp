/*
 * Builds the dialog at fixed pixel positions, fills it on its first show and turns the edited
 * fields into requests to the camera. `device` is the reference for the run: the old column shows
 * it, the new column starts from it, and `ReadChange` reports just the differences. OK, reboot and
 * factory reset first store the typed login, because the requests are sent with `credentials`, not
 * with the text of the fields. The dialog closes without waiting for the camera, so the answer
 * callbacks work on copies of the data they need.
 */
#include "CSetOnvifDlg.h"

#include "AddressInUse.h"
#include "CIPAddressCtrl.h"
#include "DialogItems.h"
#include "OnvifDeviceClient.h"
#include "OnvifSettingsSender.h"
#include "OnvifSoap.h"
#include "SkinKit.h"
#include "TabOrder.h"
#include "UiText.h"
#include "net/Ipv4Text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace
{

// The layout, in pixels of the dialog: a line naming the camera, then one row
// per setting (label, current value, new value), the login rows, the buttons.
constexpr QSize kSize(420, 346);
constexpr QRect kDeviceRect(14, 10, 392, 22);
constexpr int kFirstRowY = 40;
// Rows are 28 pixels apart and 22 high, which leaves a gap of 6; the last row (7) ends at 40 + 7 *
// 28 + 22 = 258, above the buttons at 312.
constexpr int kRowStep = 28;
constexpr int kRowHeight = 22;
constexpr int kLabelX = 14;
constexpr int kLabelWidth = 80;
constexpr int kOldX = 98;
constexpr int kOldWidth = 150;
constexpr int kNewX = 256;
constexpr int kNewWidth = 150;
constexpr int kButtonY = 312;
constexpr QSize kButtonSize(84, 24);
constexpr int kRebootX = 14;
constexpr int kFactoryX = 104;
constexpr int kOkX = 236;
constexpr int kCancelX = 326;

constexpr int kMinPrefix = 1;
constexpr int kMaxPrefix = 32;
constexpr int kMaxPort = 65535;
// Applied to the whole name, dots included, not to each label.
constexpr int kMaxHostnameLength = 63;

// The values count up from 0 because they serve both as the index into `kRowLabels` and as the
// vertical position in `RowRect`. A new row needs its label at the same place in that array, and
// the loop in `CreateControls` relies on `kPasswordRow` being the last.
enum Row {
    kIpRow,
    kPrefixRow,
    kGatewayRow,
    kDnsRow,
    kHostnameRow,
    kPortRow,
    kUserRow,
    kPasswordRow
};

constexpr QStringView kRowLabels[] = {PORTICO_TRANSLATE_NOOP("CSetOnvifDlg", "IP地址"),
                                      PORTICO_TRANSLATE_NOOP("CSetOnvifDlg", "前缀长度"),
                                      PORTICO_TRANSLATE_NOOP("CSetOnvifDlg", "网关"),
                                      u"DNS",
                                      PORTICO_TRANSLATE_NOOP("CSetOnvifDlg", "主机名"),
                                      PORTICO_TRANSLATE_NOOP("CSetOnvifDlg", "HTTP端口"),
                                      PORTICO_TRANSLATE_NOOP("CSetOnvifDlg", "用户名"),
                                      PORTICO_TRANSLATE_NOOP("CSetOnvifDlg", "密码")};

// Row 2, for example, gets y = 40 + 2 * 28 = 96.
QRect RowRect(int row, int x, int width)
{
    return QRect(x, kFirstRowY + row * kRowStep, width, kRowHeight);
}

// Tests the form only; the parsed number is dropped.
bool IsDottedQuad(const QString &text)
{
    // Held in a local because the string view passed on points into this buffer.
    const QByteArray bytes = text.toLatin1();
    portico::net::Ipv4Address address = 0;
    return portico::net::ParseDottedQuad(std::string_view(bytes.constData(), bytes.size()),
                                         &address);
}

// A host name of letters, digits and inner hyphens, in dot-separated labels.
bool IsHostname(const QString &text)
{
    // Accepts "cam-01" and "cam-01.local", but neither "-cam", "cam-", "a..b" nor an empty name.
    // Being static, the pattern is set up once, on first use.
    static const QRegularExpression kLabels(
        u"^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"_s);
    return text.size() <= kMaxHostnameLength && kLabels.match(text).hasMatch();
}

// The control's address, or empty text while it is blank.
QString AddressText(const CIPAddressCtrl *control)
{
    // Empty text lets a blank control compare equal to a value the device did not report, so that
    // leaving it blank is no change.
    return control->IsBlank() ? QString() : control->GetWindowText();
}

} // namespace

// The fields stay empty here: `device` and `credentials` are assigned after construction and read
// on the first show.
CSetOnvifDlg::CSetOnvifDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CSetOnvifDlg", "ONVIF设备"));
    setFixedSize(kSize);
    CreateControls();
    SetReadingTabOrder(this);
}

// Creates the widgets row by row; the member pointers are valid from here on, which `LoadFields`
// and `ReadChange` depend on. The old and new widgets of one setting share a row number, and so
// the same height on the dialog.
void CSetOnvifDlg::CreateControls()
{
    deviceText = AddDlgItem<QLabel>(this, IDC_DEVICE, kDeviceRect);
    for (int row = kIpRow; row <= kPasswordRow; ++row)
        AddStaticText(this, UiText("CSetOnvifDlg", kRowLabels[row]),
                      RowRect(row, kLabelX, kLabelWidth));
    const auto oldField = [this](int id, int row) {
        return AddDlgItem<QLabel>(this, id, RowRect(row, kOldX, kOldWidth));
    };
    const auto newField = [](int row) { return RowRect(row, kNewX, kNewWidth); };
    oldIp = oldField(IDC_OLD_IP, kIpRow);
    oldPrefix = oldField(IDC_OLD_PREFIX, kPrefixRow);
    oldGateway = oldField(IDC_OLD_GATEWAY, kGatewayRow);
    oldDns = oldField(IDC_OLD_DNS, kDnsRow);
    oldHostname = oldField(IDC_OLD_HOSTNAME, kHostnameRow);
    oldHttpPort = oldField(IDC_OLD_HTTP_PORT, kPortRow);
    newIp = AddDlgItem<CIPAddressCtrl>(this, IDC_NEW_IP, newField(kIpRow));
    newPrefix = AddDlgItem<QLineEdit>(this, IDC_NEW_PREFIX, newField(kPrefixRow));
    newGateway = AddDlgItem<CIPAddressCtrl>(this, IDC_NEW_GATEWAY, newField(kGatewayRow));
    newDns = AddDlgItem<CIPAddressCtrl>(this, IDC_NEW_DNS, newField(kDnsRow));
    newHostname = AddDlgItem<QLineEdit>(this, IDC_NEW_HOSTNAME, newField(kHostnameRow));
    newHttpPort = AddDlgItem<QLineEdit>(this, IDC_NEW_HTTP_PORT, newField(kPortRow));
    // The login has no current value to show beside it, so its two inputs take the column of the
    // old values.
    user = AddDlgItem<QLineEdit>(this, IDC_USER, RowRect(kUserRow, kOldX, kOldWidth));
    password = AddDlgItem<QLineEdit>(this, IDC_PASSWORD, RowRect(kPasswordRow, kOldX, kOldWidth));
    password->setEchoMode(QLineEdit::Password);

    QPushButton *reboot =
        AddPushButton(this, IDC_REBOOT, QCoreApplication::translate("CSetOnvifDlg", "重启设备"),
                      QRect(QPoint(kRebootX, kButtonY), kButtonSize));
    QPushButton *factory = AddPushButton(
        this, IDC_FACTORY_DEFAULT, QCoreApplication::translate("CSetOnvifDlg", "恢复出厂设置"),
        QRect(QPoint(kFactoryX, kButtonY), kButtonSize));
    QPushButton *ok = AddPushButton(this, IDOK, QCoreApplication::translate("CSetOnvifDlg", "确定"),
                                    QRect(QPoint(kOkX, kButtonY), kButtonSize));
    // Enter triggers OK.
    ok->setDefault(true);
    QPushButton *cancel =
        AddPushButton(this, IDCANCEL, QCoreApplication::translate("CSetOnvifDlg", "取消"),
                      QRect(QPoint(kCancelX, kButtonY), kButtonSize));
    connect(reboot, &QPushButton::clicked, this, [this] { OnReboot(); });
    connect(factory, &QPushButton::clicked, this, [this] { OnFactoryDefault(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    // Cancel bypasses `KeepCredentials`, so a login typed before it is not handed on.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs the one-time setup before the base class shows the window, so it appears already filled.
// Hiding and showing it again keeps what the user has typed, and a `device` assigned after the
// first show no longer reaches the fields.
void CSetOnvifDlg::setVisible(bool visible)
{
    if (visible && !initialized) {
        initialized = true;
        ApplySkin(this, u"dialog"_s);
        LoadFields();
    }
    QDialog::setVisible(visible);
}

// Writes the same text to the old and the new field of each setting. An untouched field therefore
// equals the device's value, and `ReadChange` leaves it out.
void CSetOnvifDlg::LoadFields()
{
    // Until the device service has told its model, the hardware name from the scopes stands in.
    const QString model = device.model.isEmpty() ? device.scopeHardware : device.model;
    deviceText->setText(device.scopeName + u"  "_s + model + u"  "_s + device.mac);
    // Blank until the device has been described, rather than showing a number it never reported.
    const QString prefix = device.described ? QString::number(device.prefixLength) : QString();
    // `value(0)` gives empty text for an empty list, where indexing would be out of range.
    const QString dns = device.dns.value(0);
    // Port 0 means unknown and is shown as blank.
    const QString port = device.httpPort ? QString::number(device.httpPort) : QString();
    oldIp->setText(device.ip);
    oldPrefix->setText(prefix);
    oldGateway->setText(device.gateway);
    oldDns->setText(dns);
    oldHostname->setText(device.hostname);
    oldHttpPort->setText(port);
    newIp->SetWindowText(device.ip);
    newPrefix->setText(prefix);
    newGateway->SetWindowText(device.gateway);
    newDns->SetWindowText(dns);
    newHostname->setText(device.hostname);
    newHttpPort->setText(port);
    user->setText(credentials.user);
    password->setText(credentials.password);
}

OnvifCredentials CSetOnvifDlg::EnteredCredentials() const
{
    return {user->text(), password->text()};
}

// Has to run before a request is sent, since the requests take `credentials`. The opener is told
// just when the login differs from the stored one, so pressing OK again with the same login does
// not report it twice.
void CSetOnvifDlg::KeepCredentials()
{
    const OnvifCredentials entered = EnteredCredentials();
    if (entered == credentials)
        return;
    credentials = entered;
    if (credentialsEntered)
        credentialsEntered(entered);
}

void CSetOnvifDlg::Refuse(const QString &text)
{
    dsMessageBox(this, text, QCoreApplication::translate("CSetOnvifDlg", "提示"),
                 platform::skin::kIconInformation);
}

// Compares field by field with `device` and checks only those that differ, so an odd value the
// camera itself reported does not block other changes. The first bad field shows its message and
// ends the reading with nullopt. A change in which nothing is set is a different result: the input
// is fine, but there is nothing to send.
std::optional<OnvifSettingsChange> CSetOnvifDlg::ReadChange()
{
    OnvifSettingsChange change;
    const QString ip = AddressText(newIp);
    bool prefixOk = false;
    // Text that is no number gives 0 and clears `prefixOk`.
    const int prefix = newPrefix->text().toInt(&prefixOk);
    // Address and prefix length travel together: changing just the prefix from 24 to 16 also puts
    // the current address into the change.
    if (ip != device.ip || prefix != device.prefixLength) {
        if (!IsDottedQuad(ip)) {
            Refuse(QCoreApplication::translate("CSetOnvifDlg", "请输入有效的IP地址"));
            return std::nullopt;
        }
        if (!prefixOk || prefix < kMinPrefix || prefix > kMaxPrefix) {
            Refuse(QCoreApplication::translate("CSetOnvifDlg", "请输入有效的前缀长度（1-32）"));
            return std::nullopt;
        }
        // The token is read with the network interfaces when the camera is described. Without it
        // there is no interface to address the change to, so the user is asked for a working
        // login.
        if (device.interfaceToken.isEmpty()) {
            Refuse(QCoreApplication::translate("CSetOnvifDlg", "请先输入正确的用户名和密码"));
            return std::nullopt;
        }
        change.ip = ip;
        change.prefixLength = prefix;
    }
    const QString gateway = AddressText(newGateway);
    if (gateway != device.gateway) {
        if (!IsDottedQuad(gateway)) {
            Refuse(QCoreApplication::translate("CSetOnvifDlg", "请输入有效的网关"));
            return std::nullopt;
        }
        change.gateway = gateway;
    }
    const QString dns = AddressText(newDns);
    if (dns != device.dns.value(0)) {
        if (!IsDottedQuad(dns)) {
            Refuse(QCoreApplication::translate("CSetOnvifDlg", "请输入有效的DNS"));
            return std::nullopt;
        }
        // The first server is the one edited; the others stay.
        QStringList servers = device.dns;
        // With servers A and B and a new first server C, the list becomes C, B; an empty list
        // becomes just C.
        if (servers.isEmpty())
            servers.append(dns);
        else
            servers[0] = dns;
        change.dns = servers;
    }
    // Blanks around the name are dropped before comparing, so they alone are no change.
    const QString hostname = newHostname->text().trimmed();
    if (hostname != device.hostname) {
        if (!IsHostname(hostname)) {
            Refuse(QCoreApplication::translate("CSetOnvifDlg", "主机名无效"));
            return std::nullopt;
        }
        change.hostname = hostname;
    }
    bool portOk = false;
    const int port = newHttpPort->text().toInt(&portOk);
    // Compared as text with the label, which is blank for an unknown port; a field left blank is
    // then no change and is not checked as a number.
    if (newHttpPort->text() != oldHttpPort->text()) {
        if (!portOk || port < 1 || port > kMaxPort) {
            Refuse(QCoreApplication::translate("CSetOnvifDlg", "请输入有效的端口号（1-65535）"));
            return std::nullopt;
        }
        change.httpPort = port;
    }
    return change;
}

// On a refused field or an unconfirmed address the dialog stays open for another try. With no
// difference, or without a client, it closes and sends nothing.
void CSetOnvifDlg::OnOK()
{
    // Comes first, so the login is kept even when a field is refused afterwards.
    KeepCredentials();
    const std::optional<OnvifSettingsChange> change = ReadChange();
    if (!change)
        return;
    // Asked whenever an address is in the change, which includes a change of the prefix alone.
    if (change->ip && !ConfirmAddressInUse(this, *change->ip, device.mac))
        return;
    if (!change->Empty() && client) {
        // The dialog is gone when the device answers: the callback holds copies.
        SendOnvifSettings(
            *client, device, credentials, *change,
            [before = device, sent = *change, tell = changeSent](const OnvifSendOutcome &outcome) {
                // An empty `std::function` throws when called, hence the test.
                if (tell)
                    tell(onvif::SettingsCommand(before, sent, outcome.refused, outcome.rebooting));
            });
    }
    accept();
}

// Any result other than Yes counts as a no.
bool CSetOnvifDlg::Confirm(const QString &question)
{
    return dsMessageBox(this, question, QCoreApplication::translate("CSetOnvifDlg", "提示"),
                        platform::skin::kIconQuestion | platform::skin::kButtonsYesNo) ==
           platform::skin::kResultYes;
}

// Asks first, then sends a single request with the clock offset known for this address, so that
// the login carries the device's time.
void CSetOnvifDlg::OnReboot()
{
    if (!Confirm(QCoreApplication::translate("CSetOnvifDlg", "确定要重启设备吗？")) || !client)
        return;
    KeepCredentials();
    // The client copies the login into its job, so this pointer into the dialog need not outlive
    // the call.
    client->Call(device.xaddr, onvif::Operation::kSystemReboot, onvif::SystemRebootRequest(),
                 &credentials, client->ClockOffsetMs(device.xaddr),
                 [before = device, tell = changeSent](const OnvifCallResult &result) {
                     // Refused means that the device answered with something other than the
                     // operation's response. A call that failed is not counted as refused, as the
                     // device may have gone down before answering.
                     if (tell)
                         tell(onvif::RebootCommand(
                             before, !result.failed && result.kind != onvif::ReplyKind::kResponse));
                 });
    accept();
}

// Same course as `OnReboot`, with the soft reset as the operation.
void CSetOnvifDlg::OnFactoryDefault()
{
    if (!Confirm(QCoreApplication::translate("CSetOnvifDlg",
                                             "确定要恢复出厂设置吗？（网络设置保留）")) ||
        !client)
        return;
    KeepCredentials();
    client->Call(device.xaddr, onvif::Operation::kSetSystemFactoryDefault,
                 onvif::SoftFactoryDefaultRequest(), &credentials,
                 client->ClockOffsetMs(device.xaddr),
                 [before = device, tell = changeSent](const OnvifCallResult &result) {
                     // As with the reboot, a call without an answer is not reported as a refusal.
                     if (tell)
                         tell(onvif::FactoryResetCommand(
                             before, !result.failed && result.kind != onvif::ReplyKind::kResponse));
                 });
    accept();
}
