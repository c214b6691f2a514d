#pragma once

#include "CBaseForm.h"

#include <QDialog>

class QCheckBox;

// The default passwords box: the pre-filled passwords of the settings dialogs and the DH
// login, kept in the system's credential store. It shows the stored entries when it opens
// and stores the edited ones on OK (an empty field removes its entry); it stays open when
// the store refuses one. When the system's store cannot be reached it says so and offers to
// keep the passwords in memory for this run only (never in a file); once they are kept there
// it says that they last until the program ends. Run modally from the main window. Window
// thread only.
class CPasswordsDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        IDC_DEVICE_PASSWORD = 1,
        IDC_HXWS_PASSWORD,
        IDC_DH_USER,
        IDC_DH_PASSWORD,
        IDC_ONVIF_USER,
        IDC_ONVIF_PASSWORD,
        IDC_OK,
        IDC_CANCEL,
        IDC_STORE_NOTICE,
        IDC_KEEP_IN_MEMORY
    };

    explicit CPasswordsDlg(QWidget *parent = nullptr);

private:
    void OnOK();

    // Shown only while the system's store cannot be reached.
    QCheckBox *keepInMemory = nullptr;
};
