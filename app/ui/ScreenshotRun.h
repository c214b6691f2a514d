#pragma once

#include "ScreenshotOptions.h"

#include <QObject>
#include <QPointer>

class CPorticoDlg;

// A scripted run of the main window: once the window has been shown for the given time it
// selects each navigation item in turn, writes a picture of the window with that item
// selected, and closes the window. While it exists every message box is written to standard
// error as "caption: text" and answered with OK, so that nothing waits for a user. Window
// thread only.
class ScreenshotRun : public QObject
{
public:
    explicit ScreenshotRun(ScreenshotOptions options);
    ~ScreenshotRun() override;

    // Takes the pictures of `dialog` once it is shown.
    void Watch(CPorticoDlg *dialog);
    // False when a picture could not be written.
    bool Succeeded() const { return succeeded; }

    // The picture of navigation item `index` in `folder`.
    static QString PicturePath(const QString &folder, int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Shoot();
    bool WritePictures();

    ScreenshotOptions options;
    QPointer<CPorticoDlg> dialog;
    // The same window as a plain object: the filter still sees its events while
    // its destructor runs, when it may no longer be taken as a CPorticoDlg.
    QPointer<QObject> watchedWindow;
    bool started = false;
    bool succeeded = true;
};
