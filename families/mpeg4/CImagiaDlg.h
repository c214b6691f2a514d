// The MPEG4 devices' list page: runs the family's session (ImagiaSession:
// the receiver thread, every search sent twice, at once and 3 s later), lists
// the session's records in their order, configures the selected device
// through CSetImagiaDlg, opens its web page, and feeds every answer it hears
// into the all-devices list and the change watch. Window thread only.
#pragma once

#include "CBaseForm.h"
#include "CWindow.h"
#include "ChangeVerification.h"
#include "DeviceSession.h"
#include "Family.h"
#include "IListPage.h"
#include "ImagiaListedRecords.h"

#include <QWidget>
#include <cstddef>
#include <memory>
#include <vector>

class CListPageFrame;
class CReportCtrl;
class ChangeVerifier;
class ImagiaSession;
class QLabel;

class CImagiaDlg : public QWidget,
                   public CBaseForm,
                   public IListPage,
                   public platform::CWindow,
                   private DeviceSessionEvents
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

    // The quit code with which the program ends when another copy holds the answer port.
    static constexpr int kSecondInstanceExitCode = 18;

    CImagiaDlg();
    // Stops the session, and with it every answer on its way here.
    ~CImagiaDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties the records and the rows and searches afresh; devices of this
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

    ImagiaSession &Session() const { return *session; }

    // The rows' records, read by the all-devices page's configure operation
    // and the batch address adapter.
    ImagiaListedRecords records;
    // The watch over the requests sent to this family's devices; its answers
    // are the page's, and its searches go out without emptying the rows. A
    // confirmed change makes the page search afresh (OnSearch), so that the
    // rows show the new values.
    ChangeVerifier *changeVerifier = nullptr;

private:
    void DeviceFound(const DeviceRecord &record) override;
    void DeviceChanged(int index, const DeviceRecord &record) override;
    void DeviceGone(int index, const QString &identity) override;
    void SessionProblem(const QString &problem) override;

    void OnInitDialog();
    void OnAnswer(const DeviceRecord &answer);
    void OnPortInUse();
    void RefreshDeviceList();
    void SetRow(int row, std::size_t index);
    void SetCells(int row, const DeviceRecord &record);
    const DeviceRecord *RecordOfRow(int row) const;
    void OnConfigure();

    const Family family;
    const std::vector<SchemaColumn> listColumns;
    std::unique_ptr<ImagiaSession> session;
    CReportCtrl *deviceList = nullptr;
    CListPageFrame *frame = nullptr;
};
