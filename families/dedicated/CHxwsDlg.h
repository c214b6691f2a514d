// The dedicated devices' list page: owns the family's SearchLib endpoint,
// keeps the devices found since the last search in IP text order, lists
// them, searches again, configures the selected device through CSetHxwsDlg
// and opens its web page, and feeds each new device into the all-devices
// list. Window thread only; replies reach it through the synchronous
// kWmHxwsDeviceFound, and the configurations go out on the thread of
// HxwsConfigurationSender, whose outcomes come back as the posted
// WM_HXWS_CONFIGURED, so nothing here needs a lock.
#pragma once

#include "CBaseForm.h"
#include "CWindow.h"
#include "ChangeVerification.h"
#include "HxwsConfiguration.h"
#include "HxwsConfigurationSender.h"
#include "HxwsDeviceInfo.h"
#include "HxwsFoundDevices.h"
#include "IListPage.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class CListPageFrame;
class CReportCtrl;
class CSearchChannels;
class ChangeVerifier;
class QLabel;

class CHxwsDlg : public QWidget, public CBaseForm, public IListPage, public platform::CWindow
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
    // Stops the replies' sends and the outcomes' posts to this page, then the
    // configuration thread (a configuration being sent ends first), then
    // closes the endpoint.
    ~CHxwsDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties foundDevices and the rows and starts a search; the count text
    // keeps its value until the first new device is stored.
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

    // Read by the all-devices page's configure operation.
    void *multicastHandle = nullptr;
    HxwsFoundDevices foundDevices;
    // The watch over the configurations sent to this family's devices; its
    // searches leave the rows as they are, and every reply reaches it, the
    // repeats that the rows drop included. A confirmed change makes the page
    // search afresh (OnSearch), so that the rows show the new values.
    ChangeVerifier *changeVerifier = nullptr;

private:
    void OnInitDialog();
    void StartSearching();
    platform::LRESULT OnDeviceFound(const HxwsDeviceInfo &record);
    void ShowStoredDevice(std::size_t position);
    void RefreshDeviceList();
    void SetRowCells(int row, const HxwsDeviceInfo &device);
    void ShowCount();
    void OnConfigure();
    platform::LRESULT OnConfigured(platform::WPARAM wParam);

    // Where the outcome of one queued configuration is shown.
    struct OutcomeDestination {
        QPointer<QWidget> messageOwner;
        QPointer<QLabel> statusLine;
        std::function<void(ChangeOutcome)> ended;
    };

    CReportCtrl *deviceList = nullptr;
    CSearchChannels *channels;
    CListPageFrame *frame = nullptr;
    std::uint64_t nextTicket = 0;
    QHash<std::uint64_t, OutcomeDestination> outcomeDestinations;
    HxwsConfigurationSender configurationSender;
};
