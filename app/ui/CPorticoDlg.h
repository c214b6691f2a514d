#pragma once

#include "CBaseForm.h"
#include "CDlgPanel.h"
#include "COutlookBar.h"
#include "COutlookBarEvent.h"
#include "IListPage.h"

#include <QDialog>
#include <QIcon>
#include <array>

class CPageAllDevice;
class CPageDh;
class CPageFuho;
class CPageHxws;
class CPageImagia;
class QAction;

// The program's only top-level window, titled "Gantry": the navigation bar on the left, one
// item per device family with its side page, and the page panel on the right, which shows
// the list page of the selected item. It owns the ten pages. Window thread only.
class CPorticoDlg : public QDialog, public CBaseForm, public COutlookBarEvent
{
public:
    enum ControlId { IDC_PANEL = 1011, IDC_NAVBAR = 32000 };
    // The About command of the window's menu.
    static constexpr unsigned IDM_ABOUTBOX = 0x10;

    // Every family gets its plain list page.
    CPorticoDlg();
    // `createListPage` builds the list page of each navigation index.
    explicit CPorticoDlg(ListPageFactory createListPage);
    // Deletes the navigation items, then the pages in a fixed order.
    ~CPorticoDlg() override;

    // The first show creates the window's content: every page and item, as the dialog
    // initialisation of the platform the program was designed for does.
    void setVisible(bool visible) override;

    // Shows the list page of the selected navigation item.
    void OnItemSelected(COutloolItem *item, int index) override;
    void OnPageNotify(QWidget *page) override;
    // A command of the window's menu; IDM_ABOUTBOX runs the About box. The window manager
    // handles every other window command itself.
    void OnSysCommand(unsigned id);

    QIcon icon;
    int nominalHeight = 0;
    bool initialized = false;
    COutlookBar navBar;
    CDlgPanel panel;

    IListPage *allDeviceDlg = nullptr;
    IListPage *imagiaDlg = nullptr;
    IListPage *fuhoDlg = nullptr;
    IListPage *hxwsDlg = nullptr;
    IListPage *dhDlg = nullptr;
    CPageAllDevice *pageAllDevice = nullptr;
    CPageImagia *pageImagia = nullptr;
    CPageFuho *pageFuho = nullptr;
    CPageHxws *pageHxws = nullptr;
    CPageDh *pageDh = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void OnInitDialog();
    void AddAboutCommand();
    void CreatePages();
    void CreateSidePages();
    std::array<COutloolItem *, 5> CreateItems();
    void CreateListPages();
    void RepositionChildren();

    ListPageFactory createListPage;
    bool windowCreated = false;
};
