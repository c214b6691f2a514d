#pragma once

#include "CStatic.h"
#include "CWindow.h"

#include <QPointer>

class COutlookItemEvent;
class QPushButton;

// One item of the navigation bar: a 27-pixel title button with the item's caption across
// the top and, below it, the item's side page. The bar expands and collapses it. Window
// thread only.
class COutloolItem : public CStatic, public platform::CWindow
{
public:
    static constexpr int kTitleButtonHeight = 27;
    static constexpr int kTitleButtonIdOffset = 1000;
    // Messages a side page may send to its item; the item hands them to the bar.
    static constexpr platform::UINT kPageNotify1 = 35001;
    static constexpr platform::UINT kPageNotify2 = 35002;
    // The one placement that sets the side page inset in the item.
    static constexpr int kInsetPlacement = 1;

    COutloolItem();
    // Gives the side page back (hidden and without a parent) instead of deleting it: the
    // item does not own it.
    ~COutloolItem() override;

    // Creates the item's window and its title button across the item's width.
    bool Create(const QString &text, const QRect &rect, QWidget *parent, int id) override;

    // Makes `page` a child of the item and places it once, inset for kInsetPlacement and
    // below the title button across the item's width otherwise. The page keeps its
    // visibility.
    void AttachPage(QWidget *page, int placement);

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

    QPushButton *TitleButton() const { return titleButton; }
    QWidget *Page() const { return page; }

    QString caption;
    // The item's width and its expanded height, set by the owner before the first layout;
    // the bar recomputes the height when it is resized.
    int width = 0;
    int height = 0;
    COutlookItemEvent *sink = nullptr;

protected:
    // The press on the title button is reported to the bar before the button gets it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *titleButton = nullptr;
    QPointer<QWidget> page;
};
