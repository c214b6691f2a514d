// The DH device list page, "大华设备": lists the DH devices that its session
// (DhSession, dhnetsdk) finds since the last search, in order of first
// arrival, in a plain list (row k shows rows[k]), searches again, and opens
// CSetDh for the selected device. Each device new to this page also goes to
// the all-devices list. Window thread only: the session hands every reply
// over to it.
#pragma once

#include "CBaseForm.h"
#include "ChangeVerification.h"
#include "DeviceSession.h"
#include "DhSession.h"
#include "Family.h"
#include "IListPage.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class CListPageFrame;
class CPlainListCtrl;
class ChangeVerifier;
class QLabel;

class CDHDlg : public QWidget, public CBaseForm, public IListPage, private DeviceSessionEvents
{
public:
    enum ControlId {
        IDD = 140,
        IDC_CONFIGURE = 1118,
        IDC_DEVICE_LIST = 1121,
        IDC_SEARCH = 1122,
        IDC_DEVICE_COUNT = 1123,
        IDC_CHANGE_STATUS = 1113,
        IDC_TITLE = 41001,
    };

    CDHDlg();
    // Stops the session (which releases dhnetsdk) before the rows go.
    ~CDHDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    void OnSearch() override;
    // Adds every listed device to the all-devices list, by the DH family's
    // own test, after a refresh emptied it.
    void AddListedToAllDevices() override;
    // The search by unicast to each address, paced; replies join the rows.
    void SearchAddresses(const QList<quint32> &addresses) override;

    // The stored device whose MAC and IP texts are `mac` and `ip` (the
    // all-devices page's configure), or nullopt.
    std::optional<DhDeviceInfo> FindDevice(const QString &mac, const QString &ip) const;
    const std::vector<std::unique_ptr<DhDeviceInfo>> &FoundDevices() const
    {
        return session->FoundDevices().Records();
    }
    // The session whose window receives the SDK's replies.
    DhSession &Session() const { return *session; }

    // Watches an IP change sent to one of this family's devices, through the
    // replies this page receives, and shows its outcome on `statusLine` (the
    // status line of the page where the user made the change).
    void VerifyChange(const ChangeCommand &command, QLabel *statusLine);

    // The watch over the changes sent to this family's devices; its searches
    // leave the rows as they are, and every reply reaches it, those of
    // devices already listed included. A confirmed change makes the page
    // search afresh (OnSearch), so that the rows show the new values.
    ChangeVerifier *changeVerifier = nullptr;

private:
    void DeviceFound(const DeviceRecord &record) override;
    void DeviceChanged(int index, const DeviceRecord &record) override;
    void DeviceGone(int index, const QString &identity) override;
    void SessionProblem(const QString &problem) override;

    void OnInitDialog();
    void WatchReply(const DhDeviceInfo &device);
    void AddRow(int row, const DeviceRecord &record);
    void ShowCount();
    void OnConfigure();

    const Family family;
    const std::vector<SchemaColumn> listColumns;
    std::unique_ptr<DhSession> session;
    // The record of each row, as the device first answered since the search.
    std::vector<DeviceRecord> rows;
    CPlainListCtrl *deviceList = nullptr;
    CListPageFrame *frame = nullptr;
};
