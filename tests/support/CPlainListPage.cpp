/*
 * Builds a list page that looks like a family's page but finds no devices: a title strip, a list,
 * two disabled buttons and a count label, with skin and texts taken from a table by page index.
 * The constructor only keeps the index. Create sets the parent and makes the controls through
 * OnInitDialog, which ends with a first LayoutControls; later resizes lay them out again.
 */
#include "CPlainListPage.h"

#include "CReportCtrl.h"
#include "CTitleStatic.h"
#include "ListPageLayout.h"
#include "ListPageTools.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

// What each family's page shows, by navigation index: its title strip and the texts of its
// configure button, its search (or refresh) button and its count label.
struct FamilyPage {
    QStringView titleSkin;
    int titleId;
    QStringView configureText;
    QStringView searchText;
    QStringView countText;
};

// The translation context in these rows must be the one given to UiText below, or the lookup
// misses the text.
constexpr std::array<FamilyPage, 5> kFamilyPages{{
    {u"panel_title_alldev", 32011, PORTICO_TRANSLATE_NOOP("CPlainListPage", "设备配置"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "刷新"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "设备总数：")},
    {u"panel_title_imagia", 32000, PORTICO_TRANSLATE_NOOP("CPlainListPage", "参数配置"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "搜索"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "设备总数：")},
    {u"panel_title_fuho", 31000, PORTICO_TRANSLATE_NOOP("CPlainListPage", "参数配置"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "搜索"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "设备总数：")},
    {u"panel_title_hxws", 31001, PORTICO_TRANSLATE_NOOP("CPlainListPage", "设备配置"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "搜索"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "设备总数：")},
    {u"panel_title_dh", 41001, PORTICO_TRANSLATE_NOOP("CPlainListPage", "参数配置"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "搜索"),
     PORTICO_TRANSLATE_NOOP("CPlainListPage", "设备总数:")},
}};

// The page owns the button as its parent. The explicit show matters when the page is already
// visible, because Qt does not show children added after that by itself.
QPushButton *DisabledButton(QStringView text, QWidget *page)
{
    auto *button = new QPushButton(UiText("CPlainListPage", text), page);
    button->setEnabled(false);
    button->show();
    return button;
}

} // namespace

CPlainListPage::CPlainListPage(int pageIndex) : index(pageIndex) {}

CPlainListPage::~CPlainListPage() = default;

std::unique_ptr<IListPage> CPlainListPage::Make(int index)
{
    return std::make_unique<CPlainListPage>(index);
}

// Meant for one call per page: a second one would make a second set of controls on top of the
// first.
void CPlainListPage::Create(QWidget *parent)
{
    setParent(parent);
    OnInitDialog();
}

void CPlainListPage::OnSearch() {}

void CPlainListPage::OnInitDialog()
{
    ApplySkin(this, u"nodialog"_s);
    // The constructor takes any index; it is checked only here, where at() throws
    // std::out_of_range for anything outside 0 to 4.
    const FamilyPage &family = kFamilyPages.at(index);
    titleStrip = new CTitleStatic(this);
    titleStrip->Create(QString(), QRect(), this, family.titleId);
    dsSkinWindow(titleStrip, platform::skin::kKindStatic, family.titleSkin.toString(), 1);
    deviceList = new CReportCtrl(this);
    deviceList->show();
    // Nothing to configure or search: no family stands behind this page.
    configureButton = DisabledButton(family.configureText, this);
    searchButton = DisabledButton(family.searchText, this);
    countText = new QLabel(UiText("CPlainListPage", family.countText), this);
    countText->show();
    dsSkinWindow(countText, platform::skin::kKindStatic, u"bluestatic"_s, 1);
    listTools = new ListPageTools(this, deviceList);
    // Set once all the controls exist, because LayoutControls uses every one of them and a resize
    // event can arrive earlier.
    inited = true;
    LayoutControls();
}

void CPlainListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (inited)
        LayoutControls();
}

void CPlainListPage::LayoutControls()
{
    // The layout comes first because it yields the list's bottom edge, which the tools need for
    // their own place.
    const int listBottom = LayoutListPage(
        rect().size(), {titleStrip, deviceList, configureButton, searchButton, countText});
    listTools->Place(rect().size(), listBottom);
}
