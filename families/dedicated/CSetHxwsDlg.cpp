#include "CSetHxwsDlg.h"

#include "AddressInUse.h"
#include "AnsiCodePage.h"
#include "CIPAddressCtrl.h"
#include "CRuntimeReaders.h"
#include "DialogItems.h"
#include "HxwsCredentials.h"
#include "MacAddressText.h"
#include "SkinKit.h"
#include "TabOrder.h"
#include "UiText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

// The template's layout, in pixels of the dialog: six rows of old and new
// values, the credentials below them, the buttons at the bottom right.
constexpr QSize kSize(510, 302);
constexpr QRect kOldGroupRect(10, 8, 250, 196);
constexpr QRect kNewGroupRect(270, 8, 230, 196);
constexpr QRect kCredentialsGroupRect(10, 210, 490, 50);
constexpr int kFirstRowY = 30;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 22;
constexpr int kLabelX = 18;
constexpr int kLabelWidth = 72;
constexpr int kOldFieldX = 92;
constexpr int kOldFieldWidth = 160;
constexpr int kCheckX = 280;
constexpr int kCheckWidth = 18;
constexpr int kNewFieldX = 302;
constexpr int kNewFieldWidth = 190;
constexpr int kCredentialsY = 230;
constexpr QRect kUserLabelRect(18, kCredentialsY, 60, kRowHeight);
constexpr QRect kUserRect(80, kCredentialsY, 160, kRowHeight);
constexpr QRect kPasswordLabelRect(260, kCredentialsY, 50, kRowHeight);
constexpr QRect kPasswordRect(312, kCredentialsY, 180, kRowHeight);
constexpr QRect kOkRect(340, 268, 72, 24);
constexpr QRect kCancelRect(428, 268, 72, 24);

// These values serve both as indices into kRowLabels and as vertical positions in RowRect, so a
// reordered or added row needs its label moved or added at the same place.
enum Row { kNameRow, kMacRow, kPortRow, kIpRow, kGatewayRow, kMaskRow, kRowCount };

constexpr QStringView kRowLabels[kRowCount] = {PORTICO_TRANSLATE_NOOP("CSetHxwsDlg", "设备名称："),
                                               PORTICO_TRANSLATE_NOOP("CSetHxwsDlg", "MAC地址："),
                                               PORTICO_TRANSLATE_NOOP("CSetHxwsDlg", "HTTP端口："),
                                               PORTICO_TRANSLATE_NOOP("CSetHxwsDlg", "IP地址："),
                                               PORTICO_TRANSLATE_NOOP("CSetHxwsDlg", "网关："),
                                               PORTICO_TRANSLATE_NOOP("CSetHxwsDlg", "子网掩码：")};

// How much of each field OK reads: the buffer widths of the dialog, less the terminator.
constexpr int kNameChars = 99;
constexpr int kAddressChars = 29;
// Two more than the 17 characters of XX-XX-XX-XX-XX-XX, so a text that is one character too long
// is not cut down to one of the right length before it is checked.
constexpr int kMacChars = 19;
constexpr int kCredentialChars = 31;

// The devices take "-" or ":" between the pairs of a MAC address, even mixed.
constexpr QStringView kMacSeparators = u"-:";
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

constexpr unsigned kInformation = platform::skin::kIconInformation;
constexpr unsigned kError = platform::skin::kIconError;

// The array is taken by reference, so Width is the field's own declared size; a plain pointer
// would not compile here.
template <std::size_t Width> QString FieldToUnicode(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

// The row number alone sets the height: kIpRow is 3, so its controls start at y = 30 + 3 * 28 =
// 114, level with one another in all columns.
QRect RowRect(int row, int x, int width)
{
    return QRect(x, kFirstRowY + row * kRowStep, width, kRowHeight);
}

QLineEdit *OldEdit(QWidget *dialog, int id, int row)
{
    return AddDlgItem<QLineEdit>(dialog, id, RowRect(row, kOldFieldX, kOldFieldWidth));
}

QLineEdit *NewEdit(QWidget *dialog, int id, int row)
{
    return AddDlgItem<QLineEdit>(dialog, id, RowRect(row, kNewFieldX, kNewFieldWidth));
}

CIPAddressCtrl *OldAddress(QWidget *dialog, int id, int row)
{
    return AddDlgItem<CIPAddressCtrl>(dialog, id, RowRect(row, kOldFieldX, kOldFieldWidth));
}

CIPAddressCtrl *NewAddress(QWidget *dialog, int id, int row)
{
    return AddDlgItem<CIPAddressCtrl>(dialog, id, RowRect(row, kNewFieldX, kNewFieldWidth));
}

// The box fills the gap left of the new value: it spans x from 280 to 298, and the edit starts at
// 302.
QCheckBox *Check(QWidget *dialog, int id, int row)
{
    return AddDlgItem<QCheckBox>(dialog, id, RowRect(row, kCheckX, kCheckWidth));
}

} // namespace

