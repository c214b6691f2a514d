/*
 * Shows one device's settings as old and new values and sends the change the user picks. A check
 * box opens a row for editing; its button checks the new value, builds a request with the device's
 * MAC and the typed credentials, and passes it through SendRequest. After a successful send the
 * user is told, changeSent receives a description of the change, and the dialog closes, except
 * after a factory reset. The caller must fill device before the first show, since that is when the
 * fields are loaded, and setting it later does not refresh them.
 */
#include "CSetImagiaDlg.h"

#include "AddressInUse.h"
#include "AnsiCodePage.h"
#include "CIPAddressCtrl.h"
#include "CRuntimeReaders.h"
#include "CSearchChannels.h"
#include "DialogItems.h"
#include "ImagiaBroadcast.h"
#include "ImagiaChanges.h"
#include "ImagiaRequest.h"
#include "MacAddressText.h"
#include "SkinKit.h"
#include "TabOrder.h"
#include "UiText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

// The template's layout, in pixels of the dialog: six rows of old and new
// values, a change button beside the first four, the credentials below them,
// the buttons at the bottom right.
constexpr QSize kSize(520, 310);
// The two group boxes span y 8 to 204. The last of the six rows starts at 30 + 5 * 28 = 170 and
// ends at 192, so a seventh row, ending at 220, would need taller boxes and would run into the
// credentials.
constexpr QRect kOldGroupRect(10, 8, 220, 196);
constexpr QRect kNewGroupRect(240, 8, 270, 196);
constexpr QRect kCredentialsGroupRect(10, 210, 500, 50);
constexpr int kFirstRowY = 30;
// The step exceeds the row height of 22 by 6 pixels, which is the gap between two rows.
constexpr int kRowStep = 28;
constexpr int kRowHeight = 22;
constexpr int kLabelX = 18;
constexpr int kLabelWidth = 72;
constexpr int kOldFieldX = 92;
constexpr int kOldFieldWidth = 130;
// The new side runs left to right without overlap: check box 250 to 268, field 272 to 422, change
// button 430 to 502, all inside the group that ends at 510.
constexpr int kCheckX = 250;
constexpr int kCheckWidth = 18;
constexpr int kNewFieldX = 272;
constexpr int kNewFieldWidth = 150;
constexpr int kChangeButtonX = 430;
constexpr int kButtonWidth = 72;
// Shared by the four credential items; 230 to 252 lies within their group, which spans 210 to 260.
constexpr int kCredentialsY = 230;
constexpr QRect kUserLabelRect(18, kCredentialsY, 60, kRowHeight);
constexpr QRect kUserRect(80, kCredentialsY, 150, kRowHeight);
constexpr QRect kPasswordLabelRect(250, kCredentialsY, 50, kRowHeight);
constexpr QRect kPasswordRect(302, kCredentialsY, 150, kRowHeight);
// The bottom buttons end at 274 + 24 = 298, within the dialog's height of 310.
constexpr int kBottomButtonY = 274;
constexpr int kBottomButtonHeight = 24;
constexpr int kRestoreX = 10;
constexpr int kOkX = 350;
constexpr int kCancelX = 438;

// The values are the rows' places from top to bottom: they index kRowLabels and set the height at
// which RowRect puts each control. kRowCount must stay last, as it sizes the label array.
enum Row { kNameRow, kMacRow, kPortRow, kIpRow, kGatewayRow, kNetmaskRow, kRowCount };

constexpr QStringView kRowLabels[kRowCount] = {
    PORTICO_TRANSLATE_NOOP("CSetImagiaDlg", "设备名称："),
    PORTICO_TRANSLATE_NOOP("CSetImagiaDlg", "MAC地址："),
    PORTICO_TRANSLATE_NOOP("CSetImagiaDlg", "HTTP端口："),
    PORTICO_TRANSLATE_NOOP("CSetImagiaDlg", "IP地址："),
    PORTICO_TRANSLATE_NOOP("CSetImagiaDlg", "网关："),
    PORTICO_TRANSLATE_NOOP("CSetImagiaDlg", "子网掩码：")};

