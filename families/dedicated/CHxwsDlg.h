// The dedicated devices' list page: runs the family's session (HxwsSession),
// lists the devices it reports in their order (text order of ip), one record
// per row, searches again, configures the selected device through
// CSetHxwsDlg and opens its web page, and feeds each new device into the
// all-devices list. Window thread only; the session's events reach it on the
// window thread, and the configurations go out from the session's endpoint on
// the thread of HxwsConfigurationSender, whose outcomes come back as the
// posted kWmHxwsConfigured, so nothing here needs a lock.
#pragma once

#include "AllDeviceItem.h"
#include "CBaseForm.h"
#include "CListPageFrame.h"
#include "CWindow.h"
#include "ChangeVerification.h"
#include "DeviceSession.h"
#include "Family.h"
#include "HxwsConfiguration.h"
#include "HxwsConfigurationSender.h"
#include "HxwsDeviceInfo.h"
#include "HxwsListedDevices.h"
#include "IListPage.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CReportCtrl;
class ChangeVerifier;
class HxwsSession;
class QLabel;

class CHxwsDlg : public QWidget,
                 public CBaseForm,
                 public IListPage,
                 public platform::CWindow,
                 private DeviceSessionEvents
{
public:
    enum ControlId {
        IDD = 132,
        IDC_DEVICE_LIST = 1063,
        IDC_CONFIGURE = 1064,
        IDC_SEARCH = 1066,
        IDC_DEVICE_COUNT = 1067,
        IDC_CHANGE_STATUS = 1113,
        IDC_TITLE = 31001,
    };

    CHxwsDlg();
    // Stops the replies' sends to the session and the outcomes' posts to this
    // page, then the configuration thread (a configuration being sent ends
    // first), then the session, which closes the endpoint.
    ~CHxwsDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties listedDevices and the rows and searches again; the count text
    // keeps its value until the first new device is listed.
    void OnSearch() override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

    // Watches a configuration sent to one of this family's devices, through
    // the replies this page receives, and shows its outcome on `statusLine`
    // (the status line of the page where the user made the change).
    void VerifyChange(const ChangeCommand &command, QLabel *statusLine);

    // Sends the values accepted for `device` (a copy of its record) on the
    // configuration thread and returns at once. When the outcome arrives, a
    // refusal is reported in a box owned by `messageOwner` and the change is
    // verified on `statusLine` (the window and status line of the page where
    // the user pressed configure); either is skipped when it is gone by then,
    // or null. `ended`, when given, is told the change's final outcome.
    void SendConfiguration(const HxwsDeviceInfo &device, const HxwsConfigurationValues &values,
                           QWidget *messageOwner, QLabel *statusLine,
                           std::function<void(ChangeOutcome)> ended = {});

    // The window the library hands the replies to: the session's.
    platform::HWND SessionWindow() const;

    // The records of the rows, read by the all-devices page's configure
    // operation and the batch address adapter.
    HxwsListedDevices listedDevices;
    // The watch over the configurations sent to this family's devices; its
    // searches leave the rows as they are, and every reply reaches it, the
    // repeats that the session drops included. A confirmed change makes the
    // page search afresh (OnSearch), so that the rows show the new values.
    ChangeVerifier *changeVerifier = nullptr;

private:
    void OnInitDialog();
    void DeviceFound(const DeviceRecord &record) override;
    void DeviceChanged(int index, const DeviceRecord &record) override;
    void DeviceGone(int index, const QString &identity) override;
    void SessionProblem(const QString &problem) override;
    void WatchReply(const HxwsDeviceInfo &reply);
    void ShowListedDevice(std::size_t position);
    void RefreshDeviceList();
    void SetRowCells(int row, const DeviceRecord &record);
    void NumberRowsFrom(int row);
    void ShowCount();
    const DeviceRecord *RowRecord(int row) const;
    std::optional<AllDeviceItem> RowDevice(int row) const;
    void OnConfigure();
    platform::LRESULT OnConfigured(platform::WPARAM wParam);

    // Where the outcome of one queued configuration is shown.
    struct OutcomeDestination {
        QPointer<QWidget> messageOwner;
        QPointer<QLabel> statusLine;
        std::function<void(ChangeOutcome)> ended;
    };

    CReportCtrl *deviceList = nullptr;
    CListPageFrame *frame = nullptr;
    const Family family;
    const std::vector<SchemaColumn> listColumns;
    // The list's columns, which the frame is set up with.
    const std::vector<ListPageColumn> pageColumns;
    const std::unique_ptr<DeviceSession> session;
    // The same object as `session`: the family's sessions are HxwsSessions.
    HxwsSession *const hxwsSession;
    std::uint64_t nextTicket = 0;
    QHash<std::uint64_t, OutcomeDestination> outcomeDestinations;
    HxwsConfigurationSender configurationSender;
};