// `device` is still zeroed while this runs, so only empty controls are made here; the values are
// loaded at the first show.
CSetHxwsDlg::CSetHxwsDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CSetHxwsDlg", "专业型设备配置"));
    setFixedSize(kSize);
    CreateControls();
    SetReadingTabOrder(this);
}

CSetHxwsDlg::~CSetHxwsDlg() = default;

void CSetHxwsDlg::CreateControls()
{
    AddGroupBox(this, QCoreApplication::translate("CSetHxwsDlg", "旧数据"), kOldGroupRect);
    AddGroupBox(this, QCoreApplication::translate("CSetHxwsDlg", "新数据"), kNewGroupRect);
    AddGroupBox(this, QCoreApplication::translate("CSetHxwsDlg", "验证信息"),
                kCredentialsGroupRect);
    for (int row = 0; row < kRowCount; ++row)
        AddStaticText(this, UiText("CSetHxwsDlg", kRowLabels[row]),
                      RowRect(row, kLabelX, kLabelWidth));
    oldName = OldEdit(this, IDC_OLD_NAME, kNameRow);
    oldMac = OldEdit(this, IDC_OLD_MAC, kMacRow);
    oldHttpPort = OldEdit(this, IDC_OLD_HTTP_PORT, kPortRow);
    oldIpCtrl = OldAddress(this, IDC_OLD_IP, kIpRow);
    oldMaskCtrl = OldAddress(this, IDC_OLD_NETMASK, kMaskRow);
    oldGatewayCtrl = OldAddress(this, IDC_OLD_GATEWAY, kGatewayRow);
    newNameEdit = NewEdit(this, IDC_NEW_NAME, kNameRow);
    newMacEdit = NewEdit(this, IDC_NEW_MAC, kMacRow);
    newHttpPortEdit = NewEdit(this, IDC_NEW_HTTP_PORT, kPortRow);
    newIpCtrl = NewAddress(this, IDC_NEW_IP, kIpRow);
    newMaskCtrl = NewAddress(this, IDC_NEW_NETMASK, kMaskRow);
    newGatewayCtrl = NewAddress(this, IDC_NEW_GATEWAY, kGatewayRow);
    checkName = Check(this, IDC_CHECK_NAME, kNameRow);
    checkMac = Check(this, IDC_CHECK_MAC, kMacRow);
    checkPort = Check(this, IDC_CHECK_HTTP_PORT, kPortRow);
    checkIp = Check(this, IDC_CHECK_IP, kIpRow);
    AddStaticText(this, QCoreApplication::translate("CSetHxwsDlg", "用户名："), kUserLabelRect);
    userEdit = AddDlgItem<QLineEdit>(this, IDC_USER, kUserRect);
    AddStaticText(this, QCoreApplication::translate("CSetHxwsDlg", "密码："), kPasswordLabelRect);
    passwordEdit = AddDlgItem<QLineEdit>(this, IDC_PASSWORD, kPasswordRect);
    passwordEdit->setEchoMode(QLineEdit::Password);
    QPushButton *ok =
        AddPushButton(this, IDOK, QCoreApplication::translate("CSetHxwsDlg", "确定"), kOkRect);
    // Enter in one of the edits presses OK.
    ok->setDefault(true);
    QPushButton *cancel = AddPushButton(
        this, IDCANCEL, QCoreApplication::translate("CSetHxwsDlg", "取消"), kCancelRect);

    // The boxes are connected through clicked, not toggled: UpdateFieldStates calls setChecked,
    // which can emit toggled but does not emit clicked, so the handlers are not entered again from
    // there.
    connect(checkName, &QCheckBox::clicked, this, [this] { OnCheckName(); });
    connect(checkMac, &QCheckBox::clicked, this, [this] { OnCheckMac(); });
    connect(checkPort, &QCheckBox::clicked, this, [this] { OnCheckPort(); });
    connect(checkIp, &QCheckBox::clicked, this, [this] { OnCheckIp(); });
    // OK goes through OnOK and not straight to accept, so that a failed check can keep the dialog
    // open.
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSetHxwsDlg::setVisible(bool visible)
{
    // exec() arrives here too, so the fields are filled before the window appears. The flag limits
    // this to the first show: hiding the dialog and showing it again keeps what the user typed.
    if (visible && !initialized) {
        initialized = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CSetHxwsDlg::OnInitDialog()
{
    LoadFields();
    ApplySkin(this, u"dialog"_s);
}

// Both sides start from the same text, so a difference found later comes from an edit. The old
// side is disabled because it serves only for reading and comparison.
void CSetHxwsDlg::LoadFields()
{
    const QString ip = FieldToUnicode(device.ip);
    oldIpCtrl->SetWindowText(ip);
    oldIpCtrl->setEnabled(false);
    newIpCtrl->SetWindowText(ip);
    const QString name = FieldToUnicode(device.name);
    oldName->setText(name);
    oldName->setEnabled(false);
    newNameEdit->setText(name);
    const QString mac = FieldToUnicode(device.mac);
    oldMac->setText(mac);
    oldMac->setEnabled(false);
    newMacEdit->setText(mac);
    const QString port = FieldToUnicode(device.httpPort);
    oldHttpPort->setText(port);
    oldHttpPort->setEnabled(false);
    newHttpPortEdit->setText(port);
    const QString gateway = FieldToUnicode(device.gateway);
    oldGatewayCtrl->SetWindowText(gateway);
    oldGatewayCtrl->setEnabled(false);
    newGatewayCtrl->SetWindowText(gateway);
    const QString mask = FieldToUnicode(device.netmask);
    oldMaskCtrl->SetWindowText(mask);
    oldMaskCtrl->setEnabled(false);
    newMaskCtrl->SetWindowText(mask);
    userEdit->setText(kDefaultUser.toString());
    passwordEdit->setText(platform::DefaultHxwsPassword());
    // Applies the flags' starting values: unless the opener changed them, name and HTTP port can
    // be edited at first, MAC and the IP group cannot.
    UpdateFieldStates();
}

// The flags decide, not the boxes: Qt has already flipped a clicked box by the time its handler
// runs, and setChecked here brings it in line with its flag.
void CSetHxwsDlg::UpdateFieldStates()
{
    // IP address, mask and gateway share one flag and one box, so they are opened and closed
    // together.
    newIpCtrl->setEnabled(ipEnabled);
    newMaskCtrl->setEnabled(ipEnabled);
    newGatewayCtrl->setEnabled(ipEnabled);
    checkIp->setChecked(ipEnabled);
    newMacEdit->setEnabled(macEnabled);
    checkMac->setChecked(macEnabled);
    newHttpPortEdit->setEnabled(portEnabled);
    checkPort->setChecked(portEnabled);
    newNameEdit->setEnabled(nameEnabled);
    checkName->setChecked(nameEnabled);
}

// Each box flips its own group from the group's current state; MAC, HTTP
// port and the IP group exclude one another, the name stands alone.
void CSetHxwsDlg::OnCheckName()
{
    nameEnabled = newNameEdit->isEnabled() ? 0 : 1;
    UpdateFieldStates();
}

void CSetHxwsDlg::OnCheckMac()
{
    ipEnabled = 0;
    portEnabled = 0;
    // From the starting state a first click closes the port and opens the MAC; a second click
    // closes the MAC too, and then none of the three groups is open.
    macEnabled = newMacEdit->isEnabled() ? 0 : 1;
    UpdateFieldStates();
}

void CSetHxwsDlg::OnCheckPort()
{
    ipEnabled = 0;
    macEnabled = 0;
    portEnabled = newHttpPortEdit->isEnabled() ? 0 : 1;
    UpdateFieldStates();
}

void CSetHxwsDlg::OnCheckIp()
{
    macEnabled = 0;
    portEnabled = 0;
    // The IP control stands for its whole group, since mask and gateway are enabled along with it.
    ipEnabled = newIpCtrl->isEnabled() ? 0 : 1;
    UpdateFieldStates();
}

// Every new field is read and sent whatever its state: the boxes only decide
// what can be edited.
void CSetHxwsDlg::OnOK()
{
    // The credentials are emptied first and set again only after every check has passed, so an
    // attempt that stops early leaves them empty.
    user.clear();
    password.clear();
    ReadNewFields();
    if (!CheckNewFields())
        return;
    if (NothingChanged()) {
        Notify(QCoreApplication::translate("CSetHxwsDlg", "参数未更改"), kInformation);
        return;
    }
    // The question is put only for a changed address; a false result returns to the dialog with
    // the edits intact.
    if (newIp != oldIp && !ConfirmAddressInUse(this, newIp, FieldToUnicode(device.mac)))
        return;
    user = userEdit->text().left(kCredentialChars);
    password = passwordEdit->text().left(kCredentialChars);
    // The box comes before accept(), and the opener sends the command only after exec() has
    // returned Accepted.
    Notify(QCoreApplication::translate("CSetHxwsDlg", "参数已保存"), kInformation);
    accept();
}

void CSetHxwsDlg::ReadNewFields()
{
    newName = newNameEdit->text().left(kNameChars);
    bool translated = false;
    // `translated` is not looked at; the range check in CheckNewFields decides whether the number
    // is accepted.
    newHttpPort = int(platform::ReadDlgItemInt(newHttpPortEdit->text(), &translated, true));
    // The old addresses are read back from their controls and not from `device`, so both sides of
    // the comparison have passed through the same kind of control and the same cut.
    oldIp = oldIpCtrl->GetWindowText().left(kAddressChars);
    oldMask = oldMaskCtrl->GetWindowText().left(kAddressChars);
    oldGateway = oldGatewayCtrl->GetWindowText().left(kAddressChars);
    newIp = newIpCtrl->GetWindowText().left(kAddressChars);
    newMask = newMaskCtrl->GetWindowText().left(kAddressChars);
    newGateway = newGatewayCtrl->GetWindowText().left(kAddressChars);
    newMac = newMacEdit->text().left(kMacChars);
}

// Stops at the first fault, in the order MAC, name, port, so one OK shows at most one of these
// messages. The MAC is checked even while its edit is disabled, because it is sent all the same.
bool CSetHxwsDlg::CheckNewFields()
{
    const MacFault macFault = CheckMacText(newMac, kMacSeparators);
    if (macFault == MacFault::kLength) {
        Notify(u"Mac format error, should be XX-XX-XX-XX-XX-XX"_s, kError);
        return false;
    }
    if (macFault == MacFault::kCharacter) {
        Notify(u"Mac format error, some is not number !"_s, kError);
        return false;
    }
    if (newName.isEmpty()) {
        Notify(QCoreApplication::translate("CSetHxwsDlg", "新名字为空"), kInformation);
        return false;
    }
    // Both ends are allowed: 1 and 65535 pass, 0 and 65536 do not.
    if (newHttpPort < kLowestPort || newHttpPort > kHighestPort) {
        Notify(u"Port should be from 1 to 65535"_s, kInformation);
        return false;
    }
    return true;
}

// Needs ReadNewFields to have run. Texts are compared exactly, so a MAC with ":" in place of "-"
// counts as a change, while the port is compared as a number. User name and password are left out:
// editing them alone is still no change.
bool CSetHxwsDlg::NothingChanged() const
{
    return newName == FieldToUnicode(device.name) && newIp == oldIp && newMask == oldMask &&
           newGateway == oldGateway && newMac == FieldToUnicode(device.mac) &&
           newHttpPort == platform::atoi(HxwsFieldText(device.httpPort));
}

void CSetHxwsDlg::Notify(const QString &text, unsigned flags)
{
    dsMessageBox(this, text, QCoreApplication::translate("CSetHxwsDlg", "提示"), flags);
}

// The values are listed by position and most are strings, so two swapped entries would still
// compile; keep the order in step with HxwsConfigurationValues.
HxwsConfigurationValues CSetHxwsDlg::AcceptedValues() const
{
    return {user, password, newName, newIp, newMask, newGateway, newMac, newHttpPort};
}
