// The list page of a family that brings no page of its own, built from its
// description (Family.h) on the shared list page frame: one column per list
// column of the family's schema, one row per record of the family's session,
// in the session's order (row k shows records[k]; the cell text is for
// display only). Every record found or changed goes to the merged list by
// the family's same-device rule. Configure runs the registration's configure
// operation for the selected row's device, the batch button the
// registration's address adapter, and a double click opens the device's web
// page from the record's IP and HTTP port. Window thread only.
#pragma once

#include "CBaseForm.h"
#include "CListPageFrame.h"
#include "FamilyRegistration.h"
#include "IListPage.h"

#include <QWidget>
#include <memory>
#include <vector>

class CPlainListCtrl;

class CFamilyListPage : public QWidget,
                        public CBaseForm,
                        public IListPage,
                        private DeviceSessionEvents
{
public:
    enum ControlId {
        IDC_CONFIGURE = 1170,
        IDC_DEVICE_LIST = 1171,
        IDC_SEARCH = 1172,
        IDC_DEVICE_COUNT = 1173,
        IDC_TITLE = 42101,
    };

    // `configure` and `readdress` may be null: configure then opens nothing and
    // the page has no batch button.
    CFamilyListPage(Family family, FamilyConfigureFunction configure,
                    BatchReaddressFunction readdress);
    // Stops the session before the rows go.
    ~CFamilyListPage() override;

    // Creates the page and starts the family's session.
    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    // Empties the rows and the session's model and searches again.
    void OnSearch() override;
    void SearchAddresses(const QList<quint32> &addresses) override;

    // The records the rows show, row k showing records[k].
    const std::vector<DeviceRecord> &Records() const { return records; }

private:
    void DeviceFound(const DeviceRecord &record) override;
    void DeviceChanged(int index, const DeviceRecord &record) override;
    void DeviceGone(int index, const QString &identity) override;
    void SessionProblem(const QString &problem) override;

    QStringList CellsOf(const DeviceRecord &record) const;
    void ShowCount();
    void OnConfigure();
    void OpenDevicePage();

    const Family family;
    const FamilyConfigureFunction configure;
    const BatchReaddressFunction readdress;
    const std::vector<SchemaColumn> listColumns;
    // The frame's columns, viewing the headings of listColumns.
    std::vector<ListPageColumn> frameColumns;
    std::vector<DeviceRecord> records;
    std::unique_ptr<DeviceSession> session;
    CPlainListCtrl *deviceList = nullptr;
    CListPageFrame *frame = nullptr;
};
