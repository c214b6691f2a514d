// The ONVIF cameras' list page, "ONVIF设备": renders the family's session
// (OnvifSession: WS-Discovery and the device service), one row per record in
// the session's order (row k shows rows[k], the k-th record), searches again,
// configures the selected camera through CSetOnvifDlg, opens its web page, and
// feeds each camera read into the all-devices list. A camera whose login
// fails is listed with what discovery told and marked "需要密码".
// Window thread only: the session's events arrive there.
#pragma once

#include "CBaseForm.h"
#include "CListPageFrame.h"
#include "ChangeVerification.h"
#include "DeviceSession.h"
#include "Family.h"
#include "IListPage.h"
#include "OnvifCredentials.h"
#include "OnvifDeviceClient.h"
#include "OnvifDeviceInfo.h"
#include "OnvifFoundDevices.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CPlainListCtrl;
class ChangeVerifier;
class OnvifSession;
class QLabel;

class COnvifDlg : public QWidget, public CBaseForm, public IListPage, private DeviceSessionEvents
{
public:
    enum ControlId {
        IDD = 150,
        IDC_CONFIGURE = 1140,
        IDC_DEVICE_LIST = 1141,
        IDC_SEARCH = 1142,
        IDC_DEVICE_COUNT = 1143,
        IDC_CHANGE_STATUS = 1113,
        IDC_TITLE = 42001,
    };

    enum Column {
        kNameColumn,
        kIpColumn,
        kPortColumn,
        kMacColumn,
        kGatewayColumn,
        kNetmaskColumn,
        kModelColumn,
        kFirmwareColumn,
    };

    COnvifDlg();
    // Stops the session (every request cancelled, the sockets closed) before the rows go.
    ~COnvifDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties the session and the rows, reads the default login afresh and probes again.
    void OnSearch() override;
    // Adds every camera read so far to the all-devices list again.
    void AddListedToAllDevices() override;
    // Probes each address by unicast, a share at a time; the cameras join the rows.
    void SearchAddresses(const QList<quint32> &addresses) override;

    // The camera whose MAC and shown IP these are (the all-devices page's configure).
    std::optional<OnvifDeviceInfo> FindDevice(const QString &mac, const QString &ip) const;
    // Runs the settings dialog for one camera; changes are verified here and
    // shown on `statusLine`.
    void Configure(const OnvifDeviceInfo &device, QWidget *owner, QLabel *statusLine);
    // Watches a change sent to one of this family's cameras by reading it
    // again on every round of the verification; `ended`, when given, is told
    // the outcome.
    void VerifyChange(const ChangeCommand &command, QLabel *statusLine,
                      std::function<void(ChangeOutcome outcome)> ended = {});

    // The login used for a camera: the one entered for it, else the default.
    OnvifCredentials CredentialsFor(const QString &endpoint) const;
    // Keeps a login for one camera for this run and reads the camera with it.
    void SetCredentials(const QString &endpoint, const OnvifCredentials &credentials);

    const OnvifFoundDevices &FoundDevices() const;
    OnvifDeviceClient &Client();
    ChangeVerifier *changeVerifier = nullptr;

private:
    void DeviceFound(const DeviceRecord &record) override;
    void DeviceChanged(int index, const DeviceRecord &record) override;
    void DeviceGone(int index, const QString &identity) override;
    // The page shows no transport problem: a search that cannot start lists nothing.
    void SessionProblem(const QString &) override {}

    void OnInitDialog();
    // A reading of the camera (read, or refused the login) reached rows[row].
    void OnRead(const DeviceRecord &record);
    void SetRow(int row, const DeviceRecord &record);
    void ShowCount();
    void OnConfigure();

    const Family family;
    const std::vector<SchemaColumn> listColumns;
    // The frame's headings, from the family's list columns; the frame keeps a view of them.
    std::vector<ListPageColumn> frameColumns;
    std::unique_ptr<DeviceSession> session;
    // The ONVIF operations of `session` beyond DeviceSession's.
    OnvifSession *onvifSession = nullptr;
    // The session's records, one per row, in the rows' order.
    std::vector<DeviceRecord> rows;

    CPlainListCtrl *deviceList = nullptr;
    CListPageFrame *frame = nullptr;
};
