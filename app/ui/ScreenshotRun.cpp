#include "ScreenshotRun.h"

#include "CAppConfig.h"
#include "COutloolItem.h"
#include "CPorticoDlg.h"
#include "PageTable.h"
#include "SkinKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kMillisecondsPerSecond = 1000;

int AnswerOnStandardError(QWidget *, const QString &text, const QString &caption, unsigned)
{
    std::fprintf(stderr, "%s\n", (caption + u": "_s + text).toUtf8().constData());
    return platform::skin::kResultOk;
}

} // namespace

ScreenshotRun::ScreenshotRun(ScreenshotOptions runOptions) : options(std::move(runOptions))
{
    platform::skin::SetMessageBoxHook(&AnswerOnStandardError);
}

ScreenshotRun::~ScreenshotRun()
{
    platform::skin::SetMessageBoxHook({});
}

void ScreenshotRun::Watch(CPorticoDlg *watched)
{
    dialog = watched;
    watchedWindow = watched;
    watched->installEventFilter(this);
}

QString ScreenshotRun::PicturePath(const QString &folder, int index)
{
    const QString name =
        u"main-%1-%2.png"_s.arg(index).arg(kPageTable.at(index).shortName.toString());
    return QDir(folder).filePath(name);
}

bool ScreenshotRun::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow.data() && event->type() == QEvent::Show && !started) {
        started = true;
        const double seconds =
            options.afterSeconds.value_or(CAppConfig::GetInstance()->refreshTime + 1);
        QTimer::singleShot(int(seconds * kMillisecondsPerSecond), this, [this] { Shoot(); });
    }
    return QObject::eventFilter(watched, event);
}

void ScreenshotRun::Shoot()
{
    if (!dialog)
        return;
    succeeded = WritePictures();
    std::fflush(stdout);
    dialog->reject();
}

bool ScreenshotRun::WritePictures()
{
    if (!QDir().mkpath(options.folder)) {
        std::fprintf(stderr, "portico: cannot create %s\n", qPrintable(options.folder));
        return false;
    }
    const std::vector<COutloolItem *> &items = dialog->navBar.Items();
    for (int index = 0; index < int(items.size()); ++index) {
        dialog->navBar.SelectItem(items[index]);
        QCoreApplication::processEvents();
        const QString path = PicturePath(options.folder, index);
        if (!dialog->grab().toImage().save(path)) {
            std::fprintf(stderr, "portico: cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("screenshot: %s\n", qPrintable(path));
    }
    return true;
}
