#include "CPorticoDlg.h"

#include "AppIcon.h"
#include "CAboutDlg.h"
#include "COutloolItem.h"
#include "CPasswordsDlg.h"
#include "CSearchAddressesDlg.h"
#include "DialogItems.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

constexpr QSize kMinimumSize(640, 480);
constexpr int kNominalHeight = 740;
// The navigation items start this much shorter than the nominal height.
constexpr int kItemHeightReserve = 212;
constexpr int kItemWidth = 189;
constexpr QRect kItemCreateRect(QPoint(1, 0), QPoint(188, 26)); // (1, 0) to (189, 27)
// Where the re-layout puts the panel and the bar in the client area C: the panel at
// (190, 28) with C's size less 193 x 57; the bar at (C.left + 3, 30), 189 - C.left wide and
// C's height less 61 high.
constexpr QPoint kPanelOrigin(190, 28);
constexpr QSize kPanelReserve(193, 57);
constexpr QPoint kBarOffset(3, 30);
constexpr int kBarWidth = 189;
constexpr int kBarHeightReserve = 61;
// The re-layout keeps the selected item only while its index is in this range.
constexpr int kFirstKeptIndex = 1;
constexpr int kLastKeptIndex = 99;
constexpr int kRedrawNow = 1;

// The window has always created its first five side pages in this order of their navigation
// indices, and deleted its pages in the order of kDeletionOrder; the pages of further entries
// follow in index order.
constexpr std::array<int, kPageCount> kSidePageCreationOrder{1, 2, 3, 0, 4};

enum class PageKind { kSide, kList };

struct PageDeletion {
    PageKind kind;
    int index;
};

constexpr std::array<PageDeletion, 2 * kPageCount> kDeletionOrder{{
    {PageKind::kSide, 1},
    {PageKind::kSide, 2},
    {PageKind::kList, 1},
    {PageKind::kList, 2},
    {PageKind::kSide, 3},
    {PageKind::kList, 3},
    {PageKind::kSide, 0},
    {PageKind::kList, 0},
    {PageKind::kList, 4},
    {PageKind::kSide, 4},
}};

template <typename Page> void DeletePage(std::vector<Page *> &pages, int index)
{
    if (index >= int(pages.size()))
        return;
    delete pages[index];
    pages[index] = nullptr;
}

} // namespace

CPorticoDlg::CPorticoDlg(PageRegistrations registrations)
    : icon(LoadAppIcon()), pages(std::move(registrations))
{
    setWindowTitle(u"Gantry"_s);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The window opens at its template's size where the screen has room for it, and never
    // larger than the part of the screen left to windows.
    const QScreen *shownOn = screen();
    const QSize room = shownOn ? shownOn->availableGeometry().size() : kTemplateSize;
    setMinimumSize(kMinimumSize.boundedTo(room));
    resize(kTemplateSize.boundedTo(room));
}

CPorticoDlg::~CPorticoDlg()
{
    navBar.DeleteItems();
    DeletePages();
}

void CPorticoDlg::DeletePages()
{
    for (const PageDeletion &deletion : kDeletionOrder) {
        if (deletion.kind == PageKind::kSide)
            DeletePage(sidePages, deletion.index);
        else
            DeletePage(listPages, deletion.index);
    }
    for (int index = kPageCount; index < int(pages.size()); ++index) {
        DeletePage(listPages, index);
        DeletePage(sidePages, index);
    }
}

