// The MPEG4 devices' list page: owns the family's receiver thread, keeps the
// devices heard since the last search in order of first arrival, lists them,
// searches again (every search goes out twice, at once and 3 s later),
// configures the selected device through CSetImagiaDlg, opens its web page,
// and feeds every device it hears of into the all-devices list. Window thread
// only; records reach it as posted kWmImagiaDeviceFound messages.
#pragma once

#include "AddressSweep.h"
#include "CBaseForm.h"
#include "CWindow.h"
#include "ChangeVerification.h"
#include "IListPage.h"
#include "ImagiaDeviceInfo.h"
#include "ImagiaFoundDevices.h"

#include <QWidget>
#include <memory>
#include <span>

class CListPageFrame;
class CReportCtrl;
class CSearchChannels;
class ChangeVerifier;
class ImagiaReceiver;
class QLabel;

class CImagiaDlg : public QWidget, public CBaseForm, public IListPage, public platform::CWindow
{
public:
    enum ControlId {
        IDD = 107,
        IDC_DEVICE_LIST = 1015,
        IDC_CONFIGURE = 1045,
        IDC_DEVICE_COUNT = 1047,
        IDC_SEARCH = 1048,
        IDC_CHANGE_STATUS = 1113,
        IDC_TITLE = 32000,
    };

    // The timer that sends each search a second time.
    static constexpr platform::UINT_PTR kResendTimer = 1004;
    static constexpr platform::UINT kResendDelayMs = 3000;
    // The quit code with which the program ends when another copy holds the answer port.
    static constexpr int kSecondInstanceExitCode = 18;

    CImagiaDlg();
    // Stops the receiver thread, and with it every record on its way here.
    ~CImagiaDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties foundDevices and the rows and searches afresh; devices of this
    // family already in the all-devices list stay there.
    void OnSearch() override;
    // The search by unicast to each address, paced; answers join the rows.
    void SearchAddresses(const QList<quint32> &addresses) override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

    // Watches a request the settings dialog sent, through the answers this
    // page hears, and shows its outcome on `statusLine` (the status line of
    // the page where the user made the change).
    void VerifyChange(const ChangeCommand &command, QLabel *statusLine);

    // Read by the all-devices page's configure operation.
    ImagiaFoundDevices foundDevices;
    // The watch over the requests sent to this family's devices; its answers
    // are the page's, and its searches go out without emptying the rows. A
    // confirmed change makes the page search afresh (OnSearch), so that the
    // rows show the new values.
    ChangeVerifier *changeVerifier = nullptr;

private:
    void OnInitDialog();
    void SendSearch();
    void QueryAddresses(std::span<const quint32> addresses);
    void OnBindFailed();
    void OnDeviceFound(std::unique_ptr<ImagiaDeviceInfo> record);
    void FeedAllDevices(const ImagiaDeviceInfo &record);
    void ShowNewDevice();
    void RefreshDeviceList();
    void SetRow(int row, const ImagiaDeviceInfo &device);
    void OnConfigure();

    CSearchChannels *channels;
    std::unique_ptr<ImagiaReceiver> receiver;
    AddressSweep addressSweep;
    CReportCtrl *deviceList = nullptr;
    CListPageFrame *frame = nullptr;
};
