/*
 * Runs the skin calls against the package found in the program's folder: loading it, putting its
 * elements on windows, shifting its colours, shading a background and taking the skin off again.
 * The loaded skin is state shared by the whole process, so a load has to come before the other
 * calls and each test ends with dsExitSkin. Results are read from the return value, from the
 * dsSkin and dsShade properties set on a window, and from pixels of the rendered widget. No window
 * has to be shown for that.
 */
#include "SkinKit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

const QString kPackage = u"gantry.db"_s;
// The load mode the tests use; mode 2 is refused below.
constexpr int kLoadWithPalette = 1;
// The unadjusted colour expected in the middle of a window that has the dialog element.
const QColor kSkinWindowColor(0xee, 0xf2, 0xf7);

// Every test starts in an empty working folder, so that only the package in the program's
// folder is found unless the test puts one into the working folder.
class SkinKitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works in the wrong
        // folder.
        ASSERT_TRUE(workFolder.isValid());
        savedFolder = QDir::currentPath();
        QDir::setCurrent(workFolder.path());
    }
    void TearDown() override
    {
        // Unloads the skin even when a test stopped early, so the next one starts without any. The
        // working folder is put back before the fixture's members are destroyed, because some
        // platforms cannot remove a folder that is still current.
        dsExitSkin();
        QDir::setCurrent(savedFolder);
    }

    // Returns an empty array when the package cannot be opened; the caller asserts that it is not
    // empty before using it.
    static QByteArray BuiltPackage()
    {
        QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(kPackage));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void PutInWorkFolder(const QString &name, const QByteArray &bytes)
    {
        QFile file(QDir(workFolder.path()).filePath(name));
        // Ends only this helper, not the calling test, but still marks the test as failed. The
        // file is closed, and its bytes flushed, when the QFile goes out of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static QColor CentrePixel(QWidget &window)
    {
        // QWidget::grab renders the widget into a pixmap without showing it, and the style in
        // force at that moment is used.
        const QImage image = window.grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    QTemporaryDir workFolder;
    QString savedFolder;
};

TEST_F(SkinKitTest, LoadsTheBuiltPackageFromTheProgramFolder)
{
    EXPECT_TRUE(dsLoadSkin(kPackage, kLoadWithPalette));
    EXPECT_TRUE(platform::skin::IsSkinLoaded());
    // A refused load does not keep the earlier skin: the one loaded two lines above is gone
    // afterwards.
    EXPECT_FALSE(dsLoadSkin(kPackage, 2)) << "unknown mode";
    EXPECT_FALSE(platform::skin::IsSkinLoaded());
}

TEST_F(SkinKitTest, ProgramFolderComesBeforeTheWorkingFolder)
{
    const QByteArray good = BuiltPackage();
    ASSERT_FALSE(good.isEmpty());
    EXPECT_FALSE(dsLoadSkin(u"nosuch.db"_s, kLoadWithPalette));
    EXPECT_FALSE(platform::skin::IsSkinLoaded());

    // A file planted in the working folder does not replace the program's own package.
    PutInWorkFolder(kPackage, QByteArray("[skin]\nname=gantry\n"));
    // The file planted in the working folder holds only a short text and not the built package, so
    // success means the program's folder was searched first.
    EXPECT_TRUE(dsLoadSkin(kPackage, kLoadWithPalette));

    // A name the program's folder lacks is looked up in the working folder, and a damaged
    // file found there fails, leaving no skin.
    const QString other = u"other.db"_s;
    PutInWorkFolder(other, good);
    // The same bytes load under another name, so the package is not bound to its file name.
    EXPECT_TRUE(dsLoadSkin(other, kLoadWithPalette));
    QByteArray flipped = good;
    // Flips a single bit in the middle byte and keeps the size, so only a check of the content can
    // notice the damage.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    PutInWorkFolder(other, flipped);
    EXPECT_FALSE(dsLoadSkin(other, kLoadWithPalette));
    EXPECT_FALSE(platform::skin::IsSkinLoaded());
}

TEST_F(SkinKitTest, PackageHoldsEveryElementTheProgramNames)
{
    ASSERT_TRUE(dsLoadSkin(kPackage, kLoadWithPalette));
    const struct {
        const char16_t *name;
        int kind;
    } elements[] = {
        {u"dialog", 100},
        {u"nodialog", 100},
        {u"static", 106},
        {u"bluestatic", 106},
        {u"panel_title_alldev", 106},
        {u"panel_title_imagia", 106},
        {u"panel_title_fuho", 106},
        {u"panel_title_hxws", 106},
        {u"panel_title_dh", 106},
        {u"mnu_alldev", 103},
        {u"mnu_imagia", 103},
        {u"mnu_fuho", 103},
        {u"mnu_hxws", 103},
        {u"mnu_dh", 103},
    };
    for (const auto &element : elements) {
        // A push button serves for all kinds because it has an icon to inspect. A new one for each
        // element keeps an earlier icon or property from hiding a failure.
        QPushButton window;
        const QString name = QString::fromUtf16(element.name);
        EXPECT_TRUE(dsSkinWindow(&window, element.kind, name, 1)) << name.toStdString();
        EXPECT_EQ(window.property("dsSkin").toString(), name);
        // Only elements of kind 103 bring an icon; for the other kinds it has to stay null.
        EXPECT_EQ(window.icon().isNull(), element.kind != 103) << name.toStdString();
    }

    QWidget window;
    // The element exists, but as kind 100, so name and kind have to match together.
    EXPECT_FALSE(dsSkinWindow(&window, 106, u"dialog"_s, 1)) << "kind that does not match";
    EXPECT_FALSE(dsSkinWindow(&window, 100, u"nosuch"_s, 1)) << "unknown element";
    EXPECT_FALSE(dsSkinWindow(nullptr, 100, u"dialog"_s, 1)) << "no window";
    // The refused calls must leave no trace on the window.
    EXPECT_FALSE(window.property("dsSkin").isValid());
}

TEST_F(SkinKitTest, TitleStripShowsPictureAndName)
{
    ASSERT_TRUE(dsLoadSkin(kPackage, kLoadWithPalette));
    QWidget strip;
    strip.resize(300, 27);
    ASSERT_TRUE(dsSkinWindow(&strip, 106, u"panel_title_fuho"_s, 1));
    const QImage image = strip.grab().toImage();

    // Counts nearly white pixels over the full height in the columns from left up to, but not
    // including, right. Each comparison adds 0 or 1.
    auto whitePixels = [&](int left, int right) {
        int count = 0;
        for (int x = left; x < right; ++x) {
            for (int y = 0; y < image.height(); ++y)
                count += image.pixelColor(x, y).lightness() > 230;
        }
        return count;
    };
    // The columns keep picture and name apart, so one of them missing is not hidden by the other.
    EXPECT_GT(whitePixels(8, 26), 10) << "picture";
    EXPECT_GT(whitePixels(32, 120), 10) << "name";
    EXPECT_EQ(whitePixels(200, 300), 0) << "plain band after the name";
    EXPECT_LT(image.pixelColor(250, 13).lightness(), 160) << "the band is dark";
}

TEST_F(SkinKitTest, AdjustColorShiftsTheSkinColours)
{
    EXPECT_FALSE(dsAdjustColor(0, 128, 0)) << "no skin loaded";
    ASSERT_TRUE(dsLoadSkin(kPackage, kLoadWithPalette));
    QDialog dialog;
    dialog.resize(80, 80);
    ASSERT_TRUE(dsSkinWindow(&dialog, 100, u"dialog"_s, 1));
    EXPECT_EQ(CentrePixel(dialog), kSkinWindowColor);

    // Hue 0 is red. The plain window colour has more blue (0xf7) than red (0xee), so more red than
    // blue can only come from the shift.
    EXPECT_TRUE(dsAdjustColor(0, 255, 0));
    const QColor red = CentrePixel(dialog);
    EXPECT_GT(red.red(), red.blue());
    EXPECT_EQ(red.lightness(), kSkinWindowColor.lightness());

    // The shift starts from the skin's own colours each time. If it built on the last result, a
    // second call with saturation 255 would raise the saturation again.
    EXPECT_TRUE(dsAdjustColor(0, 255, 0));
    EXPECT_EQ(CentrePixel(dialog), red) << "a repeated call changes nothing";
    EXPECT_FALSE(dsAdjustColor(120, 128, 1)) << "unknown mode";
    EXPECT_EQ(CentrePixel(dialog), red);

    // Hue -1 and saturation 128 are the neutral setting, which brings back the exact starting
    // colour.
    EXPECT_TRUE(dsAdjustColor(-1, 128, 0));
    EXPECT_EQ(CentrePixel(dialog), kSkinWindowColor);
}

TEST_F(SkinKitTest, DrawItemsShadeTheWindowBackground)
{
    ASSERT_TRUE(dsLoadSkin(kPackage, kLoadWithPalette));
    QDialog dialog;
    dialog.resize(80, 200);
    ASSERT_TRUE(dsSkinWindow(&dialog, 100, u"dialog"_s, 1));
    // Both helpers render the dialog anew on each call, so they show the state after the latest
    // change. The rows 2 and 197 lie close to the two ends of the 200-pixel height, where a shade
    // differs most.
    auto top = [&] { return dialog.grab().toImage().pixelColor(40, 2); };
    auto bottom = [&] { return dialog.grab().toImage().pixelColor(40, 197); };
    ASSERT_EQ(top(), bottom()) << "flat without shading";

    // The calls the settings make by default: all items off, then 102 on.
    EXPECT_TRUE(dsSetDrawItemVisible(&dialog, 101, 106, 0, 0));
    EXPECT_TRUE(dsSetDrawItemVisible(&dialog, 102, 102, 1, 1));
    // The dsShade property carries the number of the item being drawn.
    EXPECT_EQ(dialog.property("dsShade").toInt(), 102);
    EXPECT_GT(top().lightness(), bottom().lightness());

    // The bounds come in reverse order and span the whole int range, so the call must cope with
    // both without counting through every number.
    EXPECT_TRUE(dsSetDrawItemVisible(&dialog, INT_MAX, INT_MIN, 1, 1))
        << "every item, either order";
    // All items are visible now, yet only one shade is drawn, and 101 wins over the 102 set
    // before.
    EXPECT_EQ(dialog.property("dsShade").toInt(), 101) << "the lowest visible one is drawn";
    // With every item hidden the property is removed, not set to 0, and the background is flat
    // again.
    EXPECT_TRUE(dsSetDrawItemVisible(&dialog, 106, 101, 0, 1));
    EXPECT_FALSE(dialog.property("dsShade").isValid());
    EXPECT_EQ(top(), bottom());

    // A range that matches no item is still a success and changes nothing; only the null window
    // below is refused.
    EXPECT_TRUE(dsSetDrawItemVisible(&dialog, 200, 300, 1, 1)) << "items the skin lacks";
    EXPECT_EQ(top(), bottom());
    EXPECT_FALSE(dsSetDrawItemVisible(nullptr, 101, 106, 1, 1));
}

TEST_F(SkinKitTest, ExitTakesTheSkinOffEveryWindow)
{
    ASSERT_TRUE(dsLoadSkin(kPackage, kLoadWithPalette));
    QDialog dialog;
    dialog.resize(80, 80);
    QPushButton button(&dialog);
    ASSERT_TRUE(dsSkinWindow(&dialog, 100, u"dialog"_s, 1));
    ASSERT_TRUE(dsSkinWindow(&button, 103, u"mnu_dh"_s, 1));
    ASSERT_FALSE(button.icon().isNull());

    // Has to undo what was put on both windows, the dialog and its child button, and clear the
    // application's style sheet as well.
    dsExitSkin();
    EXPECT_FALSE(platform::skin::IsSkinLoaded());
    EXPECT_FALSE(dialog.property("dsSkin").isValid());
    EXPECT_TRUE(button.icon().isNull());
    EXPECT_TRUE(qobject_cast<QApplication *>(QCoreApplication::instance())->styleSheet().isEmpty());
    EXPECT_FALSE(dsSkinWindow(&dialog, 100, u"dialog"_s, 1));
    // A second exit without a skin must do no harm; TearDown calls it once more.
    dsExitSkin();
}

} // namespace