// How much of each box a request reads: the dialog's buffer widths, less the terminator.
constexpr int kCredentialUnits = 31;
// This limit counts UTF-16 units, while the device's field is limited in bytes: 99 Chinese
// characters take 198 bytes in GBK. OnChangeName therefore checks the byte length separately.
constexpr int kNameUnits = 99;
// Enough for the longest dotted IPv4 address, 15 characters, and for a MAC address with
// separators, 17 characters.
constexpr int kShortUnits = 29;

// The devices take only "-" between the pairs of a MAC address.
constexpr QStringView kMacSeparators = u"-";
// Port 0 is refused, and the upper bound is the largest value a 16-bit port can hold.
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

constexpr unsigned kInformation = platform::skin::kIconInformation;
constexpr unsigned kError = platform::skin::kIconError;

// The first `units` UTF-16 units of a text, as a fixed buffer of units + 1
// holds it; a character cut in half is dropped whole.
QString Bounded(const QString &text, int units)
{
    QString bounded = text.left(units);
    // For "ab" followed by an emoji, which takes two units, a limit of 3 leaves "ab" and half the
    // emoji; the half is removed and "ab" remains.
    if (!bounded.isEmpty() && bounded.back().isHighSurrogate())
        bounded.chop(1);
    return bounded;
}

QString BoxText(const QLineEdit *edit, int units)
{
    return Bounded(edit->text(), units);
}

QString ControlText(const CIPAddressCtrl *control)
{
    return Bounded(control->GetWindowText(), kShortUnits);
}

// A record's text up to its terminator, never past the end of its array.
template <std::size_t N> QString Text(const char16_t (&units)[N])
{
    // When no terminator is found, end is units + N and the whole array is the text; when the
    // first unit is the terminator, the text is empty.
    const char16_t *end = std::find(units, units + N, u'\0');
    return QString::fromUtf16(units, end - units);
}

QRect RowRect(int row, int x, int width)
{
    // Labels, fields, check boxes and change buttons all take their height from here, so they line
    // up: kPortRow is 2, which gives y = 30 + 2 * 28 = 86.
    return QRect(x, kFirstRowY + row * kRowStep, width, kRowHeight);
}

// The default request sender. The request goes out as a broadcast with no device address given, so
// it is the MAC inside the request that names the device.
bool BroadcastThroughChannels(const QByteArray &request)
{
    return BroadcastQuery(CSearchChannels::GetInstance(), request.constData(),
                          static_cast<int>(request.size()));
}

} // namespace

// The controls are only created here and stay empty, because the caller assigns device after
// construction. The tab order is set last, when there are controls to order.
CSetImagiaDlg::CSetImagiaDlg(QWidget *parent)
    : QDialog(parent), requestSender(&BroadcastThroughChannels)
{
    CreateControls();
    SetReadingTabOrder(this);
}

CSetImagiaDlg::~CSetImagiaDlg() = default;

// Replaces the broadcast for all later requests. The sender returns whether the request left, and
// SendRequest calls it without testing it, so it must hold a callable.
void CSetImagiaDlg::SetRequestSender(RequestSender sender)
{
    requestSender = std::move(sender);
}

