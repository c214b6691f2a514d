// How a page reaches another list page: through the application's running
// main window and its page pointers. Window thread only.
#pragma once

#include "CPorticoApp.h"
#include "CPorticoDlg.h"

// The running main window, or null (no application object, or no window yet).
inline CPorticoDlg *MainWindow()
{
    const CPorticoApp *app = CPorticoApp::Instance();
    return app ? dynamic_cast<CPorticoDlg *>(app->mainDialog) : nullptr;
}

// The main window's page in `slot` as the family's own page class, or null
// when there is no main window or that family's page is not of that class.
template <typename Page> Page *MainListPage(IListPage *CPorticoDlg::*slot)
{
    CPorticoDlg *window = MainWindow();
    return window ? dynamic_cast<Page *>(window->*slot) : nullptr;
}
