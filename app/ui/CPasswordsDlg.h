#pragma once

#include "CBaseForm.h"

#include <QDialog>

// The default passwords box: the pre-filled passwords of the settings dialogs and the DH
// login, kept in the system's credential store. It shows the stored entries when it opens
// and stores the edited ones on OK (an empty field removes its entry); it stays open when
// the store refuses one. Run modally from the main window. Window thread only.
class CPasswordsDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        IDC_DEVICE_PASSWORD = 1,
        IDC_HXWS_PASSWORD,
        IDC_DH_USER,
        IDC_DH_PASSWORD,
        IDC_OK,
        IDC_CANCEL
    };

    explicit CPasswordsDlg(QWidget *parent = nullptr);

private:
    void OnOK();
};
