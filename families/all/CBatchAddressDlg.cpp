/*
 * Runs a batch change of addresses over the selected devices as a small state machine driven by
 * the event loop. A preview checks the inputs and fills planned, whose entries stand at the same
 * index as devices and the table rows; an empty entry means that no address is left for that
 * device. A run previews again, then RunNext picks a device, TryCurrent hands it to its family's
 * adapter, and OnDone records the outcome and calls RunNext again until FinishRun. The members
 * current, running and stopping tie these steps together, so one device at a time is being
 * changed.
 */
#include "CBatchAddressDlg.h"

#include "BatchAddressPlan.h"
#include "CIPAddressCtrl.h"
#include "DialogItems.h"
#include "SkinKit.h"
#include "UiText.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace
{

// The layout, in pixels of the dialog: the three addresses in one row, the
// buttons below them, the table under the buttons.
constexpr QSize kSize(640, 460);
constexpr int kInputY = 12;
constexpr int kRowHeight = 22;
constexpr int kLabelWidth = 64;
constexpr int kFieldWidth = 130;
// From one label to the next: 64 + 130 + 12 = 206 pixels, so the third label starts at 10 + 2 *
// 206 = 422 and its field ends at 616, inside the width of 640.
constexpr int kFieldStep = kLabelWidth + kFieldWidth + 12;
constexpr int kLeft = 10;
constexpr int kButtonY = 44;
constexpr QSize kButtonSize(80, 24);
constexpr int kButtonStep = 90;
constexpr QRect kTableRect(10, 78, 620, 372);
// One width per heading, in the order of the Column enum; the loop in CreateControls indexes both
// arrays with the same column number, so they must keep the same length.
constexpr int kColumnWidths[] = {140, 130, 110, 110, 110};

constexpr QStringView kHeadings[] = {PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "设备名称"),
                                     PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "MAC地址"),
                                     PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "旧IP"),
                                     PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "新IP"),
                                     PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "状态")};

constexpr QStringView kWaiting = PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "等待");
constexpr QStringView kSending = PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "正在修改...");
constexpr QStringView kVerified = PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "已确认");
constexpr QStringView kFailedPrefix = PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "失败：");
constexpr QStringView kNotFound = PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "列表中已无此设备");
constexpr QStringView kNoAdapter =
    PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "此类设备不支持批量修改");
constexpr QStringView kNoAddress =
    PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "已跳过（无可用地址）");
constexpr QStringView kStopped = PORTICO_TRANSLATE_NOOP("CBatchAddressDlg", "已停止（未修改）");

// The constants above hold only the marked source text; it is looked up here, when shown, under
// the context they are marked with.
QString Shown(QStringView text)
{
    return UiText("CBatchAddressDlg", text);
}

QRect FieldRect(int field)
{
    return QRect(kLeft + field * kFieldStep + kLabelWidth, kInputY, kFieldWidth, kRowHeight);
}

QRect LabelRect(int field)
{
    return QRect(kLeft + field * kFieldStep, kInputY, kLabelWidth, kRowHeight);
}

QRect ButtonRect(int index)
{
    return QRect(QPoint(kLeft + index * kButtonStep, kButtonY), kButtonSize);
}

// There is a case for each fault that OnPreview reports; kNone leaves the switch and gives an
// empty text.
QString FaultText(BatchAddressPlan::Fault fault)
{
    switch (fault) {
    case BatchAddressPlan::Fault::kStart:
        return QCoreApplication::translate("CBatchAddressDlg", "起始IP地址无效");
    case BatchAddressPlan::Fault::kMask:
        return QCoreApplication::translate("CBatchAddressDlg", "子网掩码无效");
    case BatchAddressPlan::Fault::kGateway:
        return QCoreApplication::translate("CBatchAddressDlg", "网关无效");
    case BatchAddressPlan::Fault::kGatewayOutside:
        return QCoreApplication::translate("CBatchAddressDlg", "网关不在起始IP地址的网段内");
    case BatchAddressPlan::Fault::kNone:
        break;
    }
    return QString();
}

} // namespace

CBatchAddressDlg::CBatchAddressDlg(std::vector<AllDeviceItem> selected, AdapterLookup lookup,
                                   QSet<QString> heldIps, QWidget *parent)
    : QDialog(parent), devices(std::move(selected)), adapterFor(std::move(lookup)),
      held(std::move(heldIps))
{
    setWindowTitle(QCoreApplication::translate("CBatchAddressDlg", "批量修改IP"));
    setFixedSize(kSize);
    CreateControls();
    // Single-shot, so that each failed try decides anew in TryCurrent whether another one follows.
    retryTimer.setSingleShot(true);
    connect(&retryTimer, &QTimer::timeout, this, [this] { TryCurrent(); });
    ApplySkin(this, u"dialog"_s);
}

