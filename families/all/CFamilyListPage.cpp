#include "CFamilyListPage.h"

#include "AllDevicesFeed.h"
#include "BatchAddressButton.h"
#include "CPlainListCtrl.h"
#include "DeviceWebPage.h"
#include "UiText.h"

#include <QLabel>
#include <utility>

namespace
{

constexpr char kContext[] = "CFamilyListPage";
// The context of the navigation captions, and of the headings of a family
// that names none of its own.
constexpr char kCaptionContext[] = "PageTable";

constexpr QStringView kConfigureText = PORTICO_TRANSLATE_NOOP("CFamilyListPage", "参数配置");
constexpr QStringView kSearchText = PORTICO_TRANSLATE_NOOP("CFamilyListPage", "搜索");
constexpr QStringView kCountText = PORTICO_TRANSLATE_NOOP("CFamilyListPage", "设备总数：");
constexpr QStringView kSelectHint =
    PORTICO_TRANSLATE_NOOP("CFamilyListPage", "请选择需要配置的设备");
constexpr QStringView kHintCaption = PORTICO_TRANSLATE_NOOP("CFamilyListPage", "提示");
constexpr QStringView kTitleSkin = u"panel_title_family";

std::vector<ListPageColumn> FrameColumns(const std::vector<SchemaColumn> &columns)
{
    std::vector<ListPageColumn> frameColumns;
    frameColumns.reserve(columns.size());
    for (const SchemaColumn &column : columns)
        frameColumns.push_back({column.heading, column.width});
    return frameColumns;
}

} // namespace

CFamilyListPage::CFamilyListPage(Family description, FamilyConfigureFunction configureDevice,
                                 BatchReaddressFunction readdressDevice)
    : family(std::move(description)), configure(configureDevice), readdress(readdressDevice),
      listColumns(family.ListColumns()), frameColumns(FrameColumns(listColumns))
{
}

CFamilyListPage::~CFamilyListPage()
{
    if (session)
        session->Stop();
}

void CFamilyListPage::Create(QWidget *parent)
{
    setParent(parent);
    deviceList = new CPlainListCtrl(this);
    const CListPageFrame::Setup setup{
        .context = kContext,
        .ids = {IDC_TITLE, IDC_DEVICE_LIST, IDC_CONFIGURE, IDC_SEARCH, IDC_DEVICE_COUNT},
        .titleSkin = kTitleSkin,
        .columns = frameColumns,
        .texts = {kConfigureText, kSearchText, kCountText, kSelectHint, kHintCaption},
        .autoDefault = CListPageFrame::AutoDefault::kOff,
        .webPage = std::nullopt,
        .headingContext = *family.headingContext ? family.headingContext : kCaptionContext};
    frame = new CListPageFrame(this, *this, deviceList, setup,
                               {[this] { OnConfigure(); }, [this] { OnSearch(); }});
    if (readdress)
        BatchAddressButton::AddTo(*frame, readdress,
                                  BatchAddressButton::ByRowIndex(records, AllDeviceItemOf));
    connect(deviceList, &CPlainListCtrl::listDoubleClicked, this, [this] { OpenDevicePage(); });
    frame->StartLayout();
    ShowCount();

    session = family.createSession(SessionSettings{}, *this);
    session->Start();
}

void CFamilyListPage::OnSearch()
{
    records.clear();
    deviceList->DeleteAllItems();
    ShowCount();
    session->Search();
}

void CFamilyListPage::SearchAddresses(const QList<quint32> &addresses)
{
    session->SearchAddresses(addresses);
}

void CFamilyListPage::DeviceFound(const DeviceRecord &record)
{
    records.push_back(record);
    deviceList->AppendItems({CellsOf(record)});
    ShowCount();
    FeedAllDevices(family, record);
}

void CFamilyListPage::DeviceChanged(int index, const DeviceRecord &record)
{
    if (index < 0 || std::size_t(index) >= records.size())
        return;
    records[std::size_t(index)] = record;
    const QStringList cells = CellsOf(record);
    for (int column = 0; column < int(cells.size()); ++column)
        deviceList->SetItemText(index, column, cells[column]);
    FeedAllDevices(family, record);
}

void CFamilyListPage::DeviceGone(int index, const QString &)
{
    if (index < 0 || std::size_t(index) >= records.size())
        return;
    records.erase(records.begin() + index);
    deviceList->DeleteItem(index);
    ShowCount();
}

void CFamilyListPage::SessionProblem(const QString &problem)
{
    frame->ChangeStatus()->setText(problem);
}

QStringList CFamilyListPage::CellsOf(const DeviceRecord &record) const
{
    QStringList cells;
    cells.reserve(qsizetype(listColumns.size()));
    for (const SchemaColumn &column : listColumns)
        cells.append(record.Text(column.key));
    return cells;
}

void CFamilyListPage::ShowCount()
{
    frame->CountText()->setText(UiText(kContext, kCountText) + QString::number(records.size()));
}

void CFamilyListPage::OnConfigure()
{
    const int row = frame->SelectedRowOrHint();
    if (row < 0 || std::size_t(row) >= records.size() || !configure)
        return;
    configure(AllDeviceItemOf(records[std::size_t(row)]), this, frame->ChangeStatus());
}

void CFamilyListPage::OpenDevicePage()
{
    const int row = deviceList->GetNextItem(-1, CPlainListCtrl::kNextSelected);
    if (row < 0 || std::size_t(row) >= records.size())
        return;
    const DeviceRecord &record = records[std::size_t(row)];
    OpenDeviceWebPage(this, record.Text(RecordKey::kIp), record.Text(RecordKey::kHttpPort));
}
