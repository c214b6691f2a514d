/*
 * Checks the unattended picture run at three levels: parsing its command-line options, working out
 * its delay, and driving a real main window to the end. The window tests build a ScreenshotRun,
 * hand it the dialog with Watch, and then enter the dialog's modal loop, which returns once the
 * run or a timer closes the window. The result is then read from Succeeded and Failure and from
 * the files in a temporary folder. Constructing a run is enough to change how message boxes
 * behave, so the box tests never call Watch.
 */
#include "ScreenshotRun.h"
#include "CPorticoDlg.h"
#include "MainWindowFixture.h"
#include "PlainPageRegistrations.h"
#include "ScreenshotOptions.h"
#include "SkinKit.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <limits>

using namespace Qt::StringLiterals;

namespace
{

// One command line and what parsing must give. An empty folder with error false means no pictures
// were asked for, which differs from a refused command line, where error is true.
struct OptionsCase {
    QStringList arguments;
    std::optional<QString> folder;
    std::optional<double> after;
    bool error;
};

TEST(ScreenshotOptionsTest, ReadsFolderAndDelay)
{
    const OptionsCase cases[] = {
        {{}, {}, {}, false},
        {{u"-platform"_s, u"xcb"_s}, {}, {}, false},
        {{u"--screenshot"_s, u"shots"_s}, u"shots"_s, {}, false},
        {{u"--screenshot"_s, u"shots"_s, u"--after"_s, u"2.5"_s}, u"shots"_s, 2.5, false},
        {{u"--after"_s, u"0"_s, u"--screenshot"_s, u"s"_s}, u"s"_s, 0.0, false},
        {{u"--screenshot"_s}, {}, {}, true},
        {{u"--screenshot"_s, u"s"_s, u"--after"_s, u"-1"_s}, {}, {}, true},
        {{u"--screenshot"_s, u"s"_s, u"--after"_s, u"soon"_s}, {}, {}, true},
        {{u"--screenshot"_s, u"s"_s, u"--after"_s, u"nan"_s}, {}, {}, true},
        {{u"--screenshot"_s, u"s"_s, u"--after"_s, u"inf"_s}, {}, {}, true},
        {{u"--screenshot"_s, u"s"_s, u"--after"_s, u"1e300"_s}, u"s"_s, 1e300, false},
        {{u"--after"_s, u"3"_s}, {}, {}, true},
    };
    for (const OptionsCase &c : cases) {
        const QString described = c.arguments.join(u' ');
        QString error;
        // The program name goes in front because the parser is given a whole argument list, as an
        // application receives it.
        const auto options =
            ParseScreenshotOptions(QStringList{u"portico"_s} + c.arguments, &error);
        EXPECT_EQ(!error.isEmpty(), c.error) << described.toStdString();
        EXPECT_EQ(options.has_value(), c.folder.has_value()) << described.toStdString();
        // Rows without options have nothing to dereference, and a mismatch has already been
        // reported by the check above.
        if (!options || !c.folder)
            continue;
        EXPECT_EQ(options->folder, *c.folder);
        EXPECT_EQ(options->afterSeconds, c.after) << described.toStdString();
    }
}

TEST(ScreenshotRunDelay, IsTheRefreshTimePlusOneSecondWithinWhatATimerHolds)
{
    // A timer takes its interval as an int of milliseconds, so the longest delay is 2147483647 ms,
    // which is 2147483.647 seconds.
    constexpr int kLongest = std::numeric_limits<int>::max();
    constexpr std::int32_t kLargestRefresh = std::numeric_limits<std::int32_t>::max();
    struct DelayCase {
        const char *name;
        std::optional<double> after;
        std::int32_t refreshTime;
        int milliseconds;
    };
    // Without an explicit delay the result is (refresh time + 1) * 1000, held between 0 and the
    // longest timer: 3 gives 4000, and -5 gives -4000, which becomes 0. Adding one to the largest
    // refresh time does not fit in 32 bits, so that row also guards the width of the sum. An
    // explicit delay gets no extra second: 2.5 gives 2500.
    const DelayCase cases[] = {
        {"default refresh time", {}, 3, 4000},
        {"largest refresh time", {}, kLargestRefresh, kLongest},
        {"negative refresh time", {}, -5, 0},
        {"smallest refresh time", {}, std::numeric_limits<std::int32_t>::min(), 0},
        {"refresh time of zero", {}, 0, 1000},
        {"after wins over refresh time", 2.5, kLargestRefresh, 2500},
        {"after zero", 0.0, 3, 0},
        {"after the longest timer", 2147483.647, 3, kLongest},
        {"after past the longest timer", 2147483.648, 3, kLongest},
        {"after a huge number", 1e300, 3, kLongest},
    };
    for (const DelayCase &c : cases)
        EXPECT_EQ(ScreenshotRun::DelayMilliseconds(c.after, c.refreshTime), c.milliseconds)
            << c.name;
}

class ScreenshotRunTest : public MainWindowFixture
{
};

TEST_F(ScreenshotRunTest, WritesOnePicturePerItemThenClosesTheWindow)
{
    Start("");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(u"shots"_s);
    CPorticoDlg dialog(PlainPageRegistrations());
    ScreenshotRun run(ScreenshotOptions{target, 0.0});
    // Watch has to come before exec, which blocks until the window closes. Here the run itself
    // does the closing, so exec returning is part of what is tested.
    run.Watch(&dialog);
    dialog.exec();
    EXPECT_TRUE(run.Succeeded());
    EXPECT_EQ(run.Failure(), nullptr);
    const QStringList names{u"main-0-alldev.png"_s, u"main-1-imagia.png"_s, u"main-2-fuho.png"_s,
                            u"main-3-hxws.png"_s, u"main-4-dh.png"_s};
    for (int index = 0; index < names.size(); ++index) {
        const QString path =
            ScreenshotRun::PicturePath(target, index, dialog.Pages().at(index).entry.shortName);
        EXPECT_EQ(QFileInfo(path).fileName(), names[index]);
        // A missing or unreadable picture loads as a null QImage of size 0 by 0, so this also
        // proves that the file exists and decodes.
        EXPECT_EQ(QImage(path).size(), dialog.size()) << names[index].toStdString();
        // The plain pages list nothing: their tables are the byte order mark alone.
        QFile table(
            ScreenshotRun::TablePath(target, index, dialog.Pages().at(index).entry.shortName));
        // Picture and table share a stem: main-0-alldev.png goes with main-0-alldev.csv.
        EXPECT_EQ(QFileInfo(table).fileName(), QString(names[index]).replace(u".png"_s, u".csv"_s));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << names[index].toStdString();
        EXPECT_EQ(table.readAll(), QByteArray("\xEF\xBB\xBF"));
    }
    // The run selects the items in turn and leaves the last of the five, index 4, selected.
    EXPECT_EQ(dialog.navBar.selectedIndex, 4);
}

TEST_F(ScreenshotRunTest, MessageBoxesGoToStandardErrorAndAreAnswered)
{
    Start("");
    // No window is watched and the folder is not used; the run only has to exist before the box is
    // raised.
    ScreenshotRun run(ScreenshotOptions{u"unused"_s, {}});
    testing::internal::CaptureStderr();
    const int answer = dsMessageBox(nullptr, u"刷新时间已设置!"_s, u"提示"_s, 0x40);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, platform::skin::kResultOk);
    // The caption comes first, then a colon, the text and a line end, all as UTF-8.
    EXPECT_EQ(QString::fromStdString(written), u"提示: 刷新时间已设置!\n"_s);
    // The fixture's own list of boxes stays empty, which shows that the run took the box over.
    EXPECT_TRUE(messages.isEmpty());
}