void CSetImagiaDlg::setVisible(bool visible)
{
    // exec and show both pass through here. The fields are filled before the dialog appears, and
    // only the first time, so hiding and showing it again keeps what the user typed.
    if (visible && !initialized) {
        initialized = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CSetImagiaDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter is swallowed because QDialog would press the default button with it, which could send
    // a request the user did not ask for. Other keys go on to QDialog, so Escape still closes the
    // dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CSetImagiaDlg::CreateControls()
{
    setWindowTitle(QCoreApplication::translate("CSetImagiaDlg", "MPEG4设备配置"));
    setFixedSize(kSize);
    CreateRows();
    CreateCredentials();
    CreateButtons();
}

void CSetImagiaDlg::CreateRows()
{
    AddGroupBox(this, QCoreApplication::translate("CSetImagiaDlg", "旧数据"), kOldGroupRect);
    AddGroupBox(this, QCoreApplication::translate("CSetImagiaDlg", "新数据"), kNewGroupRect);
    // The labels stand only on the old side; the new fields share them by being in the same row.
    for (int row = 0; row < kRowCount; ++row)
        AddStaticText(this, UiText("CSetImagiaDlg", kRowLabels[row]),
                      RowRect(row, kLabelX, kLabelWidth));

    const auto oldField = [](int row) { return RowRect(row, kOldFieldX, kOldFieldWidth); };
    const auto newField = [](int row) { return RowRect(row, kNewFieldX, kNewFieldWidth); };
    const auto check = [](int row) { return RowRect(row, kCheckX, kCheckWidth); };

    oldNameEdit = AddDlgItem<QLineEdit>(this, IDC_OLD_NAME, oldField(kNameRow));
    oldMacEdit = AddDlgItem<QLineEdit>(this, IDC_OLD_MAC, oldField(kMacRow));
    oldPortEdit = AddDlgItem<QLineEdit>(this, IDC_OLD_HTTP_PORT, oldField(kPortRow));
    oldIpCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_OLD_IP, oldField(kIpRow));
    oldGatewayCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_OLD_GATEWAY, oldField(kGatewayRow));
    oldNetmaskCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_OLD_NETMASK, oldField(kNetmaskRow));

    newNameEdit = AddDlgItem<QLineEdit>(this, IDC_NEW_NAME, newField(kNameRow));
    newMacEdit = AddDlgItem<QLineEdit>(this, IDC_NEW_MAC, newField(kMacRow));
    newPortEdit = AddDlgItem<QLineEdit>(this, IDC_NEW_HTTP_PORT, newField(kPortRow));
    newIpCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_NEW_IP, newField(kIpRow));
    newGatewayCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_NEW_GATEWAY, newField(kGatewayRow));
    newNetmaskCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_NEW_NETMASK, newField(kNetmaskRow));

    // The gateway and netmask rows have no check box of their own: the IP check box opens all
    // three address fields together.
    checkName = AddDlgItem<QCheckBox>(this, IDC_CHECK_NAME, check(kNameRow));
    checkMac = AddDlgItem<QCheckBox>(this, IDC_CHECK_MAC, check(kMacRow));
    checkPort = AddDlgItem<QCheckBox>(this, IDC_CHECK_HTTP_PORT, check(kPortRow));
    checkIp = AddDlgItem<QCheckBox>(this, IDC_CHECK_IP, check(kIpRow));
    // Connected to clicked and not to toggled: UpdateFieldStates calls setChecked, which emits
    // toggled but not clicked, so the handlers run for the user's clicks and are not re-entered.
    connect(checkName, &QCheckBox::clicked, this, [this] { OnCheckName(); });
    connect(checkMac, &QCheckBox::clicked, this, [this] { OnCheckMac(); });
    connect(checkPort, &QCheckBox::clicked, this, [this] { OnCheckPort(); });
    connect(checkIp, &QCheckBox::clicked, this, [this] { OnCheckIp(); });
}

void CSetImagiaDlg::CreateCredentials()
{
    AddGroupBox(this, QCoreApplication::translate("CSetImagiaDlg", "验证信息"),
                kCredentialsGroupRect);
    AddStaticText(this, QCoreApplication::translate("CSetImagiaDlg", "用户名："), kUserLabelRect);
    userEdit = AddDlgItem<QLineEdit>(this, IDC_USER, kUserRect);
    AddStaticText(this, QCoreApplication::translate("CSetImagiaDlg", "密码："), kPasswordLabelRect);
    passwordEdit = AddDlgItem<QLineEdit>(this, IDC_PASSWORD, kPasswordRect);
    passwordEdit->setEchoMode(QLineEdit::Password);
}

