// "批量修改IP..." on a family's list page: a button and an entry of the
// list's context menu that open the batch address dialog (CBatchAddressDlg)
// for the devices of the selected rows, changed through the family's own
// adapter. Open() is the part every list page shares, the all-devices page
// included: the selected rows' devices in the rows' order, the dialog, and
// the hint when no selected row shows a device. Window thread only.
#pragma once

#include "AllDeviceItem.h"
#include "BatchReaddress.h"
#include "CBatchAddressDlg.h"
#include "CPlainListCtrl.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <optional>

class CListPageFrame;
class QPoint;
class QPushButton;
class QWidget;

class BatchAddressButton : public QObject
{
public:
    enum ControlId { IDC_BATCH_ADDRESS = 1114 };

    // The device that a row of the list shows, found in the page's own
    // records by the row's texts, or nullopt.
    using RowDevice = std::function<std::optional<AllDeviceItem>(int row)>;

    // Adds the button to `page`, which owns it, and the menu entry to `list`,
    // a child of it. Every device is changed through `adapter`.
    BatchAddressButton(QWidget *page, CPlainListCtrl *list, BatchReaddressFunction adapter,
                       RowDevice deviceOf);

    // The rows of a page that shows devices[k] in row k.
    template <typename Devices, typename ToItem>
    static RowDevice ByRowIndex(const Devices &devices, ToItem toItem)
    {
        return [&devices, toItem](int row) -> std::optional<AllDeviceItem> {
            if (row < 0 || std::size_t(row) >= devices.size())
                return std::nullopt;
            return toItem(devices[std::size_t(row)]);
        };
    }

    // The rows of a page whose rows may be sorted: the record that
    // (devices.*find)(mac, ip) gives for the row's MAC and IP texts (null for
    // none), as configure finds it.
    template <typename Devices, typename Find, typename ToItem>
    static RowDevice ByMacAndIp(const CPlainListCtrl &list, int macColumn, int ipColumn,
                                const Devices &devices, Find find, ToItem toItem)
    {
        return [&list, macColumn, ipColumn, &devices, find,
                toItem](int row) -> std::optional<AllDeviceItem> {
            const auto *record = std::invoke(find, devices, list.GetItemText(row, macColumn),
                                             list.GetItemText(row, ipColumn));
            if (!record)
                return std::nullopt;
            return toItem(*record);
        };
    }

    // Adds the button to the page and the list of `frame`, which places it on
    // every layout, left of the page's change status line.
    static void AddTo(CListPageFrame &frame, BatchReaddressFunction adapter, RowDevice deviceOf);

    // Places the button under the configure button, where the page layout
    // places nothing, on a page whose list ends at `listBottom`; returns the x
    // from which the page's change status line may start, right of it.
    int Place(int listBottom);

    // Runs the dialog, owned by `owner`, for the devices of the selected rows
    // of `list`; `held`: the IPs the found devices hold now.
    static void Open(QWidget *owner, const CPlainListCtrl &list, const RowDevice &deviceOf,
                     CBatchAddressDlg::AdapterLookup adapterFor, QSet<QString> held);

private:
    void OnBatchAddress();
    void OnContextMenu(const QPoint &at);

    QWidget *page;
    CPlainListCtrl *list;
    BatchReaddressFunction adapter;
    RowDevice deviceOf;
    QPushButton *button;
};
