#include "ScreenshotRun.h"
#include "CPorticoDlg.h"
#include "MainWindowFixture.h"
#include "ScreenshotOptions.h"
#include "SkinKit.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace
{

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
        {{u"--after"_s, u"3"_s}, {}, {}, true},
    };
    for (const OptionsCase &c : cases) {
        const QString described = c.arguments.join(u' ');
        QString error;
        const auto options =
            ParseScreenshotOptions(QStringList{u"portico"_s} + c.arguments, &error);
        EXPECT_EQ(!error.isEmpty(), c.error) << described.toStdString();
        EXPECT_EQ(options.has_value(), c.folder.has_value()) << described.toStdString();
        if (!options || !c.folder)
            continue;
        EXPECT_EQ(options->folder, *c.folder);
        EXPECT_EQ(options->afterSeconds, c.after) << described.toStdString();
    }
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
    CPorticoDlg dialog;
    ScreenshotRun run(ScreenshotOptions{target, 0.0});
    run.Watch(&dialog);
    dialog.exec();
    EXPECT_TRUE(run.Succeeded());
    const QStringList names{u"main-0-alldev.png"_s, u"main-1-imagia.png"_s, u"main-2-fuho.png"_s,
                            u"main-3-hxws.png"_s, u"main-4-dh.png"_s};
    for (int index = 0; index < names.size(); ++index) {
        const QString path = ScreenshotRun::PicturePath(target, index);
        EXPECT_EQ(QFileInfo(path).fileName(), names[index]);
        EXPECT_EQ(QImage(path).size(), dialog.size()) << names[index].toStdString();
    }
    EXPECT_EQ(dialog.navBar.selectedIndex, 4);
}

TEST_F(ScreenshotRunTest, MessageBoxesGoToStandardErrorAndAreAnswered)
{
    Start("");
    ScreenshotRun run(ScreenshotOptions{u"unused"_s, {}});
    testing::internal::CaptureStderr();
    const int answer = dsMessageBox(nullptr, u"刷新时间已设置!"_s, u"提示"_s, 0x40);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, platform::skin::kResultOk);
    EXPECT_EQ(QString::fromStdString(written), u"提示: 刷新时间已设置!\n"_s);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
