/*
 * Shows a device's values side by side as old and new, and sends a changed IP address to the
 * device. The constructor builds the controls, but their contents come from the device that the
 * opener sets afterwards, so setVisible fills them at the first show. OnOK compares the new
 * address with the old one, asks about an address in use, hands over the login, sends the change,
 * and passes the outcome to the opener through changeSent.
 */
#include "CSetDh.h"

#include "AddressInUse.h"
#include "AnsiCodePage.h"
#include "CIPAddressCtrl.h"
#include "DhChanges.h"
#include "DhLogin.h"
#include "DhRecordText.h"
#include "DialogItems.h"
#include "SkinKit.h"
#include "TabOrder.h"
#include "UiText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

using namespace Qt::StringLiterals;

namespace
{

// The template's layout, in pixels of the dialog: four rows of old and new
// values side by side, the buttons at the bottom right.
constexpr QSize kSize(470, 188);
constexpr QRect kOldGroupRect(10, 8, 220, 140);
// Each x of the new side is that of the old side plus 230: 10 and 240, 18 and 248, 92 and 322.
// Moving one side alone breaks the alignment.
constexpr QRect kNewGroupRect(240, 8, 220, 140);
constexpr int kFirstRowY = 30;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 22;
constexpr int kOldLabelX = 18;
constexpr int kNewLabelX = 248;
constexpr int kLabelWidth = 72;
constexpr int kOldFieldX = 92;
constexpr int kNewFieldX = 322;
constexpr int kFieldWidth = 130;
constexpr int kCheckWidth = 72;
// Cancel ends at 388 + 72 = 460, flush with the right edge of the new group, 240 + 220.
constexpr QRect kOkRect(300, 156, 72, 24);
constexpr QRect kCancelRect(388, 156, 72, 24);

// The values are both the vertical position in RowRect and the index into kRowLabels, so a new row
// goes before kRowCount and needs a label at the same place.
enum Row { kNameRow, kMacRow, kPortRow, kIpRow, kRowCount };

constexpr QStringView kRowLabels[kRowCount] = {
    PORTICO_TRANSLATE_NOOP("CSetDh", "设备名称"), PORTICO_TRANSLATE_NOOP("CSetDh", "mac地址"),
    PORTICO_TRANSLATE_NOOP("CSetDh", "http端口号"), PORTICO_TRANSLATE_NOOP("CSetDh", "IP地址")};

// Row 3, the last, starts at 30 + 3 * 28 = 114 and ends at 136, inside the group boxes, which end
// at 148.
QRect RowRect(int row, int x, int width)
{
    return QRect(x, kFirstRowY + row * kRowStep, width, kRowHeight);
}

} // namespace

CSetDh::CSetDh(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CSetDh", "大华设备"));
    setFixedSize(kSize);
    CreateControls();
    SetReadingTabOrder(this);
}

CSetDh::~CSetDh() = default;