void CSetImagiaDlg::CreateButtons()
{
    // Four rows have a change button; the one in the IP row sends the address, netmask and gateway
    // in one request.
    const auto change = [](int row) { return RowRect(row, kChangeButtonX, kButtonWidth); };
    changeNameButton =
        AddPushButton(this, IDC_CHANGE_NAME,
                      QCoreApplication::translate("CSetImagiaDlg", "更改名称"), change(kNameRow));
    changeMacButton =
        AddPushButton(this, IDC_CHANGE_MAC, QCoreApplication::translate("CSetImagiaDlg", "更改MAC"),
                      change(kMacRow));
    changePortButton =
        AddPushButton(this, IDC_CHANGE_HTTP_PORT,
                      QCoreApplication::translate("CSetImagiaDlg", "更改端口"), change(kPortRow));
    changeIpButton =
        AddPushButton(this, IDC_CHANGE_IP, QCoreApplication::translate("CSetImagiaDlg", "更改IP"),
                      change(kIpRow));
    connect(changeNameButton, &QPushButton::clicked, this, [this] { OnChangeName(); });
    connect(changeMacButton, &QPushButton::clicked, this, [this] { OnChangeMac(); });
    connect(changePortButton, &QPushButton::clicked, this, [this] { OnChangePort(); });
    connect(changeIpButton, &QPushButton::clicked, this, [this] { OnChangeIp(); });

    const auto bottom = [](int x) {
        return QRect(x, kBottomButtonY, kButtonWidth, kBottomButtonHeight);
    };
    auto *restore =
        AddPushButton(this, IDC_RESTORE_DEFAULTS,
                      QCoreApplication::translate("CSetImagiaDlg", "恢复默认"), bottom(kRestoreX));
    connect(restore, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });
    // OK stays in the template, hidden, and does nothing.
    AddPushButton(this, IDOK, QCoreApplication::translate("CSetImagiaDlg", "确定"), bottom(kOkX))
        ->hide();
    auto *cancel = AddPushButton(
        this, IDCANCEL, QCoreApplication::translate("CSetImagiaDlg", "取消"), bottom(kCancelX));
    // The change handlers also close the dialog with reject, so the result of exec does not tell a
    // cancelled dialog from a sent change; changeSent does.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSetImagiaDlg::OnInitDialog()
{
    LoadFields();
    ApplySkin(this, u"dialog"_s);
}

// Both sides get the same texts, so a value the user leaves alone later compares as unchanged.
void CSetImagiaDlg::LoadFields()
{
    const QString address = Text(device.address);
    const QString name = Text(device.name);
    const QString mac = Text(device.mac);
    const QString port = QString::number(device.httpPort);
    const QString gateway = Text(device.gateway);
    const QString netmask = Text(device.netmask);

    oldIpCtrl->SetWindowText(address);
    oldNameEdit->setText(name);
    oldMacEdit->setText(mac);
    oldPortEdit->setText(port);
    oldGatewayCtrl->SetWindowText(gateway);
    oldNetmaskCtrl->SetWindowText(netmask);
    // The old fields are for display only, but OnChangeIp reads the address texts back from them.
    for (QWidget *old : std::initializer_list<QWidget *>{
             oldIpCtrl, oldNameEdit, oldMacEdit, oldPortEdit, oldGatewayCtrl, oldNetmaskCtrl})
        old->setEnabled(false);

    newNameEdit->setText(name);
    newIpCtrl->SetWindowText(address);
    newMacEdit->setText(mac);
    newPortEdit->setText(port);
    newGatewayCtrl->SetWindowText(gateway);
    newNetmaskCtrl->SetWindowText(netmask);

    // The credentials start from the defaults, the password being derived from the device's name;
    // the user can overwrite both before sending.
    userEdit->setText(imagia::kDefaultUser.toString());
    passwordEdit->setText(imagia::DefaultPassword(name));

    // UpdateFieldStates sets the fields and check marks but not the change buttons, so these are
    // set here.
    changeMacButton->setEnabled(false);
    changePortButton->setEnabled(false);
    changeIpButton->setEnabled(false);
    UpdateFieldStates();
}

// Copies the four flags into the widgets, so a flag must be changed before this call. setChecked
// also overrides the mark that the click itself has just toggled.
void CSetImagiaDlg::UpdateFieldStates()
{
    newIpCtrl->setEnabled(ipEnabled != 0);
    newNetmaskCtrl->setEnabled(ipEnabled != 0);
    newGatewayCtrl->setEnabled(ipEnabled != 0);
    checkIp->setChecked(ipEnabled != 0);
    newMacEdit->setEnabled(macEnabled != 0);
    checkMac->setChecked(macEnabled != 0);
    newPortEdit->setEnabled(portEnabled != 0);
    checkPort->setChecked(portEnabled != 0);
    newNameEdit->setEnabled(nameEnabled != 0);
    checkName->setChecked(nameEnabled != 0);
}

// Each check box toggles its row by looking at whether the row's box is
// enabled now; the MAC, port and IP rows exclude one another.
void CSetImagiaDlg::OnCheckName()
{
    // An enabled box gives 0, which closes the row. The other three flags are left alone, so the
    // name row can be open together with one of the other rows.
    nameEnabled = newNameEdit->isEnabled() ? 0 : 1;
    changeNameButton->setEnabled(nameEnabled != 0);
    UpdateFieldStates();
}

