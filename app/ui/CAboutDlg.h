#pragma once

#include "CBaseForm.h"

#include <QDialog>

// The About box: the application icon, the product and version, the settings file in use,
// and an OK button. Run modally from the main window. Window thread only.
class CAboutDlg : public QDialog, public CBaseForm
{
public:
    enum ControlId { IDC_OK = 1, IDC_SETTINGS_FILE = 1001 };

    explicit CAboutDlg(QWidget *parent = nullptr);

private:
    void AddSettingsFileRow();
};
