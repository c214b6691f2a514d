#include "BatchAddressButton.h"

#include "CListPageFrame.h"
#include "CPlainListCtrl.h"
#include "DialogItems.h"
#include "MainAllDevices.h"
#include "SkinKit.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

namespace
{

QString BatchText()
{
    return QCoreApplication::translate("BatchAddressButton", "批量修改IP...");
}

// Under the configure button, in the row of the change status line.
constexpr int kButtonX = 10;
constexpr int kButtonGap = 40;
constexpr QSize kButtonSize(100, 22);
constexpr int kStatusLineGap = 10;

} // namespace

BatchAddressButton::BatchAddressButton(QWidget *ownerPage, CPlainListCtrl *deviceList,
                                       BatchReaddressFunction familyAdapter, RowDevice rowDevice)
    : QObject(ownerPage), page(ownerPage), list(deviceList), adapter(familyAdapter),
      deviceOf(std::move(rowDevice)), button(new QPushButton(BatchText(), ownerPage))
{
    SetDlgCtrlID(button, IDC_BATCH_ADDRESS);
    // Within a QDialog an auto-default button can be pressed by the Enter key; this keeps Enter
    // from starting a batch.
    button->setAutoDefault(false);
    button->show();
    connect(button, &QPushButton::clicked, this, [this] { OnBatchAddress(); });
    // Several rows may be selected for the batch; configure and the double
    // click take one row as before.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without this policy Qt does not emit customContextMenuRequested.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { OnContextMenu(at); });
}

void BatchAddressButton::AddTo(CListPageFrame &frame, BatchReaddressFunction adapter,
                               RowDevice deviceOf)
{
    auto *button =
        new BatchAddressButton(frame.Page(), frame.List(), std::move(adapter), std::move(deviceOf));
    frame.SetBelowList([button](int listBottom) { return button->Place(listBottom); });
}

int BatchAddressButton::Place(int listBottom)
{
    // With listBottom 400 the button's top is at 440 and it covers x 10 to 109. QRect::right() is
    // that last pixel, 109, hence the + 1, and the returned x is 120.
    const QRect area(QPoint(kButtonX, listBottom + kButtonGap), kButtonSize);
    button->setGeometry(area);
    return area.right() + 1 + kStatusLineGap;
}

// The family's own rows and the merged list both count: a device this page
// lists is held even before the merged list hears of it.
void BatchAddressButton::OnBatchAddress()
{
    QSet<QString> held;
    if (const std::shared_ptr<AllDeviceList> allDevices = MainAllDevices())
        held = allDevices->HeldIps();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (const std::optional<AllDeviceItem> device = deviceOf(row))
            held.insert(device->ip);
    }
    // The lambda gets a copy of the adapter instead of `this`. It ignores the family code it is
    // asked for, since the rows of this page share one adapter.
    const BatchReaddressFunction familyAdapter = adapter;
    Open(
        page, *list, deviceOf, [familyAdapter](const QString &) { return familyAdapter; },
        std::move(held));
}

void BatchAddressButton::OnContextMenu(const QPoint &at)
{
    QMenu menu(page);
    menu.addAction(BatchText(), this, [this] { OnBatchAddress(); });
    // For a scroll area the requested point is relative to the viewport, not to the list's frame,
    // so the viewport has to map it.
    menu.exec(list->viewport()->mapToGlobal(at));
}

void BatchAddressButton::Open(QWidget *owner, const CPlainListCtrl &list, const RowDevice &deviceOf,
                              CBatchAddressDlg::AdapterLookup adapterFor, QSet<QString> held)
{
    std::vector<AllDeviceItem> selected;
    // The search starts before row 0 and continues from the last hit until a negative row ends it.
    // Rows for which deviceOf finds no device are skipped, so fewer devices than selected rows may
    // reach the dialog.
    for (int row = list.GetNextItem(-1, CPlainListCtrl::kNextSelected); row >= 0;
         row = list.GetNextItem(row, CPlainListCtrl::kNextSelected)) {
        if (std::optional<AllDeviceItem> device = deviceOf(row))
            selected.push_back(std::move(*device));
    }
    if (selected.empty()) {
        dsMessageBox(owner,
                     QCoreApplication::translate("BatchAddressButton", "请选择需要配置的设备"),
                     QCoreApplication::translate("BatchAddressButton", "提示"),
                     platform::skin::kIconInformation);
        return;
    }
    // The dialog works on its own device values, so rows that change while it is open do not alter
    // the batch. exec() returns only once it is closed, which lets it live on the stack.
    CBatchAddressDlg dialog(std::move(selected), std::move(adapterFor), std::move(held), owner);
    dialog.exec();
}
