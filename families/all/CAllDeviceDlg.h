// The all-devices list page, the first page of the main window: owns the
// list into which every family puts each device it hears of and shows it as
// a snapshot taken refreshTime seconds after start-up or after "刷新". From a
// row it opens the device's web page or the settings dialog of the device's
// own family. What it knows of the families it reads from the program's
// table of family registrations. Window thread only; the families' adds
// reach the list through MainAllDevices(), the DH family's from the SDK's
// callback thread.
#pragma once

#include "AllDeviceList.h"
#include "CBaseForm.h"
#include "CWindow.h"
#include "FamilyRegistration.h"
#include "IListPage.h"

#include <QWidget>
#include <memory>
#include <vector>

class CListPageFrame;
class CReportCtrl;
class CSearchChannels;
class QLabel;
class QPushButton;

class CAllDeviceDlg : public QWidget, public CBaseForm, public IListPage, public platform::CWindow
{
public:
    enum ControlId {
        IDD = 138,
        IDC_DEVICE_LIST = 1089,
        IDC_CONFIGURE = 1090,
        IDC_REFRESH = 1092,
        IDC_DEVICE_COUNT = 1093,
        IDC_STATUS = 1112,
        IDC_CHANGE_STATUS = 1113,
        IDC_BATCH_ADDRESS = 1114,
        IDC_CONFLICTS = 1115,
        IDC_TITLE = 32011,
    };
    // Ends a collection: the rows are filled when it fires. One-shot.
    static constexpr platform::UINT_PTR kCollectTimer = 1005;

    // Publishes the (empty) list for the families. Without a table the page knows no
    // family: a refresh searches none and configure opens nothing.
    explicit CAllDeviceDlg(FamilyTable families = nullptr);
    // Withdraws the list; a feeder still holding it finishes its add first.
    ~CAllDeviceDlg() override;

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // The all-devices view searches by refreshing.
    void OnSearch() override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    void CreateOwnControls();
    void OnInitDialog();
    int PlaceOwnControls(int listBottom);
    void StartCollecting();
    void OnRefresh();
    void AddUnsearchedFamilies();
    void SearchFamilies();
    std::vector<IListPage *> FamilyPages(AllDevicesRefresh refresh) const;
    void OnTimer();
    void FillList();
    void OnConfigure();
    void OnBatchAddress();
    void OnContextMenu(const QPoint &at);
    void ShowConflicts(const std::vector<AllDeviceItem> &items);

    const FamilyTable families;
    std::shared_ptr<AllDeviceList> allDevices;
    // Not used here: taking it first among the list pages creates the singleton.
    [[maybe_unused]] CSearchChannels *channels;
    CReportCtrl *deviceList = nullptr;
    // The title strip, the list's columns, the buttons, the count text, the
    // change status line (the outcome of the changes made from this page,
    // verified by the families' pages) and the list tools.
    CListPageFrame *frame = nullptr;
    QLabel *statusText = nullptr;
    // Several selected rows get new addresses in one go; right of the
    // refresh button, where the page layout places nothing.
    QPushButton *batchButton = nullptr;
    // "IP冲突:N", the number of IPs that devices of more than one MAC hold;
    // right of the batch button, hidden while there is none.
    QLabel *conflictText = nullptr;
};