void CSetImagiaDlg::OnCheckMac()
{
    ipEnabled = 0;
    portEnabled = 0;
    // Reads the state from before the click, so it has to run ahead of UpdateFieldStates, which
    // then disables the address and port fields through the flags cleared above.
    macEnabled = newMacEdit->isEnabled() ? 0 : 1;
    changeMacButton->setEnabled(macEnabled != 0);
    UpdateFieldStates();
}

void CSetImagiaDlg::OnCheckPort()
{
    ipEnabled = 0;
    macEnabled = 0;
    portEnabled = newPortEdit->isEnabled() ? 0 : 1;
    changePortButton->setEnabled(portEnabled != 0);
    UpdateFieldStates();
}

void CSetImagiaDlg::OnCheckIp()
{
    macEnabled = 0;
    portEnabled = 0;
    // The IP control stands for all three address fields, as UpdateFieldStates enables and
    // disables them together.
    ipEnabled = newIpCtrl->isEnabled() ? 0 : 1;
    changeIpButton->setEnabled(ipEnabled != 0);
    UpdateFieldStates();
}

void CSetImagiaDlg::OnChangeName()
{
    const QString newName = BoxText(newNameEdit, kNameUnits);
    if (newName.isEmpty()) {
        Notify(QCoreApplication::translate("CSetImagiaDlg", "新名字为空"), kInformation);
        return;
    }
    // Compared with the record, not with the old name box, and tested before anything is sent, so
    // an unchanged name does not cause a restart.
    if (newName == Text(device.name)) {
        Notify(QCoreApplication::translate("CSetImagiaDlg", "名字未更改"), kInformation);
        return;
    }
    // The request would cut the name to its field; the device must get it whole or not at all.
    if (static_cast<std::size_t>(platform::UnicodeToAnsi(newName).size()) >
        imagia::kMaxFieldBytes) {
        Notify(QCoreApplication::translate("CSetImagiaDlg", "新名字过长"), kInformation);
        return;
    }
    // The device is addressed by its MAC from the record. When this fails, SendRequest has already
    // told the user why, and the dialog stays open for another try.
    if (!SendRequest(imagia::NameRequest(Text(device.mac), newName, ReadCredentials())))
        return;
    Notify(QCoreApplication::translate("CSetImagiaDlg", "已设置新名称,摄像头开始重启，请稍等！"),
           kInformation);
    // The change is described from the old record and the new name, and reported only after a
    // successful send, so no watch starts for a request that did not leave.
    ReportSent(imagia::NameChange(device, newName));
    reject();
}

void CSetImagiaDlg::OnChangeMac()
{
    const QString newMac = BoxText(newMacEdit, kShortUnits);
    // The format is checked before the comparison below. A wrong length and a wrong character get
    // different messages, and both leave the dialog open.
    switch (CheckMacText(newMac, kMacSeparators)) {
    case MacFault::kLength:
        Notify(u"Mac format error, should be XX-XX-XX-XX-XX-XX"_s, kError);
        return;
    case MacFault::kCharacter:
        Notify(u"Mac format error, some is not number !"_s, kError);
        return;
    case MacFault::kNone:
        break;
    }
    // The comparison is case-sensitive: a MAC retyped from AA to aa counts as a change and is
    // sent.
    if (newMac == Text(device.mac)) {
        Notify(QCoreApplication::translate("CSetImagiaDlg", " MAC地址未更改"), kInformation);
        return;
    }
    // The old MAC tells which device is meant and the new one is the value to set, so their order
    // matters.
    if (!SendRequest(imagia::MacRequest(Text(device.mac), newMac, ReadCredentials())))
        return;
    Notify(
        QCoreApplication::translate("CSetImagiaDlg", "已设置新的MAC地址,摄像头开始重启，请稍等！"),
        kInformation);
    ReportSent(imagia::MacChange(device, newMac));
    reject();
}

