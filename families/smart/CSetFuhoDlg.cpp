#include "CSetFuhoDlg.h"

#include "AddressInUse.h"
#include "CFuhoDlg.h"
#include "CIPAddressCtrl.h"
#include "CRuntimeReaders.h"
#include "DialogItems.h"
#include "FuhoChanges.h"
#include "FuhoCredentials.h"
#include "LumoFields.h"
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
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

// The template's layout, in pixels of the dialog: nine rows of old and new
// values, the credentials below them, the three commands at the bottom right.
constexpr QSize kSize(520, 402);
constexpr QRect kOldGroupRect(10, 8, 240, 290);
constexpr QRect kNewGroupRect(260, 8, 250, 290);
constexpr QRect kCredentialsGroupRect(10, 306, 500, 52);
constexpr int kFirstRowY = 30;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 22;
constexpr int kLabelX = 18;
constexpr int kLabelWidth = 76;
constexpr int kOldFieldX = 96;
constexpr int kOldFieldWidth = 146;
constexpr int kCheckX = 270;
constexpr int kCheckWidth = 18;
constexpr int kNewFieldX = 292;
constexpr int kNewFieldWidth = 208;
constexpr int kCredentialsY = 326;
constexpr QRect kUserLabelRect(18, kCredentialsY, 60, kRowHeight);
constexpr QRect kUserRect(80, kCredentialsY, 160, kRowHeight);
constexpr QRect kPasswordLabelRect(270, kCredentialsY, 50, kRowHeight);
constexpr QRect kPasswordRect(322, kCredentialsY, 178, kRowHeight);
constexpr int kButtonY = 368;
constexpr QSize kButtonSize(76, 24);
constexpr QPoint kUpdateAt(250, kButtonY);
constexpr QPoint kDefaultAt(338, kButtonY);
constexpr QPoint kRestartAt(426, kButtonY);

// The order is shared: a row's number picks its label in kRowLabels and its vertical place in the
// dialog, so a new row needs a label at the same position.
enum Row {
    kNameRow,
    kIpRow,
    kHttpPortRow,
    kMacRow,
    kGatewayRow,
    kNetmaskRow,
    kDns1Row,
    kDns2Row,
    kRtspPortRow,
    kRowCount
};

constexpr QStringView kRowLabels[kRowCount] = {PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "设备名称："),
                                               PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "IP地址："),
                                               PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "HTTP端口："),
                                               PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "MAC地址："),
                                               PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "网关："),
                                               PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "子网掩码："),
                                               PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "主DNS："),
                                               PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "副DNS："),
                                               PORTICO_TRANSLATE_NOOP("CSetFuhoDlg", "RTSP端口：")};

QRect RowRect(int row, int x, int width)
{
    // The last row, 8, starts at 30 + 8 * 28 = 254 and ends at 276, inside the two upper group
    // boxes, which end at 8 + 290 = 298.
    return QRect(x, kFirstRowY + row * kRowStep, width, kRowHeight);
}

template <typename Control> Control *Old(QWidget *dialog, int id, int row)
{
    return AddDlgItem<Control>(dialog, id, RowRect(row, kOldFieldX, kOldFieldWidth));
}

template <typename Control> Control *New(QWidget *dialog, int id, int row)
{
    return AddDlgItem<Control>(dialog, id, RowRect(row, kNewFieldX, kNewFieldWidth));
}

QCheckBox *Check(QWidget *dialog, int id, int row)
{
    return AddDlgItem<QCheckBox>(dialog, id, RowRect(row, kCheckX, kCheckWidth));
}

// The template has no default button: Enter ends the dialog instead.
QPushButton *Button(QWidget *dialog, int id, QStringView text, QPoint at)
{
    return AddPushButton(dialog, id, text, QRect(at, kButtonSize));
}

// Both columns show the same text; the old one is only for reading.
void Load(QLineEdit *oldControl, QLineEdit *newControl, const QString &text)
{
    oldControl->setText(text);
    newControl->setText(text);
    oldControl->setEnabled(false);
}

// The same for address controls; the control type picks the overload, so LoadFields can treat all
// rows alike.
void Load(CIPAddressCtrl *oldControl, CIPAddressCtrl *newControl, const QString &text)
{
    oldControl->SetWindowText(text);
    newControl->SetWindowText(text);
    oldControl->setEnabled(false);
}

