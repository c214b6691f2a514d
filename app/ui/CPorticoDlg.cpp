#include "CPorticoDlg.h"

#include "AppIcon.h"
#include "CAboutDlg.h"
#include "COutloolItem.h"
#include "CPageAllDevice.h"
#include "CPageDh.h"
#include "CPageFuho.h"
#include "CPageHxws.h"
#include "CPageImagia.h"
#include "CPasswordsDlg.h"
#include "CPlainListPage.h"
#include "DialogItems.h"
#include "PageTable.h"
#include "SkinKit.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace
{

// The size of the window's template, in pixels of its client area.
constexpr QSize kTemplateSize(1000, 700);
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

template <typename Page> void DeletePage(Page *&page)
{
    delete page;
    page = nullptr;
}

} // namespace

CPorticoDlg::CPorticoDlg() : CPorticoDlg(&CPlainListPage::Make) {}

CPorticoDlg::CPorticoDlg(ListPageFactory factory)
    : icon(LoadAppIcon()), createListPage(std::move(factory))
{
    setWindowTitle(u"Gantry"_s);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(kMinimumSize);
    resize(kTemplateSize);
}

CPorticoDlg::~CPorticoDlg()
{
    navBar.DeleteItems();
    DeletePage(pageImagia);
    DeletePage(pageFuho);
    DeletePage(imagiaDlg);
    DeletePage(fuhoDlg);
    DeletePage(pageHxws);
    DeletePage(hxwsDlg);
    DeletePage(pageAllDevice);
    DeletePage(allDeviceDlg);
    DeletePage(dhDlg);
    DeletePage(pageDh);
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
    nominalHeight = kNominalHeight;
    setWindowIcon(icon);
    CreatePages();
    RepositionChildren();
}

// This platform gives no access to the window's own menu, so the About command is offered
// from the window's context menu and from F1 instead; the default passwords follow it there.
void CPorticoDlg::AddAboutCommand()
{
    auto *about = new QAction(u"关于 Portico(&A)..."_s, this);
    about->setShortcut(QKeySequence(Qt::Key_F1));
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    addAction(about);
    auto *passwords = new QAction(u"默认密码(&P)..."_s, this);
    connect(passwords, &QAction::triggered, this, [this] {
        CPasswordsDlg dialog(this);
        dialog.exec();
    });
    addAction(passwords);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CPorticoDlg::CreatePages()
{
    ApplySkin(this, u"dialog"_s);
    navBar.Create(QString(), QRect(), this, IDC_NAVBAR);
    CreateSidePages();
    const std::array<COutloolItem *, 5> items = CreateItems();
    for (size_t index = 0; index < items.size(); ++index) {
        dsSkinWindow(items[index]->TitleButton(), platform::skin::kKindTitleButton,
                     kPageTable[index].titleButtonSkin.toString(), kRedrawNow);
    }
    dsSkinWindow(&navBar, platform::skin::kKindStatic, u"static"_s, kRedrawNow);
    // The placement is the item's index; only the MPEG4 item's placement sets its page inset.
    items[0]->AttachPage(pageAllDevice, 0);
    items[1]->AttachPage(pageImagia, 1);
    items[2]->AttachPage(pageFuho, 2);
    items[3]->AttachPage(pageHxws, 3);
    items[4]->AttachPage(pageDh, 4);
    for (COutloolItem *item : items)
        navBar.AddItem(item);
    navBar.sink = this;
    CreateListPages();
    initialized = true;
}

void CPorticoDlg::CreateSidePages()
{
    pageImagia = new CPageImagia;
    pageFuho = new CPageFuho;
    pageHxws = new CPageHxws;
    pageAllDevice = new CPageAllDevice;
    pageDh = new CPageDh;
    pageImagia->Create();
    pageFuho->Create();
    pageHxws->Create();
    pageAllDevice->Create();
    pageDh->Create();
}

std::array<COutloolItem *, 5> CPorticoDlg::CreateItems()
{
    std::array<COutloolItem *, 5> items{};
    const int itemHeight = nominalHeight - kItemHeightReserve;
    for (size_t index = 0; index < items.size(); ++index) {
        auto *item = new COutloolItem;
        item->Create(kPageTable[index].caption.toString(), kItemCreateRect, &navBar,
                     kPageTable[index].itemId);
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
    IListPage **const pointers[] = {&allDeviceDlg, &imagiaDlg, &fuhoDlg, &hxwsDlg, &dhDlg};
    for (int index = 0; index < kPageCount; ++index) {
        IListPage *page = createListPage(index).release();
        *pointers[index] = page;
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
