/*
 * Joins a title button and a borrowed side page into one item. Create must run before AttachPage,
 * which measures the button. Afterwards presses on the button arrive through eventFilter and page
 * messages through WindowProc, and both are passed to the sink if one is set.
 */
#include "COutloolItem.h"

#include "COutlookItemEvent.h"
#include "DialogItems.h"
#include "SkinKit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;

COutloolItem::COutloolItem() = default;

COutloolItem::~COutloolItem()
{
    // The pointer turns null when the page is deleted elsewhere, and a page that has since moved
    // to another parent is left alone.
    if (!page || page->parentWidget() != this)
        return;
    page->hide();
    // Without this the QWidget destructor would delete the page as a child.
    page->setParent(nullptr);
}

bool COutloolItem::Create(const QString &text, const QRect &rect, QWidget *parent, int id)
{
    caption = text;
    const bool created = CStatic::Create(text, rect, parent, id);
    const QRect buttonRect(0, 0, this->rect().width(), kTitleButtonHeight);
    titleButton = new QPushButton(text, this);
    SetDlgCtrlID(titleButton, id + kTitleButtonIdOffset);
    MoveWindow(titleButton, buttonRect);
    titleButton->show();
    titleButton->raise();
    titleButton->installEventFilter(this);
    dsSkinWindow(this, platform::skin::kKindStatic, u"static"_s, 0);
    return created;
}

void COutloolItem::AttachPage(QWidget *newPage, int placement)
{
    page = newPage;
    if (!page)
        return;
    // setParent hides a widget, so the visibility is read first and restored afterwards.
    const bool shown = !page->isHidden();
    page->setParent(this);
    page->setVisible(shown);
    const int w = width;
    const int h = height;
    const int b = titleButton->rect().height();
    // For w = 200, h = 300 and b = 27 the inset page lies at (40, 32) and measures 148 by 267.
    if (placement == kInsetPlacement)
        MoveWindow(page, QRect(w / 5, b + 5, w - w / 4 - 2, h - b - 6));
    else
        MoveWindow(page, QRect(0, b, w, h - b));
    update();
}

platform::LRESULT COutloolItem::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam)
{
    if (message != kPageNotify1 && message != kPageNotify2)
        return platform::CWindow::WindowProc(message, wParam, lParam);
    if (sink)
        sink->OnPageNotify(page);
    return 0;
}

namespace
{

// Space, Return and Enter on a focused title button select its item as a click does.
bool IsSelectKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
           key->key() == Qt::Key_Enter;
}

} // namespace

bool COutloolItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == titleButton && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && sink)
        sink->OnItemClicked(this, caption);
    // The button's own handling of these keys is taken over, so that one press selects once.
    if (watched == titleButton && event->type() == QEvent::KeyPress &&
        IsSelectKey(static_cast<QKeyEvent *>(event))) {
        // A held key sends repeats; they are swallowed like the first press but not reported.
        if (sink && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            sink->OnItemClicked(this, caption);
        return true;
    }
    return CStatic::eventFilter(watched, event);
}
