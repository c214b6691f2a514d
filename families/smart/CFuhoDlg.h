// The smart-device list page, "智慧型设备": it runs the family's session,
// whose NexoSdk search object is the program's only one, lists the library's
// table as the session walks it, feeds each device to the all-devices list,
// and opens the settings dialog or the device's web page for a row. Window
// thread only: the session's events and walks reach the page from the event
// loop.
#pragma once

#include "CBaseForm.h"
#include "CSetFuhoDlg.h"
#include "DeviceSession.h"
#include "Family.h"
#include "FuhoRecords.h"
#include "FuhoTableRows.h"
#include "IListPage.h"
#include "NexoSdk.h"
#include "WindowMessages.h"

#include <QWidget>
#include <cstddef>
#include <memory>
#include <vector>

class CListPageFrame;
class CReportCtrl;
class CTitleStatic;
class ChangeVerifier;
class FuhoSession;
class QLabel;

class CFuhoDlg : public QWidget, public CBaseForm, public IListPage, public DeviceSessionEvents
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

    // wParam of the library's notifications.
    enum Notification : platform::WPARAM { kTableChanged = 1, kSearcherFailed = 2 };

    CFuhoDlg();
    // Stops the session, which releases the search object and its service thread.
    ~CFuhoDlg() override;

    // The smart page of the running main window, or null.
    static CFuhoDlg *MainPage();

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties the list, the records and the library's table, and raises a
    // new search; the devices arrive through the session.
    void OnSearch() override;

    void OnConfigure();
    void OnListDblClk();
    // Lists the table's in-use slots as the session's last walk found them.
    void RefreshDeviceList();
    // Watches a command the settings dialog handed to the library, through
    // the table's next records, and shows its outcome on `statusLine` (the
    // status line of the page where the user made the change).
    void VerifyChange(const ChangeCommand &command, QLabel *statusLine);
    QLabel *ChangeStatusLine() const;
    // The session's search object, for the library's commands; null before
    // the page is created.
    NexoObject *SearchHandle() const;

    CReportCtrl *list = nullptr;
    CTitleStatic *title = nullptr;
    bool inited = false;
    std::unique_ptr<CSetFuhoDlg> settingsDialog;
    // The records the session told since the last search: one for each
    // distinct pair of mac and ip, in the order first seen. Each row holds
    // the place of its record here as its item data.
    FuhoRecords records;
    // The watch over the commands sent to this family's devices. Its searches
    // empty the library's table, so that every record listed afterwards is a
    // fresh answer, and leave the rows to the listing. A confirmed change
    // makes the page search afresh (OnSearch), so that the records, from
    // which the dialog opens, hold the new values too.
    ChangeVerifier *changeVerifier = nullptr;

private:
    void DeviceFound(const DeviceRecord &record) override;
    void DeviceChanged(int index, const DeviceRecord &record) override;
    void DeviceGone(int index, const QString &identity) override;
    void SessionProblem(const QString &problem) override;

    void OnInitDialog();
    void StartSession();
    void ShowRow(int row, std::size_t recordIndex);
    void SetRowTexts(int row, const DeviceRecord &record);
    void EndListing(int count);
    // The record that row `row` shows, or null.
    const DeviceRecord *RowRecord(int row) const;

    const Family family;
    const std::vector<SchemaColumn> listColumns;
    CListPageFrame *frame = nullptr;
    FuhoTableRows shownRows;
    int rowCount = 0;
    std::unique_ptr<DeviceSession> session;
    FuhoSession *fuhoSession = nullptr;
};
