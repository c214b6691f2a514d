// The smart-device list page, "智慧型设备": it owns the program's only search
// object of the device-search library, lists the library's table whenever the
// service thread reports a change, feeds each device to the all-devices list,
// and opens the settings dialog or the device's web page for a row. Window
// thread only; the library's service thread reaches the page solely through
// the posted kWmSmartNotify. A "table changed" notification that is still
// queued stands for every later one: the listing reads the whole table anyway,
// so at most one is queued, however fast the devices answer.
#pragma once

#include "CBaseForm.h"
#include "CSetFuhoDlg.h"
#include "CWindow.h"
#include "FuhoFoundDevices.h"
#include "FuhoTableRows.h"
#include "IListPage.h"
#include "NexoSdk.h"

#include <QWidget>
#include <atomic>
#include <memory>

class CListPageFrame;
class CReportCtrl;
class CTitleStatic;
class ChangeVerifier;
class QLabel;

class CFuhoDlg : public QWidget, public CBaseForm, public IListPage, public platform::CWindow
{
public:
    enum ControlId {
        IDC_LIST = 1016,
        IDC_CONFIGURE = 1018,
        IDC_COUNT = 1023,
        IDC_SEARCH = 1037,
        IDC_CHANGE_STATUS = 1113,
        IDC_TITLE = 31000,
    };

    // wParam of kWmSmartNotify.
    enum Notification : platform::WPARAM { kTableChanged = 1, kSearcherFailed = 2 };

    CFuhoDlg();
    // Releases the search object, which stops its service thread first.
    ~CFuhoDlg() override;

    // The smart page of the running main window, or null.
    static CFuhoDlg *MainPage();

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties the list, the found devices and the library's table, and raises
    // a new search; the devices arrive by kWmSmartNotify.
    void OnSearch() override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

    void OnConfigure();
    void OnListDblClk();
    void RefreshDeviceList();
    // Watches a command the settings dialog handed to the library, through
    // the table's next records, and shows its outcome on `statusLine` (the
    // status line of the page where the user made the change).
    void VerifyChange(const ChangeCommand &command, QLabel *statusLine);
    QLabel *ChangeStatusLine() const;

    CReportCtrl *list = nullptr;
    CTitleStatic *title = nullptr;
    bool inited = false;
    NexoObject *searchHandle = nullptr;
    int rowCount = 0;
    std::unique_ptr<CSetFuhoDlg> settingsDialog;
    // One entry per distinct pair of mac and ip listed since the last search,
    // in the order first seen.
    FuhoFoundDevices foundDevices;
    // The watch over the commands sent to this family's devices. Its searches
    // empty the library's table, so that every record listed afterwards is a
    // fresh answer, and leave the rows to the listing. A confirmed change
    // makes the page search afresh (OnSearch), so that foundDevices, from
    // which the dialog opens, holds the new values too.
    ChangeVerifier *changeVerifier = nullptr;

private:
    void OnInitDialog();
    platform::LRESULT OnSmartNotify(platform::WPARAM wParam, platform::LPARAM lParam);
    void ShowRow(int row, const LumoDeviceRecord &record);
    void SetRowTexts(int row, const LumoDeviceRecord &record);
    void EndListing(int count);
    void AddFoundDevice(const LumoDeviceRecord &record);

    static void PostNotification(NexoNotifyTarget *self, unsigned int message, uintptr_t wParam,
                                 intptr_t lParam);

    CListPageFrame *frame = nullptr;
    FuhoTableRows shownRows;

    // What the library's service thread reaches: this page's window, and
    // whether a "table changed" notification is queued for it.
    struct NotifyContext {
        platform::HWND window = nullptr;
        std::atomic<bool> tableChangeQueued{false};
    };
    NotifyContext notifyContext;
    // The library's notification target: posts to this page's window.
    NexoNotifyTarget notifyTarget{};
};
