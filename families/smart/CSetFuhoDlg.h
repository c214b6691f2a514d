// The settings dialog of one smart device, "智慧型设备配置": the device's old
// values on the left, an editable copy on the right, and the user name and
// password that go with each command. Its buttons hand the search library an
// update, a factory default or a reboot for the device; nothing is validated
// and nothing waits for the device. The list page keeps one object for the
// program's life, so the editable groups chosen last stay chosen at the next
// opening. Window thread only.
#pragma once

#include "CBaseForm.h"
#include "ChangeVerification.h"
#include "NexoSdk.h"

#include <QDialog>
#include <functional>

class CIPAddressCtrl;
class QCheckBox;
class QLineEdit;

class CSetFuhoDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        IDC_RESTART = 1024,
        IDC_OLD_NAME = 1027,
        IDC_NEW_NAME = 1028,
        IDC_OLD_HTTP_PORT = 1029,
        IDC_OLD_MAC = 1030,
        IDC_NEW_HTTP_PORT = 1031,
        IDC_NEW_MAC = 1032,
        IDC_OLD_RTSP_PORT = 1034,
        IDC_NEW_RTSP_PORT = 1035,
        IDC_UPDATE = 1036,
        IDC_USER = 1037,
        IDC_PASSWORD = 1038,
        IDC_OLD_IP = 1039,
        IDC_OLD_GATEWAY = 1040,
        IDC_OLD_NETMASK = 1041,
        IDC_OLD_DNS1 = 1042,
        IDC_OLD_DNS2 = 1043,
        IDC_DEFAULT = 1044,
        IDC_NEW_IP = 1045,
        IDC_NEW_GATEWAY = 1046,
        IDC_NEW_NETMASK = 1047,
        IDC_NEW_DNS1 = 1048,
        IDC_NEW_DNS2 = 1049,
        IDC_CHECK_PORT = 1063,
        IDC_CHECK_NAME = 1114,
        IDC_CHECK_IP = 1115,
        IDC_CHECK_MAC = 1116,
    };

    // Told of every command handed to the library, after the dialog's own
    // message, so that the opener can verify it.
    using ChangeSent = std::function<void(const ChangeCommand &command)>;

    // The user name every command is pre-filled with.
    static constexpr QStringView kDefaultUser = u"root";

    explicit CSetFuhoDlg(QWidget *parent = nullptr);
    ~CSetFuhoDlg() override;

    // Copies the record into currentRecord and newRecord and runs the dialog
    // modally until the user closes it.
    void OpenFor(const LumoDeviceRecord &record);

    // Every time the dialog is shown it loads its controls from currentRecord,
    // as a dialog whose window is created anew at each opening does.
    void setVisible(bool visible) override;

    LumoDeviceRecord currentRecord{};
    LumoDeviceRecord newRecord{};
    int macEnabled = 0;
    int ipEnabled = 0;
    int portEnabled = 1;
    int nameEnabled = 1;
    // Set by each opener before OpenFor; may stay empty.
    ChangeSent changeSent;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void ConnectControls();
    void OnInitDialog();
    void LoadFields();
    void UpdateFieldStates();
    void OnCheckName();
    void OnCheckIp();
    void OnCheckPort();
    void OnCheckMac();
    void OnUpdate();
    void OnRestoreDefaults();
    void OnReboot();
    void ReadNewFields();
    void StoreCredentials();
    void ReportSent(const ChangeCommand &command);

    QLineEdit *oldName = nullptr;
    QLineEdit *newName = nullptr;
    CIPAddressCtrl *oldIp = nullptr;
    CIPAddressCtrl *newIp = nullptr;
    QLineEdit *oldHttpPort = nullptr;
    QLineEdit *newHttpPort = nullptr;
    QLineEdit *oldMac = nullptr;
    QLineEdit *newMac = nullptr;
    CIPAddressCtrl *oldGateway = nullptr;
    CIPAddressCtrl *newGateway = nullptr;
    CIPAddressCtrl *oldNetmask = nullptr;
    CIPAddressCtrl *newNetmask = nullptr;
    CIPAddressCtrl *oldDns1 = nullptr;
    CIPAddressCtrl *newDns1 = nullptr;
    CIPAddressCtrl *oldDns2 = nullptr;
    CIPAddressCtrl *newDns2 = nullptr;
    QLineEdit *oldRtspPort = nullptr;
    QLineEdit *newRtspPort = nullptr;
    QLineEdit *userEdit = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QCheckBox *checkName = nullptr;
    QCheckBox *checkIp = nullptr;
    QCheckBox *checkPort = nullptr;
    QCheckBox *checkMac = nullptr;
};
