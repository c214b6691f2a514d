// The layout that every list page follows: the title strip across the top,
// the device list below it down to 85 % of the page's height, the configure
// button at x 10 and the search (or refresh) button at x 214, both 72 × 22
// and 10 pixels below the list, and the count text at x = width - 142,
// 17 pixels below the list. The count text reaches to the page's right edge,
// so that a count of four digits ("设备总数：2048") shows in full.
#pragma once

#include <QSize>

class QWidget;

struct ListPageControls {
    QWidget *titleStrip;
    QWidget *deviceList;
    QWidget *configureButton;
    QWidget *searchButton;
    QWidget *countText;
};

// Places the controls on a page of the given size and returns the y at which
// the list ends, for controls a page adds below it.
int LayoutListPage(QSize pageSize, const ListPageControls &controls);

// Where a page's change status line starts by default: under the configure button.
inline constexpr int kChangeStatusX = 10;

// Places a page's change status line (ChangeVerifier.h) 40 pixels below the
// list that ends at `listBottom`, under the buttons, 22 pixels high, from x
// `left` to 10 pixels short of the page's right edge. None of the controls
// above moves.
void PlaceChangeStatusLine(QSize pageSize, int listBottom, QWidget *line,
                           int left = kChangeStatusX);

struct ListPageToolControls {
    QWidget *filterBox;
    QWidget *exportButton;
    QWidget *shownCount;
};

// Places the tools of a list page (ListPageTools.h) where the controls above
// leave room at every page size: the export button, 72 × 22, midway between
// the configure and the search button; the filter box at the right end of
// the title strip, inside it; and the count of the rows shown in the row of
// the count text, ending 6 pixels short of it, as wide as the room right of
// the search button allows. None of the controls above moves.
void PlaceListPageTools(QSize pageSize, int listBottom, const ListPageToolControls &tools);
