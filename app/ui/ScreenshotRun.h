#pragma once

#include "ScreenshotOptions.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>

class CPorticoDlg;

// A scripted run of the main window: once the window has been shown for the given time it
// selects each navigation item in turn, writes a picture of the window with that item
// selected and the rows of its list page as a CSV file, and closes the window. While it exists
// every message box, the skinned ones and the platform's plain ones alike, is written to standard
// error as "caption: text" and answered with OK, so that nothing waits for a user. Window thread
// only; construct it after the application object.
class ScreenshotRun : public QObject
{
public:
    explicit ScreenshotRun(ScreenshotOptions options);
    ~ScreenshotRun() override;

    // Takes the pictures of `dialog` once it is shown.
    void Watch(CPorticoDlg *dialog);
    // True once every picture has been written.
    bool Succeeded() const { return state == State::kWritten; }
    // Why the run has no pictures (null once they are written): the main window never opened,
    // which is how a failed start-up ends, it closed before the pictures were due, or a picture
    // could not be written.
    const char *Failure() const;

    // The picture of navigation item `index`, of that short name, in `folder`.
    static QString PicturePath(const QString &folder, int index, QStringView shortName);
    // Beside it, the rows of that item's list page as its export writes them (CSV).
    static QString TablePath(const QString &folder, int index, QStringView shortName);
    // The wait from the first show to the pictures, in milliseconds: `afterSeconds`, or else
    // the refresh time plus one second; at least 0 and at most what a timer can hold.
    static int DelayMilliseconds(std::optional<double> afterSeconds, std::int32_t refreshTime);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class State { kWaiting, kShown, kWritten, kWriteFailed };

    void Shoot();
    bool WritePictures();
    bool WriteTable(int index, const QString &path) const;

    ScreenshotOptions options;
    QPointer<CPorticoDlg> dialog;
    // The same window as a plain object: the filter still sees its events while
    // its destructor runs, when it may no longer be taken as a CPorticoDlg.
    QPointer<QObject> watchedWindow;
    State state = State::kWaiting;
};
