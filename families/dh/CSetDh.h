// The settings dialog of one DH device, "大华设备": the device's name, MAC
// address, HTTP port and IP address as the search found them, and a new IP
// address that OK sends through dhnetsdk once the "IP地址" box is ticked. Only
// the IP address can change here. Window thread only.
#pragma once

#include "CBaseForm.h"
#include "ChangeVerification.h"
#include "dhnetsdk.h"

#include <QDialog>
#include <functional>
#include <memory>

class CIPAddressCtrl;
class QCheckBox;
class QLineEdit;

class CSetDh : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        IDD = 142,
        IDOK = 1,
        IDCANCEL = 2,
        IDC_NEW_NAME = 1124,
        IDC_NEW_MAC = 1125,
        IDC_NEW_HTTP_PORT = 1126,
        IDC_NEW_IP = 1127,
        IDC_OLD_NAME = 1128,
        IDC_OLD_MAC = 1129,
        IDC_OLD_HTTP_PORT = 1130,
        IDC_OLD_IP = 1131,
        IDC_CHECK_IP = 1132,
    };

    // How long OK waits for the device to confirm the change.
    static constexpr int kChangeWaitMs = 10000;
    // What the SDK stores in the error int before it answers.
    static constexpr int kErrorUnset = -1;

    // Told of every change handed to the SDK, with what the SDK reported,
    // after the dialog's own message, so that the opener can verify it.
    using ChangeSent = std::function<void(const ChangeCommand &command)>;

    explicit CSetDh(QWidget *parent = nullptr);
    ~CSetDh() override;

    // The first show initialises the dialog from `device`, as the dialog
    // initialisation of the platform the program was designed for does.
    void setVisible(bool visible) override;

    // The device as the search reported it; set by the opener before the
    // dialog runs, and handed whole to dhnetsdk by OK.
    std::unique_ptr<DhDeviceInfo> device;
    // Set by the opener before the dialog runs; may stay empty.
    ChangeSent changeSent;

private:
    void CreateControls();
    void OnInitDialog();
    void LoadFields();
    void OnCheckIp();
    void OnOK();

    bool initialized = false;
    QLineEdit *oldName = nullptr;
    QLineEdit *oldMac = nullptr;
    QLineEdit *oldHttpPort = nullptr;
    CIPAddressCtrl *oldIp = nullptr;
    QLineEdit *newName = nullptr;
    QLineEdit *newMac = nullptr;
    QLineEdit *newHttpPort = nullptr;
    CIPAddressCtrl *newIp = nullptr;
    QCheckBox *checkIp = nullptr;
};
