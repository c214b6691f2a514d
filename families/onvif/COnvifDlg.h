// The ONVIF cameras' list page, "ONVIF设备": finds cameras by WS-Discovery
// (OnvifDiscovery), reads each one's device service (OnvifDeviceClient),
// keeps them in order of first discovery (row k is foundDevices[k]), searches
// again, configures the selected camera through CSetOnvifDlg, opens its web
// page, and feeds each camera it has read into the all-devices list. A camera
// whose login fails is listed with what discovery told and marked "需要密码".
// Window thread only: the sockets and the HTTP replies are read there.
#pragma once

#include "AddressSweep.h"
#include "CBaseForm.h"
#include "ChangeVerification.h"
#include "IListPage.h"
#include "OnvifCredentials.h"
#include "OnvifDeviceClient.h"
#include "OnvifDeviceInfo.h"
#include "OnvifDiscoveryMessage.h"
#include "OnvifFoundDevices.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CListPageFrame;
class CPlainListCtrl;
class ChangeVerifier;
class OnvifDiscovery;
class QLabel;

class COnvifDlg : public QWidget, public CBaseForm, public IListPage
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
    // Cancels every request and closes the sockets before the rows go.
    ~COnvifDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties foundDevices and the rows, reads the default login afresh and probes again.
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

    const OnvifFoundDevices &FoundDevices() const { return foundDevices; }
    OnvifDeviceClient &Client() { return client; }
    ChangeVerifier *changeVerifier = nullptr;

private:
    void OnInitDialog();
    void ReadDefaultCredentials();
    void OnHeard(const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp);
    void OnCamera(const onvif::DiscoveryMatch &match, const QString &sourceIp);
    void OnBye(const QString &endpoint);
    void Describe(const OnvifDeviceInfo &device);
    void OnDescribed(const OnvifDeviceInfo &device, DescribeOutcome outcome);
    void ReadWatched();
    void FeedAllDevices(const OnvifDeviceInfo &device);
    void SetRow(int row, const OnvifDeviceInfo &device);
    void ShowCount();
    void OnConfigure();

    OnvifFoundDevices foundDevices;
    OnvifDeviceClient client;
    std::unique_ptr<OnvifDiscovery> discovery;
    AddressSweep addressSweep;
    OnvifCredentials defaultCredentials;
    QHash<QString, OnvifCredentials> deviceCredentials;
    // endpoint -> the login the camera last refused, kept for the program's run.
    QHash<QString, OnvifCredentials> refusedLogins;
    // The endpoints of the changes being verified, read again on every round.
    QSet<QString> watched;
    // Bumped by every search, so that the readings of an earlier one are dropped.
    quint64 searchRound = 0;

    CPlainListCtrl *deviceList = nullptr;
    CListPageFrame *frame = nullptr;
};
