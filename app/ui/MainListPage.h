// How a page reaches another list page: through the application's running
// main window and its list pages. Window thread only.
#pragma once

#include "CPorticoApp.h"
#include "CPorticoDlg.h"

// The running main window, or null (no application object, or no window yet).
inline CPorticoDlg *MainWindow()
{
    const CPorticoApp *app = CPorticoApp::Instance();
    return app ? dynamic_cast<CPorticoDlg *>(app->mainDialog) : nullptr;
}

// The main window's list page of that class, or null when there is no main window or
// none of its list pages is of that class.
template <typename Page> Page *MainListPage()
{
    CPorticoDlg *window = MainWindow();
    if (!window)
        return nullptr;
    for (IListPage *listPage : window->listPages) {
        if (auto *page = dynamic_cast<Page *>(listPage))
            return page;
    }
    return nullptr;
}
