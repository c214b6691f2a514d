#pragma once

#include "CBaseForm.h"
#include "Family.h"

#include <QDialog>
#include <vector>

class QCheckBox;

// The default passwords box: the credentials that the families log in with
// (each family's credential fields, in navigation order), kept in the
// system's credential store. Field i has the control id kFirstFieldId + i. It
// shows the stored entries when it opens and stores the edited ones on OK
// (an empty field removes its entry); it stays open when the store refuses
// one. When the system's store cannot be reached it says so and offers to
// keep the passwords in memory for this run only (never in a file); once they
// are kept there it says that they last until the program ends. Run modally
// from the main window. Window thread only.
class CPasswordsDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId {
        kFirstFieldId = 1,
        IDC_OK = 1001,
        IDC_CANCEL,
        IDC_STORE_NOTICE,
        IDC_KEEP_IN_MEMORY
    };

    explicit CPasswordsDlg(std::vector<CredentialField> fields, QWidget *parent = nullptr);

private:
    void OnOK();

    std::vector<CredentialField> fields;
    // Shown only while the system's store cannot be reached.
    QCheckBox *keepInMemory = nullptr;
};
