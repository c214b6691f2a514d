#pragma once

#include "CBaseForm.h"

#include <QDialog>
#include <QList>

// The "按IP搜索" box: one field that takes an address, a range or a network
// (see AddressRange.h). OK checks the text and, when it holds a searchable
// list, closes with the addresses in `addresses`; otherwise it says what is
// wrong and stays open. Run modally from the main window. Window thread only.
class CSearchAddressesDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId { IDC_ADDRESSES = 1, IDC_HINT, IDC_OK, IDC_CANCEL };

    explicit CSearchAddressesDlg(QWidget *parent = nullptr);

    // Host order; filled when the box ends with OK.
    QList<quint32> addresses;

private:
    void OnOK();
};
