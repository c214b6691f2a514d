#pragma once

#include <QApplication>
#include <functional>
#include <memory>

class QDialog;

// The application object: its start-up runs the main window as a modal dialog, whose loop
// is the program's only message loop, and its shut-down frees the process-wide objects.
// Window thread only.
class CPorticoApp : public QApplication
{
public:
    // Builds the main window object that start-up runs; the program passes its main window,
    // tests pass windows of their own.
    using MainDialogFactory = std::function<std::unique_ptr<QDialog>()>;

    CPorticoApp(int &argc, char **argv, MainDialogFactory createMainDialog);

    // The running application object, or null.
    static CPorticoApp *Instance();

    // Start-up: prepares the platform, creates and loads the settings (with the skin), and
    // runs the main window until it closes. Always false: the program does not continue,
    // and ExitInstance follows.
    bool InitInstance();
    // Shut-down, after both outcomes of start-up; returns the exit code.
    int ExitInstance();

    // The running main window; set just before its modal loop begins and null again once
    // the window object is gone. Pages reach each other through it.
    QDialog *mainDialog = nullptr;

private:
    void RunMainDialog();

    MainDialogFactory createMainDialog;
};
