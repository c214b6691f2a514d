#pragma once

#include "CBaseForm.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The side page of the all-devices item: edits the collection time of the all-devices
// list (refreshTime, 3 to 10 seconds) and saves it to the settings file. Created disabled
// and hidden without a parent; its item re-parents, places, shows and enables it. Window
// thread only.
class CPageAllDevice : public QWidget, public CBaseForm
{
public:
    enum ControlId {
        IDC_REFRESH_TIME = 1117,
        IDC_APPLY = 1118,
        IDC_REFRESH_LABEL = 1119,
    };
    static constexpr int kMinRefreshTime = 3;
    static constexpr int kMaxRefreshTime = 10;

    CPageAllDevice();
    ~CPageAllDevice() override;

    // Creates the page's window and initialises it.
    void Create();

private:
    void OnInitDialog();
    // Button 1118: checks the typed time, stores and saves it, and says what happened.
    void OnApply();
    void Notify(const QString &text);

    QLabel *refreshLabel = nullptr;
    QLineEdit *refreshEdit = nullptr;
    QLabel *secondsLabel = nullptr;
    QPushButton *applyButton = nullptr;
};