// "%d.%d.%d.%d" of the control's four numbers, a blank part counting as 0.
template <std::size_t Width> void SetAddressField(char (&field)[Width], const CIPAddressCtrl *ip)
{
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t c = 0;
    std::uint8_t d = 0;
    ip->GetAddress(a, b, c, d);
    char text[Width] = {};
    std::snprintf(text, Width, "%d.%d.%d.%d", a, b, c, d);
    SetFieldText(field, QString::fromLatin1(text));
}

// The value as atoi reads the text, kept in the field's 16 bits.
std::uint16_t PortValue(const QLineEdit *edit)
{
    // The cast keeps the low 16 bits, so 70000 becomes 70000 - 65536 = 4464.
    return static_cast<std::uint16_t>(platform::wtoi(edit->text()));
}

// Each check box flips its group from the state of the group's control.
int Toggled(const QWidget *control)
{
    // The group's present state comes from its control, not from the check box, whose mark the
    // click has already changed by the time the handler runs.
    return control->isEnabled() ? 0 : 1;
}

NexoObject *SearchHandle()
{
    const CFuhoDlg *page = CFuhoDlg::MainPage();
    return page ? page->SearchHandle() : nullptr;
}

} // namespace

CSetFuhoDlg::CSetFuhoDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CSetFuhoDlg", "智慧型设备配置"));
    setFixedSize(kSize);
    CreateControls();
    ConnectControls();
    // Comes last, when all the controls exist.
    SetReadingTabOrder(this);
}

CSetFuhoDlg::~CSetFuhoDlg() = default;

void CSetFuhoDlg::CreateControls()
{
    AddGroupBox(this, QCoreApplication::translate("CSetFuhoDlg", "旧数据"), kOldGroupRect);
    AddGroupBox(this, QCoreApplication::translate("CSetFuhoDlg", "新数据"), kNewGroupRect);
    AddGroupBox(this, QCoreApplication::translate("CSetFuhoDlg", "验证信息"),
                kCredentialsGroupRect);
    for (int row = 0; row < kRowCount; ++row)
        AddStaticText(this, UiText("CSetFuhoDlg", kRowLabels[row]),
                      RowRect(row, kLabelX, kLabelWidth));
    oldName = Old<QLineEdit>(this, IDC_OLD_NAME, kNameRow);
    newName = New<QLineEdit>(this, IDC_NEW_NAME, kNameRow);
    oldIp = Old<CIPAddressCtrl>(this, IDC_OLD_IP, kIpRow);
    newIp = New<CIPAddressCtrl>(this, IDC_NEW_IP, kIpRow);
    oldHttpPort = Old<QLineEdit>(this, IDC_OLD_HTTP_PORT, kHttpPortRow);
    newHttpPort = New<QLineEdit>(this, IDC_NEW_HTTP_PORT, kHttpPortRow);
    oldMac = Old<QLineEdit>(this, IDC_OLD_MAC, kMacRow);
    newMac = New<QLineEdit>(this, IDC_NEW_MAC, kMacRow);
    oldGateway = Old<CIPAddressCtrl>(this, IDC_OLD_GATEWAY, kGatewayRow);
    newGateway = New<CIPAddressCtrl>(this, IDC_NEW_GATEWAY, kGatewayRow);
    oldNetmask = Old<CIPAddressCtrl>(this, IDC_OLD_NETMASK, kNetmaskRow);
    newNetmask = New<CIPAddressCtrl>(this, IDC_NEW_NETMASK, kNetmaskRow);
    oldDns1 = Old<CIPAddressCtrl>(this, IDC_OLD_DNS1, kDns1Row);
    newDns1 = New<CIPAddressCtrl>(this, IDC_NEW_DNS1, kDns1Row);
    oldDns2 = Old<CIPAddressCtrl>(this, IDC_OLD_DNS2, kDns2Row);
    newDns2 = New<CIPAddressCtrl>(this, IDC_NEW_DNS2, kDns2Row);
    oldRtspPort = Old<QLineEdit>(this, IDC_OLD_RTSP_PORT, kRtspPortRow);
    newRtspPort = New<QLineEdit>(this, IDC_NEW_RTSP_PORT, kRtspPortRow);
    checkName = Check(this, IDC_CHECK_NAME, kNameRow);
    checkIp = Check(this, IDC_CHECK_IP, kIpRow);
    checkPort = Check(this, IDC_CHECK_PORT, kHttpPortRow);
    checkMac = Check(this, IDC_CHECK_MAC, kMacRow);
    AddStaticText(this, QCoreApplication::translate("CSetFuhoDlg", "用户名："), kUserLabelRect);
    userEdit = AddDlgItem<QLineEdit>(this, IDC_USER, kUserRect);
    AddStaticText(this, QCoreApplication::translate("CSetFuhoDlg", "密码："), kPasswordLabelRect);
    passwordEdit = AddDlgItem<QLineEdit>(this, IDC_PASSWORD, kPasswordRect);
    passwordEdit->setEchoMode(QLineEdit::Password);
}

