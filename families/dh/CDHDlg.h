// The DH device list page, "大华设备": finds the DH devices through dhnetsdk,
// keeps those found since the last search in order of first arrival, shows
// them in a plain list (row k is foundDevices[k]), searches again, and opens
// CSetDh for the selected device. Each device new to this page also goes to
// the all-devices list.
//
// Threads: dhnetsdk calls DhSearchCallback on its own receive thread. The
// callback sends the record synchronously to this page's window thread, which
// alone touches foundDevices and the widgets, and then, on the SDK's thread,
// adds a device that the page reported new to the all-devices list. Every
// other operation runs on the window thread.
#pragma once

#include "AddressSweep.h"
#include "CBaseForm.h"
#include "CWindow.h"
#include "ChangeVerification.h"
#include "DhFoundDevices.h"
#include "IListPage.h"
#include "dhnetsdk.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CListPageFrame;
class CPlainListCtrl;
class ChangeVerifier;
class QLabel;

// Sent by the DH search callback: wParam is the SDK's DhDeviceInfo, valid
// while the message is handled. The result is 1 when the device was new.
inline constexpr platform::UINT WM_DH_DEVICE_FOUND = platform::kWmUser + 1002;

class CDHDlg : public QWidget, public CBaseForm, public IListPage, public platform::CWindow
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
    // Releases dhnetsdk (after closing the message queue, so that a callback
    // waiting for this window is let go), then frees the devices.
    ~CDHDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    void OnSearch() override;
    // Adds every device of foundDevices to the all-devices list, by the DH
    // family's own test, after a refresh emptied it.
    void AddListedToAllDevices() override;
    // The search by unicast to each address, paced; replies join the rows.
    void SearchAddresses(const QList<quint32> &addresses) override;

    // The stored device whose MAC and IP texts are `mac` and `ip` (the
    // all-devices page's configure), or nullopt.
    std::optional<DhDeviceInfo> FindDevice(const QString &mac, const QString &ip) const;
    const std::vector<std::unique_ptr<DhDeviceInfo>> &FoundDevices() const
    {
        return foundDevices.Records();
    }

    // Watches an IP change sent to one of this family's devices, through the
    // replies this page receives, and shows its outcome on `statusLine` (the
    // status line of the page where the user made the change).
    void VerifyChange(const ChangeCommand &command, QLabel *statusLine);

    // The watch over the changes sent to this family's devices; its searches
    // leave the rows as they are, and every reply reaches it, those of
    // devices already listed included. A confirmed change makes the page
    // search afresh (OnSearch), so that the rows show the new values.
    ChangeVerifier *changeVerifier = nullptr;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    static void DHNETSDK_CALL DhDisconnectCallback(long long loginId, const char *deviceIp,
                                                   int devicePort, void *context);
    static void DHNETSDK_CALL DhSearchCallback(const DhDeviceInfo *device, void *context);
    static void AddAllDeviceItem(const DhDeviceInfo &device);

    void OnInitDialog();
    // Stores the device unless its MAC is stored already, then shows the rows
    // and the count. True when it was new.
    bool HandleDhDevice(const DhDeviceInfo &device);
    void AddRow(int row, const DhDeviceInfo &device);
    void ClearDevices();
    void OnConfigure();
    void SearchTargets(std::span<const quint32> addresses);

    DhFoundDevices foundDevices;
    CPlainListCtrl *deviceList = nullptr;
    CListPageFrame *frame = nullptr;
    AddressSweep addressSweep;
};