CBatchAddressDlg::~CBatchAddressDlg() = default;

void CBatchAddressDlg::CreateControls()
{
    AddStaticText(this, QCoreApplication::translate("CBatchAddressDlg", "起始IP："), LabelRect(0));
    startCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_START_IP, FieldRect(0));
    AddStaticText(this, QCoreApplication::translate("CBatchAddressDlg", "子网掩码："),
                  LabelRect(1));
    netmaskCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_NETMASK, FieldRect(1));
    AddStaticText(this, QCoreApplication::translate("CBatchAddressDlg", "网关："), LabelRect(2));
    gatewayCtrl = AddDlgItem<CIPAddressCtrl>(this, IDC_GATEWAY, FieldRect(2));
    // The first selected device serves as the suggestion for all three inputs; with no device they
    // stay as created.
    if (!devices.empty()) {
        startCtrl->SetWindowText(devices.front().ip);
        netmaskCtrl->SetWindowText(devices.front().netmask);
        gatewayCtrl->SetWindowText(devices.front().gateway);
    }
    previewButton = AddPushButton(
        this, IDC_PREVIEW, QCoreApplication::translate("CBatchAddressDlg", "预览"), ButtonRect(0));
    applyButton = AddPushButton(
        this, IDC_APPLY, QCoreApplication::translate("CBatchAddressDlg", "开始"), ButtonRect(1));
    stopButton = AddPushButton(
        this, IDC_STOP, QCoreApplication::translate("CBatchAddressDlg", "停止"), ButtonRect(2));
    closeButton = AddPushButton(
        this, IDC_CLOSE, QCoreApplication::translate("CBatchAddressDlg", "关闭"), ButtonRect(3));
    stopButton->setEnabled(false);
    connect(previewButton, &QPushButton::clicked, this, [this] { OnPreview(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { OnStop(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { reject(); });

    table = AddDlgItem<QTableWidget>(this, IDC_TABLE, kTableRect);
    table->setColumnCount(int(std::size(kHeadings)));
    QStringList headings;
    for (QStringView heading : kHeadings)
        headings.append(Shown(heading));
    table->setHorizontalHeaderLabels(headings);
    for (int column = 0; column < int(std::size(kHeadings)); ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Row numbers equal indices into devices from here on, and the run relies on it, so the table
    // must not be sorted or have rows removed.
    table->setRowCount(int(devices.size()));
    for (int row = 0; row < int(devices.size()); ++row) {
        const AllDeviceItem &device = devices[std::size_t(row)];
        table->setItem(row, kNameColumn, new QTableWidgetItem(device.name));
        table->setItem(row, kMacColumn, new QTableWidgetItem(device.mac));
        table->setItem(row, kOldIpColumn, new QTableWidgetItem(device.ip));
        // The new address and state cells start empty but must exist: OnPreview and SetState write
        // through table->item(), which is null for a cell without an item.
        table->setItem(row, kNewIpColumn, new QTableWidgetItem);
        table->setItem(row, kStateColumn, new QTableWidgetItem);
    }
}

// Plans the new addresses from the inputs and shows them; false (with a
// message) when an input is not valid.
bool CBatchAddressDlg::OnPreview()
{
    const QString start = startCtrl->GetWindowText();
    const QString netmask = netmaskCtrl->GetWindowText();
    const QString gateway = gatewayCtrl->GetWindowText();
    const BatchAddressPlan::Fault fault = BatchAddressPlan::Check(start, netmask, gateway);
    if (fault != BatchAddressPlan::Fault::kNone) {
        Notify(FaultText(fault));
        return false;
    }
    // Netmask and gateway are the same for every device; the start address only fills the ip
    // member, which TryCurrent replaces with each device's own planned address.
    shared = {start, netmask, gateway};
    planned = BatchAddressPlan::Plan(int(devices.size()), start, netmask, gateway, held);
    for (int row = 0; row < int(planned.size()); ++row) {
        const QString &address = planned[std::size_t(row)];
        table->item(row, kNewIpColumn)->setText(address);
        SetState(row, Shown(address.isEmpty() ? kNoAddress : kWaiting));
    }
    return true;
}

void CBatchAddressDlg::OnApply()
{
    // Planning again here means the run uses the inputs as they stand now, even if they were
    // edited after the last preview or no preview was made.
    if (running || !OnPreview())
        return;
    running = true;
    stopping = false;
    // The inputs are locked for the whole run, because a preview during it would replace planned
    // and shared under the device being changed.
    for (QWidget *input : std::initializer_list<QWidget *>{startCtrl, netmaskCtrl, gatewayCtrl,
                                                           previewButton, applyButton})
        input->setEnabled(false);
    stopButton->setEnabled(true);
    // RunNext increments before it looks, so -1 makes it begin with row 0.
    current = -1;
    RunNext();
}

void CBatchAddressDlg::OnStop()
{
    // Only a flag: the current device goes on, including its retries, and RunNext reads the flag
    // before it starts another.
    stopping = true;
    stopButton->setEnabled(false);
}

// Moves to the next device that has a new address; stops between devices.
void CBatchAddressDlg::RunNext()
{
    ++current;
    while (current < int(devices.size()) && planned[std::size_t(current)].isEmpty())
        ++current;
    if (current >= int(devices.size())) {
        FinishRun();
        return;
    }
    // Tested after the end of the list, so a stop during the last device marks nothing. Otherwise
    // every remaining row that had an address is marked as not changed.
    if (stopping) {
        for (int row = current; row < int(devices.size()); ++row) {
            if (!planned[std::size_t(row)].isEmpty())
                SetState(row, Shown(kStopped));
        }
        FinishRun();
        return;
    }
    retriesLeft = kRetries;
    SetState(current, Shown(kSending));
    TryCurrent();
}

void CBatchAddressDlg::TryCurrent()
{
    const AllDeviceItem &device = devices[std::size_t(current)];
    // Looked up by family code on each try; an empty lookup function and a family without an
    // adapter end alike, as a failure of this device only, and the run goes on.
    const BatchReaddressFunction readdress = adapterFor ? adapterFor(device.familyCode) : nullptr;
    if (!readdress) {
        OnDone({false, Shown(kNoAdapter)});
        return;
    }
    NewAddress address = shared;
    address.ip = planned[std::size_t(current)];
    const int row = current;
    // The adapter may keep the callback longer than the dialog lives, so the callback holds a
    // guarded pointer, which turns null when the dialog is destroyed. The row lets it drop an
    // outcome that arrives once the run has ended or moved to another device.
    QPointer<CBatchAddressDlg> self(this);
    const bool sent = readdress(device, address, [self, row](const ReaddressResult &result) {
        // The outcome may come while the adapter is still sending; the next
        // device starts from the event loop.
        if (self && self->running && self->current == row)
            QMetaObject::invokeMethod(
                self, [self, result] { self->OnDone(result); }, Qt::QueuedConnection);
    });
    if (sent)
        return;
    // A false return means nothing was sent, so trying again is harmless. The count starts at 40
    // and the first try uses one, which gives 40 tries with 39 waits of 250 ms between them, about
    // 9.75 seconds, before the device counts as not found.
    if (--retriesLeft > 0)
        retryTimer.start(kRetryMs);
    else
        OnDone({false, Shown(kNotFound)});
}

void CBatchAddressDlg::OnDone(const ReaddressResult &result)
{
    if (!running)
        return;
    // The reason is shown only on failure, behind the prefix; a failed device keeps its old
    // address in devices and in the table.
    SetState(current, result.verified ? Shown(kVerified) : Shown(kFailedPrefix) + result.reason);
    if (result.verified) {
        // A run started again sees the device under its new address, and
        // gives that address to no other device.
        AllDeviceItem &device = devices[std::size_t(current)];
        device.ip = planned[std::size_t(current)];
        held.insert(device.ip);
        table->item(current, kOldIpColumn)->setText(device.ip);
    }
    RunNext();
}

void CBatchAddressDlg::FinishRun()
{
    // Reached both at the end of the list and after a stop. Clearing running lets OnApply start
    // again and lets reject close the dialog.
    running = false;
    retryTimer.stop();
    stopButton->setEnabled(false);
    for (QWidget *input : std::initializer_list<QWidget *>{startCtrl, netmaskCtrl, gatewayCtrl,
                                                           previewButton, applyButton})
        input->setEnabled(true);
}

// Closing while a change runs stops the run after that change instead.
void CBatchAddressDlg::reject()
{
    // Qt also routes the Escape key and the window's close button here. The dialog stays open
    // after the run has ended, so that the states can be read, and has to be closed once more.
    if (running) {
        OnStop();
        return;
    }
    QDialog::reject();
}

void CBatchAddressDlg::SetState(int row, const QString &text)
{
    table->item(row, kStateColumn)->setText(text);
}

void CBatchAddressDlg::Notify(const QString &text)
{
    dsMessageBox(this, text, QCoreApplication::translate("CBatchAddressDlg", "提示"),
                 platform::skin::kIconInformation);
}
