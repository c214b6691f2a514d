// The settings dialog of one ONVIF camera: its current network settings as
// the device service reported them, the new ones (IPv4 address with its
// prefix length, DHCP off; gateway; DNS server; host name; HTTP port), the
// login with which they are sent, and the camera's reboot and soft factory
// reset, each behind a confirmation. OK sends what differs from the current
// values (OnvifSettingsSender) and closes; the opener verifies the change
// when the device has answered. A login typed here is kept for the camera
// for this run. Window thread only.
#pragma once

#include "CBaseForm.h"
#include "ChangeVerification.h"
#include "OnvifChanges.h"
#include "OnvifCredentials.h"
#include "OnvifDeviceInfo.h"

#include <QDialog>
#include <functional>
#include <optional>

class CIPAddressCtrl;
class OnvifDeviceClient;
class QLabel;
class QLineEdit;

class CSetOnvifDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        IDOK = 1,
        IDCANCEL = 2,
        IDD = 152,
        IDC_NEW_IP = 1150,
        IDC_NEW_PREFIX = 1151,
        IDC_NEW_GATEWAY = 1152,
        IDC_NEW_DNS = 1153,
        IDC_NEW_HOSTNAME = 1154,
        IDC_NEW_HTTP_PORT = 1155,
        IDC_USER = 1156,
        IDC_PASSWORD = 1157,
        IDC_REBOOT = 1158,
        IDC_FACTORY_DEFAULT = 1159,
        IDC_OLD_IP = 1160,
        IDC_OLD_PREFIX = 1161,
        IDC_OLD_GATEWAY = 1162,
        IDC_OLD_DNS = 1163,
        IDC_OLD_HOSTNAME = 1164,
        IDC_OLD_HTTP_PORT = 1165,
        IDC_DEVICE = 1166,
    };

    using ChangeSent = std::function<void(const ChangeCommand &command)>;
    using CredentialsEntered = std::function<void(const OnvifCredentials &credentials)>;

    explicit CSetOnvifDlg(QWidget *parent = nullptr);

    // The first show fills the fields from `device` and `credentials`.
    void setVisible(bool visible) override;

    // Set by the opener before the dialog runs.
    OnvifDeviceInfo device;
    OnvifCredentials credentials;
    OnvifDeviceClient *client = nullptr;
    // Told of a login typed here that differs from `credentials`.
    CredentialsEntered credentialsEntered;
    // Told of every command once the device answered it (or did not in time).
    ChangeSent changeSent;

    // What the fields ask for, or nothing after telling the user what is wrong.
    std::optional<OnvifSettingsChange> ReadChange();

private:
    void CreateControls();
    void LoadFields();
    OnvifCredentials EnteredCredentials() const;
    void KeepCredentials();
    bool Confirm(const QString &question);
    void OnOK();
    void OnReboot();
    void OnFactoryDefault();
    void Refuse(const QString &text);

    bool initialized = false;
    QLabel *deviceText = nullptr;
    QLabel *oldIp = nullptr;
    QLabel *oldPrefix = nullptr;
    QLabel *oldGateway = nullptr;
    QLabel *oldDns = nullptr;
    QLabel *oldHostname = nullptr;
    QLabel *oldHttpPort = nullptr;
    CIPAddressCtrl *newIp = nullptr;
    QLineEdit *newPrefix = nullptr;
    CIPAddressCtrl *newGateway = nullptr;
    CIPAddressCtrl *newDns = nullptr;
    QLineEdit *newHostname = nullptr;
    QLineEdit *newHttpPort = nullptr;
    QLineEdit *user = nullptr;
    QLineEdit *password = nullptr;
};