void CSetDh::CreateControls()
{
    AddGroupBox(this, QCoreApplication::translate("CSetDh", "旧的"), kOldGroupRect);
    AddGroupBox(this, QCoreApplication::translate("CSetDh", "新的"), kNewGroupRect);
    for (int row = 0; row < kRowCount; ++row) {
        AddStaticText(this, UiText("CSetDh", kRowLabels[row]),
                      RowRect(row, kOldLabelX, kLabelWidth));
        if (row != kIpRow)
            AddStaticText(this, UiText("CSetDh", kRowLabels[row]),
                          RowRect(row, kNewLabelX, kLabelWidth));
    }
    const auto oldField = [](int row) { return RowRect(row, kOldFieldX, kFieldWidth); };
    const auto newField = [](int row) { return RowRect(row, kNewFieldX, kFieldWidth); };
    oldName = AddDlgItem<QLineEdit>(this, IDC_OLD_NAME, oldField(kNameRow));
    oldMac = AddDlgItem<QLineEdit>(this, IDC_OLD_MAC, oldField(kMacRow));
    oldHttpPort = AddDlgItem<QLineEdit>(this, IDC_OLD_HTTP_PORT, oldField(kPortRow));
    oldIp = AddDlgItem<CIPAddressCtrl>(this, IDC_OLD_IP, oldField(kIpRow));
    newName = AddDlgItem<QLineEdit>(this, IDC_NEW_NAME, newField(kNameRow));
    newMac = AddDlgItem<QLineEdit>(this, IDC_NEW_MAC, newField(kMacRow));
    newHttpPort = AddDlgItem<QLineEdit>(this, IDC_NEW_HTTP_PORT, newField(kPortRow));
    newIp = AddDlgItem<CIPAddressCtrl>(this, IDC_NEW_IP, newField(kIpRow));
    // The new IP row carries its check box where the other rows have a label.
    checkIp = AddDlgItem<QCheckBox>(this, IDC_CHECK_IP, RowRect(kIpRow, kNewLabelX, kCheckWidth));
    checkIp->setText(QCoreApplication::translate("CSetDh", "IP地址"));
    QPushButton *ok =
        AddPushButton(this, IDOK, QCoreApplication::translate("CSetDh", "确定"), kOkRect);
    ok->setDefault(true);
    QPushButton *cancel =
        AddPushButton(this, IDCANCEL, QCoreApplication::translate("CSetDh", "取消"), kCancelRect);

    // The clicked signal comes from the user only, not from setChecked, so OnInitDialog has to set
    // the state of the new IP field itself.
    connect(checkIp, &QCheckBox::clicked, this, [this] { OnCheckIp(); });
    // Goes to OnOK rather than to accept, so the dialog stays open after a change and is closed by
    // Cancel.
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSetDh::setVisible(bool visible)
{
    if (visible && !initialized) {
        // Set before the initialisation, so that it runs once; hiding and showing the dialog again
        // keeps what the user typed.
        initialized = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CSetDh::OnInitDialog()
{
    ApplySkin(this, u"dialog"_s);
    if (device)
        LoadFields();
    // Every field starts disabled, which agrees with the unticked box below; OnCheckIp later
    // enables the new IP field alone.
    for (QWidget *field : std::initializer_list<QWidget *>{oldName, oldMac, oldHttpPort, oldIp,
                                                           newName, newMac, newHttpPort, newIp})
        field->setEnabled(false);
    checkIp->setChecked(false);
}

// Needs a device, which OnInitDialog checks. Both sides start with the same texts, so OK without
// an edit finds equal addresses and sends nothing.
void CSetDh::LoadFields()
{
    const QString name = DhFieldText(device->name);
    const QString mac = DhFieldText(device->mac);
    const QString port = QString::number(device->httpPort);
    const QString ip = DhFieldText(device->ip);
    oldName->setText(name);
    newName->setText(name);
    oldMac->setText(mac);
    newMac->setText(mac);
    oldHttpPort->setText(port);
    newHttpPort->setText(port);
    oldIp->SetWindowText(ip);
    newIp->SetWindowText(ip);
}

void CSetDh::OnCheckIp()
{
    newIp->setEnabled(checkIp->isChecked());
}

void CSetDh::OnOK()
{
    if (!device)
        return;
    char address[DH_IP_BUFFER_SIZE] = {};
    platform::UnicodeToAnsi(newIp->GetWindowText(), address, sizeof address, true);
    // The length is bounded by the field, which may lack a terminating zero.
    const std::size_t oldLength = strnlen(device->ip, sizeof device->ip);
    if (std::strlen(address) == oldLength && std::memcmp(address, device->ip, oldLength) == 0)
        return;
    if (!ConfirmAddressInUse(this, QString::fromLatin1(address), DhFieldText(device->mac)))
        return;
    // Must precede the change, which the SDK signs with the login it holds at that moment.
    dhlogin::HandLoginToSdk();
    int error = kErrorUnset;
    // Blocks the window thread for up to kChangeWaitMs, 10 seconds, while the device answers.
    const int result = DhSdkModifyDeviceIp(device.get(), kChangeWaitMs, &error, address, nullptr);
    if (result != 0)
        dsMessageBox(this, QCoreApplication::translate("CSetDh", "IP地址已修改！"),
                     QCoreApplication::translate("CSetDh", "提示"),
                     platform::skin::kIconInformation);
    // Called for failures too, which show no box here. The test is needed because calling an empty
    // std::function throws.
    if (changeSent)
        changeSent(dh::IpChange(*device, address, result, error));
}