// The platform's plain box, the one the dedicated page shows when its endpoint cannot be
// opened, has no hook: it is answered on its own, and its modal loop ends.
TEST_F(ScreenshotRunTest, PlainMessageBoxesAreWrittenAndAnsweredWithOk)
{
    Start("");
    ScreenshotRun run(ScreenshotOptions{u"unused"_s, {}});
    QMessageBox box(QMessageBox::NoIcon, u"portico"_s, u"Initialize net error!"_s, QMessageBox::Ok);
    // Only when the box is not answered: ends its loop, so that the test fails instead of
    // waiting for ever.
    QTimer::singleShot(10000, &box, [&box] {
        // ADD_FAILURE does not leave the lambda, so the next line still ends the loop.
        ADD_FAILURE() << "the plain box was not answered";
        box.done(QMessageBox::Cancel);
    });
    testing::internal::CaptureStderr();
    const int answer = box.exec();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, QMessageBox::Ok);
    // Qt's offscreen platform may add notes of its own after the line.
    EXPECT_TRUE(QString::fromStdString(written).startsWith(u"portico: Initialize net error!\n"_s))
        << written;
}

TEST_F(ScreenshotRunTest, SaysWhyARunHasNoPictures)
{
    Start("");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // Start-up failed: the main window never opened.
        ScreenshotRun run(ScreenshotOptions{folder.path(), 0.0});
        // Failure already has an answer for a run that was never given a window, so a caller can
        // report it without entering any loop.
        EXPECT_FALSE(run.Succeeded());
        EXPECT_STREQ(run.Failure(),
                     "the main window did not open (start-up failed); no pictures written");
    }
    {
        // The window closed before the pictures were due.
        CPorticoDlg dialog(PlainPageRegistrations());
        // The pictures are due after 60 seconds, while the reject queued below runs as soon as
        // exec starts its loop, so the window always closes first.
        ScreenshotRun run(ScreenshotOptions{folder.path(), 60.0});
        run.Watch(&dialog);
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        dialog.exec();
        EXPECT_FALSE(run.Succeeded());
        EXPECT_STREQ(run.Failure(), "the main window closed before the pictures were taken");
    }
    {
        // The folder for the pictures is taken by a file.
        const QString taken = folder.filePath(u"taken"_s);
        // An ordinary file now holds the name the run needs for its folder, so nothing can be
        // written below it.
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        CPorticoDlg dialog(PlainPageRegistrations());
        ScreenshotRun run(ScreenshotOptions{taken, 0.0});
        run.Watch(&dialog);
        // The captured text is dropped, not compared; this only keeps expected error output out of
        // the test log. That exec returns shows that a failed run closes the window too.
        testing::internal::CaptureStderr();
        dialog.exec();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(run.Succeeded());
        EXPECT_STREQ(run.Failure(), "a picture could not be written");
    }
}

} // namespace
