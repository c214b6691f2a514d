/*
 * Takes the pictures without a user, driven by an event filter on the application and one timer.
 * The first show of the watched window moves the state from waiting to shown and starts the timer;
 * its end calls Shoot, which writes the files, records the outcome in the state and closes the
 * window. Failure reads that state afterwards, so it names the step the run stopped at. Watch has
 * to come before the window is shown, or its first show goes unnoticed.
 */
#include "ScreenshotRun.h"

#include "CAppConfig.h"
#include "COutloolItem.h"
#include "CPorticoDlg.h"
#include "ListPageTools.h"
#include "SkinKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace
{

constexpr double kMillisecondsPerSecond = 1000;
// The timer takes its delay as an int, which bounds the wait at 2147483647 ms, about 24.8 days.
constexpr int kLongestTimer = std::numeric_limits<int>::max();

void WriteMessage(const QString &caption, const QString &text)
{
    std::fprintf(stderr, "%s\n", (caption + u": "_s + text).toUtf8().constData());
}

int AnswerOnStandardError(QWidget *, const QString &text, const QString &caption, unsigned)
{
    WriteMessage(caption, text);
    return platform::skin::kResultOk;
}

// Presses OK of a plain message box once its modal loop runs: answered while it is being shown,
// the box would close before the loop starts, and the loop would then wait for ever.
void AnswerPlainBox(QMessageBox *box)
{
    WriteMessage(box->windowTitle(), box->text());
    // The box is the timer's context object: if it is destroyed first, the call is dropped and
    // never touches a dead box.
    QTimer::singleShot(0, box, [box] {
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->accept();
    });
}

} // namespace

ScreenshotRun::ScreenshotRun(ScreenshotOptions runOptions) : options(std::move(runOptions))
{
    platform::skin::SetMessageBoxHook(&AnswerOnStandardError);
    // The platform's plain boxes have no hook: every window's show passes through here.
    QCoreApplication::instance()->installEventFilter(this);
}

ScreenshotRun::~ScreenshotRun()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Leaves no hook installed; one set before this run is not put back.
    platform::skin::SetMessageBoxHook({});
}

void ScreenshotRun::Watch(CPorticoDlg *watched)
{
    // The pictures show the window at its template's size, whatever the screen's size.
    watched->resize(CPorticoDlg::kTemplateSize);
    dialog = watched;
    watchedWindow = watched;
}

// Holds for a finished run: while the delay is still running, the state is kShown too and gives
// the text for an early close.
const char *ScreenshotRun::Failure() const
{
    switch (state) {
    case State::kWaiting:
        return "the main window did not open (start-up failed); no pictures written";
    case State::kShown:
        return "the main window closed before the pictures were taken";
    case State::kWriteFailed:
        return "a picture could not be written";
    case State::kWritten:
        break;
    }
    return nullptr;
}

QString ScreenshotRun::PicturePath(const QString &folder, int index, QStringView shortName)
{
    // The short name is put in last, so a "%1" inside it would stay as it is. Index 0 with the
    // name "all" gives main-0-all.png.
    const QString name = u"main-%1-%2.png"_s.arg(index).arg(shortName);
    return QDir(folder).filePath(name);
}

QString ScreenshotRun::TablePath(const QString &folder, int index, QStringView shortName)
{
    return QDir(folder).filePath(u"main-%1-%2.csv"_s.arg(index).arg(shortName));
}

int ScreenshotRun::DelayMilliseconds(std::optional<double> afterSeconds, std::int32_t refreshTime)
{
    // In floating point, where the refresh time plus one second cannot overflow.
    const double milliseconds =
        afterSeconds.value_or(double(refreshTime) + 1) * kMillisecondsPerSecond;
    // A refresh time of -5 gives -4000 and ends here as 0. Written as a negation, the test catches
    // a NaN as well.
    if (!(milliseconds > 0))
        return 0;
    // Compared before the conversion, because turning a double beyond the int range into an int is
    // undefined.
    if (milliseconds >= double(kLongestTimer))
        return kLongestTimer;
    return int(milliseconds);
}

// Only observes: the base class's answer is returned, so every event still reaches its receiver.
bool ScreenshotRun::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return QObject::eventFilter(watched, event);
    if (auto *box = qobject_cast<QMessageBox *>(watched)) {
        AnswerPlainBox(box);
    } else if (watched == watchedWindow.data() && state == State::kWaiting) {
        state = State::kShown;
        // The refresh time is read at the first show, not at construction, so a value set in
        // between counts. The state check above keeps a later show from starting a second timer.
        const int delay =
            DelayMilliseconds(options.afterSeconds, CAppConfig::GetInstance()->refreshTime);
        QTimer::singleShot(delay, this, [this] { Shoot(); });
    }
    return QObject::eventFilter(watched, event);
}

void ScreenshotRun::Shoot()
{
    // The window is gone. The state stays kShown, which Failure reports as closed too early.
    if (!dialog)
        return;
    state = WritePictures() ? State::kWritten : State::kWriteFailed;
    std::fflush(stdout);
    // Closes the window after a failed write too, so that the run ends either way.
    dialog->reject();
}

// Stops at the first file that fails; those written before it stay in the folder.
bool ScreenshotRun::WritePictures()
{
    // Creates missing parent folders as well, and succeeds if the folder already exists.
    if (!QDir().mkpath(options.folder)) {
        std::fprintf(stderr, "portico: cannot create %s\n", qPrintable(options.folder));
        return false;
    }
    // One index serves the navigation items, Pages() and, in WriteTable, the list pages, so the
    // three must keep the same order.
    const std::vector<COutloolItem *> &items = dialog->navBar.Items();
    for (int index = 0; index < int(items.size()); ++index) {
        dialog->navBar.SelectItem(items[index]);
        // Lets events queued by the selection, such as layout requests, be handled before the
        // window is grabbed.
        QCoreApplication::processEvents();
        const QString path =
            PicturePath(options.folder, index, dialog->Pages().at(index).entry.shortName);
        // The image format follows from the path's .png ending.
        if (!dialog->grab().toImage().save(path)) {
            std::fprintf(stderr, "portico: cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("screenshot: %s\n", qPrintable(path));
        const QString table =
            TablePath(options.folder, index, dialog->Pages().at(index).entry.shortName);
        if (!WriteTable(index, table)) {
            std::fprintf(stderr, "portico: cannot write %s\n", qPrintable(table));
            return false;
        }
    }
    return true;
}

// A page without the list tools has no rows to write.
bool ScreenshotRun::WriteTable(int index, const QString &path) const
{
    const std::vector<IListPage *> &pages = dialog->listPages;
    IListPage *page = index < int(pages.size()) ? pages[size_t(index)] : nullptr;
    const ListPageTools *tools = page ? ListPageTools::Of(page->Widget()) : nullptr;
    // Counts as success, so that such a page gets its picture but no CSV file and the run goes on.
    if (!tools)
        return true;
    if (!tools->ExportTo(path))
        return false;
    std::printf("screenshot: %s\n", qPrintable(path));
    return true;
}
