// The batch address dialog, "批量修改IP": the user gives a start address, a
// netmask and a gateway; the table previews each selected device's new
// address (BatchAddressPlan, skipping every address a found device holds);
// "开始" changes the devices one after another through each family's own
// adapter (BatchReaddress.h), each verified before the next is sent, and
// shows per device whether it is waiting, being sent, verified or failed and
// why. "停止" ends the run after the device being changed: the devices not
// reached keep their addresses. Window thread only.
#pragma once

#include "AllDeviceItem.h"
#include "BatchReaddress.h"
#include "CBaseForm.h"

#include <QDialog>
#include <QSet>
#include <QTimer>
#include <functional>
#include <vector>

class CIPAddressCtrl;
class QPushButton;
class QTableWidget;

class CBatchAddressDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        IDC_START_IP = 2001,
        IDC_NETMASK = 2002,
        IDC_GATEWAY = 2003,
        IDC_PREVIEW = 2004,
        IDC_APPLY = 2005,
        IDC_STOP = 2006,
        IDC_CLOSE = 2007,
        IDC_TABLE = 2008,
    };
    enum Column { kNameColumn, kMacColumn, kOldIpColumn, kNewIpColumn, kStateColumn };

    // The adapter of a family code, or null for a family without one.
    using AdapterLookup = std::function<BatchReaddressFunction(const QString &familyCode)>;

    // `held`: the IPs the found devices hold now.
    CBatchAddressDlg(std::vector<AllDeviceItem> devices, AdapterLookup adapterFor,
                     QSet<QString> held, QWidget *parent = nullptr);
    ~CBatchAddressDlg() override;

    // How often, and how many times, a device that its family page does not
    // list at the moment (it is searching afresh) is looked for again.
    static constexpr int kRetryMs = 250;
    static constexpr int kRetries = 40;

    bool Running() const { return running; }

protected:
    void reject() override;

private:
    void CreateControls();
    bool OnPreview();
    void OnApply();
    void OnStop();
    void RunNext();
    void TryCurrent();
    void OnDone(const ReaddressResult &result);
    void FinishRun();
    void SetState(int row, const QString &text);
    void Notify(const QString &text);

    std::vector<AllDeviceItem> devices;
    AdapterLookup adapterFor;
    QSet<QString> held;
    std::vector<QString> planned;
    NewAddress shared;
    int current = -1;
    int retriesLeft = 0;
    bool running = false;
    bool stopping = false;
    QTimer retryTimer;

    CIPAddressCtrl *startCtrl = nullptr;
    CIPAddressCtrl *netmaskCtrl = nullptr;
    CIPAddressCtrl *gatewayCtrl = nullptr;
    QPushButton *previewButton = nullptr;
    QPushButton *applyButton = nullptr;
    QPushButton *stopButton = nullptr;
    QPushButton *closeButton = nullptr;
    QTableWidget *table = nullptr;
};
