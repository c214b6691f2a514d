#pragma once

#include <QDialog>

// The main window the program runs until the device pages exist: a skinned dialog titled
// with the product name that says the pages are still to come. Window thread only.
class CPlaceholderMainDlg : public QDialog
{
public:
    explicit CPlaceholderMainDlg(QWidget *parent = nullptr);

private:
    void ApplySkin();
};