void CSetImagiaDlg::OnChangePort()
{
    // Read as a signed number, so a typed -1 stays negative and fails the range test below instead
    // of turning into a large port.
    const int newPort =
        static_cast<int>(platform::ReadDlgItemInt(newPortEdit->text(), nullptr, true));
    if (newPort < kLowestPort || newPort > kHighestPort) {
        Notify(u"Port should be from 1 to 65535"_s, kInformation);
        return;
    }
    // Runs after the range test, so an invalid number gets the range message and not this one.
    if (newPort == device.httpPort) {
        Notify(QCoreApplication::translate("CSetImagiaDlg", "端口未更改"), kInformation);
        return;
    }
    if (!SendRequest(imagia::PortRequest(Text(device.mac), newPort, ReadCredentials())))
        return;
    Notify(QCoreApplication::translate("CSetImagiaDlg", "新端口已设置,摄像头开始重启，请稍等！"),
           kInformation);
    ReportSent(imagia::PortChange(device, newPort));
    reject();
}

void CSetImagiaDlg::OnChangeIp()
{
    // The old values are read from the controls and not from the record, so both sides have passed
    // through the same kind of control and a mere difference in notation does not count as a
    // change.
    const QString oldIp = ControlText(oldIpCtrl);
    const QString oldNetmask = ControlText(oldNetmaskCtrl);
    const QString oldGateway = ControlText(oldGatewayCtrl);
    const QString newIp = ControlText(newIpCtrl);
    const QString newNetmask = ControlText(newNetmaskCtrl);
    const QString newGateway = ControlText(newGatewayCtrl);
    // A difference in any one of the three is enough to go on; the request then carries all three,
    // the unchanged ones included.
    if (newIp == oldIp && newNetmask == oldNetmask && newGateway == oldGateway) {
        Notify(QCoreApplication::translate("CSetImagiaDlg", "IP未更改"), kInformation);
        return;
    }
    // Asked only when the address itself changes: with a new netmask alone, the address in use is
    // the device's own. If the check returns false, nothing is sent and the dialog stays open.
    if (newIp != oldIp && !ConfirmAddressInUse(this, newIp, Text(device.mac)))
        return;
    if (!SendRequest(imagia::NetworkRequest(Text(device.mac), newIp, newNetmask, newGateway,
                                            ReadCredentials())))
        return;
    Notify(QCoreApplication::translate("CSetImagiaDlg", "已设置新IP，摄像头开始重启，请稍等！"),
           kInformation);
    ReportSent(imagia::NetworkChange(device, newIp, newNetmask, newGateway));
    reject();
}

void CSetImagiaDlg::OnRestoreDefaults()
{
    // The MAC comes from the new-MAC box, as the user may have corrected it there.
    const QString mac = BoxText(newMacEdit, kShortUnits);
    if (!SendRequest(imagia::FactoryRequest(mac, ReadCredentials())))
        return;
    Notify(QCoreApplication::translate("CSetImagiaDlg", "已将设备恢复默认设置！"), kInformation);
    // The report carries the MAC that was sent, which may differ from the one in the record. No
    // reject follows, so the dialog stays open after a reset.
    ReportSent(imagia::FactoryReset(device, mac));
}

// Called anew for each request, so a corrected user name or password takes effect on the next try
// without reopening the dialog.
imagia::Credentials CSetImagiaDlg::ReadCredentials() const
{
    return {BoxText(userEdit, kCredentialUnits), BoxText(passwordEdit, kCredentialUnits)};
}

// A request that does not fit its datagram, or that the network refused, is
// reported here, so that no success message follows a request that never left.
bool CSetImagiaDlg::SendRequest(const std::optional<QByteArray> &request)
{
    // An empty optional means that the request could not be built within its size limit; it is
    // tested first because the sender needs the bytes.
    if (!request) {
        Notify(QCoreApplication::translate("CSetImagiaDlg", "请求过长，未发送！"), kError);
        return false;
    }
    // True means only that the request was sent, not that the device accepted it; the outcome is
    // left to whoever receives changeSent.
    if (!requestSender(*request)) {
        Notify(QCoreApplication::translate("CSetImagiaDlg", "请求发送失败！"), kError);
        return false;
    }
    return true;
}

void CSetImagiaDlg::Notify(const QString &text, unsigned flags)
{
    dsMessageBox(this, text, QCoreApplication::translate("CSetImagiaDlg", "提示"), flags);
}

void CSetImagiaDlg::ReportSent(const ChangeCommand &command)
{
    // The callback is optional: with none set, the request has still been sent and the dialog
    // works the same, but nobody is told of the change.
    if (changeSent)
        changeSent(command);
}
