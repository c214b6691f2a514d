/*
 * Creates the widgets of a list page as children of that page, connects them to the page's
 * callbacks and keeps them placed as the page changes size. The constructor does all the creating
 * and skinning, but nothing is placed until StartLayout, so a page has time to set its below-list
 * callback first. From then on an event filter on the page runs the layout at each resize. The row
 * look-ups serve the page's own actions, which get -1 when there is no row to work on.
 */
#include "CListPageFrame.h"

#include "CBaseForm.h"
#include "CPlainListCtrl.h"
#include "CTitleStatic.h"
#include "ChangeVerifier.h"
#include "DialogItems.h"
#include "ListPageLayout.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kSkinNow = 1;

} // namespace

// The page is also the QObject parent, so the frame is deleted with it. The copied setup still
// only refers to the caller's column array and texts, which must outlive the frame.
CListPageFrame::CListPageFrame(QWidget *ownerPage, CBaseForm &form, CPlainListCtrl *deviceList,
                               const Setup &pageSetup, Actions actions,
                               ListPageTools::ExtraColumn extra)
    : QObject(ownerPage), page(ownerPage), list(deviceList), setup(pageSetup),
      title(new CTitleStatic(ownerPage))
{
    title->Create(QString(), QRect(), page, setup.ids.title);
    SetDlgCtrlID(list, setup.ids.list);
    const char *headingContext = setup.headingContext ? setup.headingContext : setup.context;
    for (int column = 0; column < int(setup.columns.size()); ++column) {
        const ListPageColumn &entry = setup.columns[std::size_t(column)];
        list->InsertColumn(column, UiText(headingContext, entry.heading), entry.width);
    }
    list->show();
    configureButton = AddButton(setup.ids.configure, setup.texts.configure);
    searchButton = AddButton(setup.ids.search, setup.texts.search);
    countText = new QLabel(UiText(setup.context, setup.texts.count), page);
    SetDlgCtrlID(countText, setup.ids.count);
    countText->show();
    connect(configureButton, &QPushButton::clicked, this, actions.configure);
    connect(list, &CPlainListCtrl::listEnterPressed, this, actions.configure);
    connect(searchButton, &QPushButton::clicked, this, actions.search);
    if (setup.webPage)
        connect(list, &CPlainListCtrl::listDoubleClicked, this, [this] { OpenDevicePage(); });
    // Runs inside the constructor: ChangeStatus() still returns null here, and the creating page
    // has not yet received its pointer to this frame.
    if (actions.addOwnControls)
        actions.addOwnControls();
    Skin(form, std::move(extra));
    page->installEventFilter(this);
}

QPushButton *CListPageFrame::AddButton(int id, QStringView text)
{
    auto *button = new QPushButton(UiText(setup.context, text), page);
    SetDlgCtrlID(button, id);
    // Qt makes a push button inside a QDialog auto-default unless told otherwise.
    if (setup.autoDefault == AutoDefault::kOff)
        button->setAutoDefault(false);
    button->show();
    return button;
}

void CListPageFrame::Skin(CBaseForm &form, ListPageTools::ExtraColumn extra)
{
    form.ApplySkin(page, u"nodialog"_s);
    dsSkinWindow(title, platform::skin::kKindStatic, setup.titleSkin.toString(), kSkinNow);
    dsSkinWindow(countText, platform::skin::kKindStatic, u"bluestatic"_s, kSkinNow);
    changeStatus = CreateChangeStatusLine(page);
    tools = new ListPageTools(page, list, std::move(extra));
}

void CListPageFrame::StartLayout()
{
    layoutStarted = true;
    Layout();
}

bool CListPageFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes before StartLayout are ignored. The event is passed on, so the page still handles it
    // itself.
    if (watched == page && event->type() == QEvent::Resize && layoutStarted)
        Layout();
    return QObject::eventFilter(watched, event);
}

void CListPageFrame::Layout()
{
    const QSize size = page->rect().size();
    const int listBottom =
        LayoutListPage(size, {title, list, configureButton, searchButton, countText});
    // The page's own controls are placed first, because their extent decides where the status line
    // starts.
    const int statusLeft = belowList ? belowList(listBottom) : kChangeStatusX;
    PlaceChangeStatusLine(size, listBottom, changeStatus, statusLeft);
    tools->Place(size, listBottom);
}

int CListPageFrame::SelectedRow() const
{
    const int row = list->GetSelectionMark();
    // The mark alone is not enough: with the mark on row 4 but row 4 unselected, the result is -1.
    if (row < 0 || !list->GetItemState(row, CPlainListCtrl::kItemSelected))
        return -1;
    return row;
}

void CListPageFrame::ShowSelectHint() const
{
    dsMessageBox(page, UiText(setup.context, setup.texts.selectHint),
                 UiText(setup.context, setup.texts.hintCaption), platform::skin::kIconInformation);
}

int CListPageFrame::SelectedRowOrHint() const
{
    const int row = SelectedRow();
    if (row < 0)
        ShowSelectHint();
    return row;
}

void CListPageFrame::OpenDevicePage() const
{
    if (setup.webPage)
        OpenSelectedDevicePage(*list, setup.webPage->ip, setup.webPage->port, setup.webPage->slash);
}