void CSetFuhoDlg::ConnectControls()
{
    QPushButton *update =
        Button(this, IDC_UPDATE, QCoreApplication::translate("CSetFuhoDlg", "更新"), kUpdateAt);
    QPushButton *restore = Button(
        this, IDC_DEFAULT, QCoreApplication::translate("CSetFuhoDlg", "恢复默认"), kDefaultAt);
    QPushButton *restart =
        Button(this, IDC_RESTART, QCoreApplication::translate("CSetFuhoDlg", "重启"), kRestartAt);
    connect(update, &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(restore, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });
    connect(restart, &QPushButton::clicked, this, [this] { OnReboot(); });
    // setChecked does not emit clicked, so UpdateFieldStates can set the marks without calling
    // these handlers again.
    connect(checkName, &QCheckBox::clicked, this, [this] { OnCheckName(); });
    connect(checkIp, &QCheckBox::clicked, this, [this] { OnCheckIp(); });
    connect(checkPort, &QCheckBox::clicked, this, [this] { OnCheckPort(); });
    connect(checkMac, &QCheckBox::clicked, this, [this] { OnCheckMac(); });
}

void CSetFuhoDlg::OpenFor(const LumoDeviceRecord &record)
{
    // Copies are needed because exec runs its own event loop: a search handled there clears the
    // page's found devices, from which the caller's record comes.
    currentRecord = record;
    newRecord = record;
    exec();
}

void CSetFuhoDlg::setVisible(bool visible)
{
    // exec shows the dialog through here, so the fields are filled just before each appearance.
    // Showing a dialog that is already visible skips this, as reloading would overwrite what the
    // user has typed.
    if (visible && !isVisible())
        OnInitDialog();
    QDialog::setVisible(visible);
}

void CSetFuhoDlg::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // Closes the dialog without sending anything; sending is left to the three buttons.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CSetFuhoDlg::OnInitDialog()
{
    LoadFields();
    ApplySkin(this, u"dialog"_s);
}

// Runs at each opening, so edits and credentials typed for the previous device do not carry over.
// The group flags are not reset here: a group left open is open again next time, and the closing
// call applies that to the controls.
void CSetFuhoDlg::LoadFields()
{
    Load(oldName, newName, FieldText(currentRecord.name));
    Load(oldIp, newIp, FieldText(currentRecord.ip));
    Load(oldHttpPort, newHttpPort, PortText(currentRecord.httpPort));
    Load(oldMac, newMac, FieldText(currentRecord.mac));
    Load(oldGateway, newGateway, FieldText(currentRecord.gateway));
    Load(oldNetmask, newNetmask, FieldText(currentRecord.netmask));
    Load(oldDns1, newDns1, FieldText(currentRecord.dns1));
    Load(oldDns2, newDns2, FieldText(currentRecord.dns2));
    Load(oldRtspPort, newRtspPort, PortText(currentRecord.rtspPort));
    userEdit->setText(kDefaultUser.toString());
    passwordEdit->setText(platform::DefaultDevicePassword());
    UpdateFieldStates();
}

// The IP, gateway, netmask and DNS fields share one flag, and the two ports share another. The
// marks are set along with the fields, so a check box whose group was closed by a click on another
// one loses its mark too.
void CSetFuhoDlg::UpdateFieldStates()
{
    for (CIPAddressCtrl *address : {newIp, newGateway, newNetmask, newDns1, newDns2})
        address->setEnabled(ipEnabled);
    checkIp->setChecked(ipEnabled);
    newMac->setEnabled(macEnabled);
    checkMac->setChecked(macEnabled);
    newHttpPort->setEnabled(portEnabled);
    newRtspPort->setEnabled(portEnabled);
    checkPort->setChecked(portEnabled);
    newName->setEnabled(nameEnabled);
    checkName->setChecked(nameEnabled);
}