void CPorticoDlg::setVisible(bool visible)
{
    if (visible && !windowCreated) {
        windowCreated = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CPorticoDlg::OnInitDialog()
{
    panel.setParent(this);
    SetDlgCtrlID(&panel, IDC_PANEL);
    panel.show();
    AddAboutCommand();
    AddSearchAgainKey();
    nominalHeight = kNominalHeight;
    setWindowIcon(icon);
    CreatePages();
    RepositionChildren();
}

// This platform gives no access to the window's own menu, so the About command is offered
// from the window's context menu and from F1 instead; the default passwords and the search
// by address follow it there.
void CPorticoDlg::AddAboutCommand()
{
    auto *about =
        new QAction(QCoreApplication::translate("CPorticoDlg", "关于 Portico(&A)..."), this);
    about->setShortcut(QKeySequence(Qt::Key_F1));
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    addAction(about);
    auto *passwords =
        new QAction(QCoreApplication::translate("CPorticoDlg", "默认密码(&P)..."), this);
    connect(passwords, &QAction::triggered, this, [this] {
        CPasswordsDlg dialog(CredentialFieldsOf(pages), this);
        dialog.exec();
    });
    addAction(passwords);
    auto *searchAddresses =
        new QAction(QCoreApplication::translate("CPorticoDlg", "按IP搜索(&I)..."), this);
    connect(searchAddresses, &QAction::triggered, this, [this] {
        CSearchAddressesDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        for (IListPage *page : listPages) {
            if (page)
                page->SearchAddresses(dialog.addresses);
        }
    });
    addAction(searchAddresses);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CPorticoDlg::AddSearchAgainKey()
{
    auto *searchAgain = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(searchAgain, &QShortcut::activated, this, [this] {
        const int index = navBar.selectedIndex;
        if (index >= 0 && index < int(listPages.size()) && listPages[index])
            listPages[index]->OnSearch();
    });
}

void CPorticoDlg::CreatePages()
{
    ApplySkin(this, u"dialog"_s);
    navBar.Create(QString(), QRect(), this, IDC_NAVBAR);
    CreateSidePages();
    const std::vector<COutloolItem *> items = CreateItems();
    for (size_t index = 0; index < items.size(); ++index) {
        dsSkinWindow(items[index]->TitleButton(), platform::skin::kKindTitleButton,
                     pages[index].entry.titleButtonSkin.toString(), kRedrawNow);
    }
    dsSkinWindow(&navBar, platform::skin::kKindStatic, u"static"_s, kRedrawNow);
    // The placement is the item's index; only the MPEG4 item's placement sets its page inset.
    for (size_t index = 0; index < items.size(); ++index)
        items[index]->AttachPage(sidePages[index], int(index));
    for (COutloolItem *item : items)
        navBar.AddItem(item);
    navBar.sink = this;
    CreateListPages();
    initialized = true;
}

void CPorticoDlg::CreateSidePages()
{
    const int count = int(pages.size());
    sidePages.assign(pages.size(), nullptr);
    std::vector<int> order;
    for (int index : kSidePageCreationOrder) {
        if (index < count)
            order.push_back(index);
    }
    for (int index = kPageCount; index < count; ++index)
        order.push_back(index);
    for (int index : order)
        sidePages[index] = pages[index].createSidePage().release();
}

std::vector<COutloolItem *> CPorticoDlg::CreateItems()
{
    std::vector<COutloolItem *> items(pages.size(), nullptr);
    const int itemHeight = nominalHeight - kItemHeightReserve;
    for (size_t index = 0; index < items.size(); ++index) {
        auto *item = new COutloolItem;
        item->Create(UiText("PageTable", pages[index].entry.caption), kItemCreateRect, &navBar,
                     pages[index].entry.itemId);
        item->width = kItemWidth;
        item->height = itemHeight;
        MoveWindow(item, QRect(0, 0, kItemWidth, itemHeight));
        item->update();
        items[index] = item;
    }
    return items;
}

void CPorticoDlg::CreateListPages()
{
    listPages.assign(pages.size(), nullptr);
    for (size_t index = 0; index < pages.size(); ++index) {
        IListPage *page = pages[index].createListPage().release();
        listPages[index] = page;
        page->Create(&panel);
        panel.pages.emplace_back(page->Widget());
    }
}

void CPorticoDlg::RepositionChildren()
{
    const QRect client = rect();
    MoveWindow(&panel, QRect(kPanelOrigin, client.size() - kPanelReserve));
    panel.update();
    MoveWindow(&navBar, QRect(client.left() + kBarOffset.x(), kBarOffset.y(),
                              kBarWidth - client.left(), client.height() - kBarHeightReserve));
    navBar.update();
    const int selected = navBar.selectedIndex;
    const bool keep = selected >= kFirstKeptIndex && selected <= kLastKeptIndex;
    navBar.SelectIndex(keep ? selected : 0);
}

void CPorticoDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (initialized)
        RepositionChildren();
}

void CPorticoDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CPorticoDlg::OnItemSelected(COutloolItem *, int index)
{
    panel.ShowPage(index);
}

void CPorticoDlg::OnPageNotify(QWidget *) {}

void CPorticoDlg::OnSysCommand(unsigned id)
{
    if ((id & 0xFFF0) != IDM_ABOUTBOX)
        return;
    CAboutDlg about(this);
    about.exec();
}
