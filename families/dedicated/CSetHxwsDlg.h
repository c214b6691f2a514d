// The settings dialog of one dedicated device, "专业型设备配置": the device's
// old values on the left, the new ones on the right, and the user name and
// password that go with the command. It only collects and checks the values;
// its opener sends them after OK. Window thread only.
#pragma once

#include "CBaseForm.h"
#include "HxwsConfiguration.h"
#include "HxwsDeviceInfo.h"

#include <QDialog>

class CIPAddressCtrl;
class QCheckBox;
class QLineEdit;

class CSetHxwsDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        IDOK = 1,
        IDCANCEL = 2,
        IDC_OLD_NAME = 1068,
        IDC_OLD_MAC = 1069,
        IDC_OLD_HTTP_PORT = 1070,
        IDC_OLD_IP = 1071,
        IDC_OLD_GATEWAY = 1072,
        IDC_OLD_NETMASK = 1073,
        IDC_NEW_NAME = 1078,
        IDC_NEW_MAC = 1079,
        IDC_NEW_HTTP_PORT = 1080,
        IDC_NEW_IP = 1081,
        IDC_NEW_GATEWAY = 1082,
        IDC_NEW_NETMASK = 1083,
        IDC_USER = 1084,
        IDC_PASSWORD = 1085,
        IDC_CHECK_NAME = 1088,
        IDC_CHECK_MAC = 1089,
        IDC_CHECK_HTTP_PORT = 1090,
        IDC_CHECK_IP = 1091,
    };

    // The user name the dialog is pre-filled with.
    static constexpr QStringView kDefaultUser = u"user";

    explicit CSetHxwsDlg(QWidget *parent = nullptr);
    ~CSetHxwsDlg() override;

    // The first show initialises the dialog from `device`, as the dialog
    // initialisation of the platform the program was designed for does.
    void setVisible(bool visible) override;

    // The values the opener sends after OK: user, password and every new field.
    HxwsConfigurationValues AcceptedValues() const;

    int macEnabled = 0;
    int ipEnabled = 0;
    int portEnabled = 1;
    int nameEnabled = 1;

    // The device as it was found; filled by the opener before the dialog runs.
    HxwsDeviceInfo device = {};
    QString user;
    QString password;

private:
    void CreateControls();
    void OnInitDialog();
    void LoadFields();
    void UpdateFieldStates();
    void OnCheckName();
    void OnCheckMac();
    void OnCheckPort();
    void OnCheckIp();
    void OnOK();
    void ReadNewFields();
    bool CheckNewFields();
    bool NothingChanged() const;
    void Notify(const QString &text, unsigned flags);

    bool initialized = false;

    CIPAddressCtrl *oldIpCtrl = nullptr;
    CIPAddressCtrl *oldMaskCtrl = nullptr;
    CIPAddressCtrl *oldGatewayCtrl = nullptr;
    CIPAddressCtrl *newIpCtrl = nullptr;
    CIPAddressCtrl *newMaskCtrl = nullptr;
    CIPAddressCtrl *newGatewayCtrl = nullptr;
    QString oldIp;
    QString oldMask;
    QString oldGateway;
    QString newName;
    QString newIp;
    QString newMask;
    QString newGateway;
    QString newMac;
    int newHttpPort = 0;

    QLineEdit *oldName = nullptr;
    QLineEdit *oldMac = nullptr;
    QLineEdit *oldHttpPort = nullptr;
    QLineEdit *newNameEdit = nullptr;
    QLineEdit *newMacEdit = nullptr;
    QLineEdit *newHttpPortEdit = nullptr;
    QLineEdit *userEdit = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QCheckBox *checkName = nullptr;
    QCheckBox *checkMac = nullptr;
    QCheckBox *checkPort = nullptr;
    QCheckBox *checkIp = nullptr;
};
