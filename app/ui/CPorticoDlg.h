#pragma once

#include "CBaseForm.h"
#include "CDlgPanel.h"
#include "COutlookBar.h"
#include "COutlookBarEvent.h"
#include "IListPage.h"
#include "PageRegistration.h"

#include <QDialog>
#include <QIcon>
#include <vector>

class QAction;

// The program's only top-level window, titled "Gantry": the navigation bar on the left, one
// item per entry of its page registrations with its side page, and the page panel on the
// right, which shows the list page of the selected item. It owns the pages. Window thread only.
class CPorticoDlg : public QDialog, public CBaseForm, public COutlookBarEvent
{
public:
    enum ControlId { IDC_PANEL = 1011, IDC_NAVBAR = 32000 };
    // The About command of the window's menu.
    static constexpr unsigned IDM_ABOUTBOX = 0x10;
    // The size of the window's template, in pixels of its client area.
    static constexpr QSize kTemplateSize{1000, 700};

    // One navigation item per entry, in navigation order.
    explicit CPorticoDlg(PageRegistrations pages);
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

    // The entries of the navigation bar, by navigation index.
    const PageRegistrations &Pages() const { return pages; }

    QIcon icon;
    int nominalHeight = 0;
    bool initialized = false;
    COutlookBar navBar;
    CDlgPanel panel;

    // By navigation index; empty until the first show creates them.
    std::vector<IListPage *> listPages;
    std::vector<QWidget *> sidePages;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Esc does not close the window, as it would close a dialog; the window manager's close
    // and Alt+F4 do.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnInitDialog();
    void AddAboutCommand();
    // F5 searches the shown page again, as its search or refresh button does.
    void AddSearchAgainKey();
    void CreatePages();
    void CreateSidePages();
    std::vector<COutloolItem *> CreateItems();
    void CreateListPages();
    void DeletePages();
    void RepositionChildren();

    PageRegistrations pages;
    bool windowCreated = false;
};
