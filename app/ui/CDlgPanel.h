#pragma once

#include "CStatic.h"

#include <QPointer>
#include <vector>

// The page panel on the right of the main window: shows exactly one of the list pages,
// fitted to its client area. It does not own the pages. Window thread only.
class CDlgPanel : public CStatic
{
public:
    CDlgPanel();

    // Shows page `index` at the panel's whole client area and hides every other page; an
    // index without a page hides them all.
    void ShowPage(int index);

    // In navigation order; a page that is gone counts as a page without a window.
    std::vector<QPointer<QWidget>> pages;
    // The index of the last ShowPage, -1 before the first.
    int currentPage = -1;
};