// The name stands alone; the IP, port and MAC groups exclude one another, so
// at most one of them is editable at a time.
void CSetFuhoDlg::OnCheckName()
{
    nameEnabled = Toggled(newName);
    UpdateFieldStates();
}

void CSetFuhoDlg::OnCheckIp()
{
    // Clearing the other flags first does not disturb Toggled, which reads the control as the last
    // UpdateFieldStates left it. With the MAC group open, a click here finds newIp disabled, so
    // ipEnabled becomes 1 and macEnabled 0; a second click finds newIp enabled and leaves all
    // three groups closed.
    macEnabled = 0;
    portEnabled = 0;
    ipEnabled = Toggled(newIp);
    UpdateFieldStates();
}

void CSetFuhoDlg::OnCheckPort()
{
    ipEnabled = 0;
    macEnabled = 0;
    // The HTTP field speaks for both ports, since newRtspPort is enabled and disabled with it.
    portEnabled = Toggled(newHttpPort);
    UpdateFieldStates();
}

void CSetFuhoDlg::OnCheckMac()
{
    ipEnabled = 0;
    portEnabled = 0;
    macEnabled = Toggled(newMac);
    UpdateFieldStates();
}

void CSetFuhoDlg::OnUpdate()
{
    // Read first, because the address check needs the typed address; currentRecord still holds the
    // found one.
    ReadNewFields();
    const QString newIpText = FieldText(newRecord.ip);
    // Asked only when the address changes. A refusal returns before the credentials are stored or
    // anything is sent, and the dialog stays open with the typed values.
    if (newIpText != FieldText(currentRecord.ip) &&
        !ConfirmAddressInUse(this, newIpText, FieldText(currentRecord.mac)))
        return;
    StoreCredentials();
    // currentRecord is not moved on to the new values, so a second update in the same opening is
    // again compared with the record as found.
    NexoUpdateDevice(SearchHandle(), &currentRecord, &newRecord);
    dsMessageBox(this, QCoreApplication::translate("CSetFuhoDlg", "参数已保存！"),
                 QCoreApplication::translate("CSetFuhoDlg", "提示"),
                 platform::skin::kIconInformation);
    ReportSent(fuho::UpdateChange(currentRecord, newRecord));
}

// Works on the record as found: apart from the credentials, nothing typed in the dialog is read.
void CSetFuhoDlg::OnRestoreDefaults()
{
    StoreCredentials();
    NexoDefaultDevice(SearchHandle(), &currentRecord);
    ReportSent(fuho::DefaultChange(currentRecord));
}

void CSetFuhoDlg::OnReboot()
{
    StoreCredentials();
    // As with the reset, only currentRecord is passed, so unsent edits stay out of it.
    NexoRebootDevice(SearchHandle(), &currentRecord);
    ReportSent(fuho::RebootChange(currentRecord));
}

void CSetFuhoDlg::ReportSent(const ChangeCommand &command)
{
    // The listener is optional: without one the command has still been handed to the library, but
    // its outcome is not passed on for watching.
    if (changeSent)
        changeSent(command);
}

// Every new field is read whatever its state: a disabled control still shows
// the current value. Fields without a control keep the found record's values.
void CSetFuhoDlg::ReadNewFields()
{
    SetFieldText(newRecord.name, newName->text());
    SetFieldText(newRecord.mac, newMac->text());
    SetAddressField(newRecord.ip, newIp);
    newRecord.httpPort = PortValue(newHttpPort);
    SetAddressField(newRecord.gateway, newGateway);
    SetAddressField(newRecord.dns1, newDns1);
    SetAddressField(newRecord.dns2, newDns2);
    newRecord.rtspPort = PortValue(newRtspPort);
    SetAddressField(newRecord.netmask, newNetmask);
}

// Both records get the same pair, because an update hands both to the library while reset and
// reboot pass only currentRecord. It must run before the library call; until then the records hold
// whatever credentials came with the found record.
void CSetFuhoDlg::StoreCredentials()
{
    const QString user = userEdit->text();
    const QString password = passwordEdit->text();
    SetFieldText(currentRecord.user, user);
    SetFieldText(newRecord.user, user);
    SetFieldText(currentRecord.password, password);
    SetFieldText(newRecord.password, password);
}
