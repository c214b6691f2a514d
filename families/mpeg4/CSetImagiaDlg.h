// The settings dialog of one MPEG4 device, "MPEG4设备配置": the device's old
// values on the left, the new ones on the right, one change button per row,
// and the user name and password that go with every request. Each button
// checks its own row and broadcasts its own request; the dialog never waits
// for the device. Window thread only.
#pragma once

#include "CBaseForm.h"
#include "ChangeVerification.h"
#include "ImagiaDeviceInfo.h"

#include <QByteArray>
#include <QDialog>
#include <functional>
#include <optional>

class CIPAddressCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace imagia
{
struct Credentials;
}

class CSetImagiaDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        IDD = 134,
        IDOK = 1,
        IDCANCEL = 2,
        IDC_OLD_IP = 1049,
        IDC_OLD_GATEWAY = 1050,
        IDC_OLD_NETMASK = 1051,
        IDC_OLD_NAME = 1052,
        IDC_OLD_MAC = 1053,
        IDC_OLD_HTTP_PORT = 1054,
        IDC_NEW_IP = 1055,
        IDC_NEW_GATEWAY = 1056,
        IDC_NEW_NETMASK = 1057,
        IDC_NEW_NAME = 1058,
        IDC_NEW_MAC = 1059,
        IDC_NEW_HTTP_PORT = 1060,
        IDC_CHECK_NAME = 1061,
        IDC_CHECK_MAC = 1062,
        IDC_CHECK_IP = 1063,
        IDC_CHECK_HTTP_PORT = 1064,
        IDC_USER = 1065,
        IDC_PASSWORD = 1066,
        IDC_RESTORE_DEFAULTS = 1118,
        IDC_CHANGE_NAME = 1120,
        IDC_CHANGE_MAC = 1121,
        IDC_CHANGE_HTTP_PORT = 1122,
        IDC_CHANGE_IP = 1123,
    };

    // Hands one request to the network; true when it went out whole.
    using RequestSender = std::function<bool(const QByteArray &request)>;
    // Told of every request that went out, after the dialog's own message, so
    // that the opener can verify it.
    using ChangeSent = std::function<void(const ChangeCommand &command)>;

    explicit CSetImagiaDlg(QWidget *parent = nullptr);
    ~CSetImagiaDlg() override;

    // The first show initialises the dialog from `device`, as the dialog
    // initialisation of the platform the program was designed for does.
    void setVisible(bool visible) override;

    // Replaces the broadcast through the shared channels (for tests).
    void SetRequestSender(RequestSender sender);

    // Set by the opener before the dialog runs; may stay empty.
    ChangeSent changeSent;

    // The device being configured; copied in by the opener before the dialog runs.
    ImagiaDeviceInfo device = {};

    int nameEnabled = 1;
    int macEnabled = 0;
    int portEnabled = 0;
    int ipEnabled = 0;

protected:
    // Enter does nothing (the default button is the hidden, inactive OK).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void CreateRows();
    void CreateCredentials();
    void CreateButtons();
    void OnInitDialog();
    void LoadFields();
    void UpdateFieldStates();
    void OnCheckName();
    void OnCheckMac();
    void OnCheckPort();
    void OnCheckIp();
    void OnChangeName();
    void OnChangeMac();
    void OnChangePort();
    void OnChangeIp();
    void OnRestoreDefaults();
    imagia::Credentials ReadCredentials() const;
    bool SendRequest(const std::optional<QByteArray> &request);
    void Notify(const QString &text, unsigned flags);
    void ReportSent(const ChangeCommand &command);

    bool initialized = false;
    RequestSender requestSender;

    QLineEdit *oldNameEdit = nullptr;
    QLineEdit *oldMacEdit = nullptr;
    QLineEdit *oldPortEdit = nullptr;
    CIPAddressCtrl *oldIpCtrl = nullptr;
    CIPAddressCtrl *oldGatewayCtrl = nullptr;
    CIPAddressCtrl *oldNetmaskCtrl = nullptr;
    QLineEdit *newNameEdit = nullptr;
    QLineEdit *newMacEdit = nullptr;
    QLineEdit *newPortEdit = nullptr;
    CIPAddressCtrl *newIpCtrl = nullptr;
    CIPAddressCtrl *newGatewayCtrl = nullptr;
    CIPAddressCtrl *newNetmaskCtrl = nullptr;
    QCheckBox *checkName = nullptr;
    QCheckBox *checkMac = nullptr;
    QCheckBox *checkPort = nullptr;
    QCheckBox *checkIp = nullptr;
    QLineEdit *userEdit = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QPushButton *changeNameButton = nullptr;
    QPushButton *changeMacButton = nullptr;
    QPushButton *changePortButton = nullptr;
    QPushButton *changeIpButton = nullptr;
};
