/*
 * Drives the IP address control through its text and number interfaces, through simulated typing,
 * and through layout at several font sizes. The table test sets a text and reads back both the
 * dotted form and the number of filled fields. The typing test relies on keyboard focus and
 * therefore on an active window. main selects Qt's offscreen platform, so no display is needed.
 */
#include "CIPAddressCtrl.h"
#include "CaseName.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

struct TextCase {
    const char16_t *given;
    const char16_t *read;
    int filled;
};

class SetWindowTextTable : public testing::TestWithParam<TextCase>
{
};

TEST_P(SetWindowTextTable, ReadsBackTheDottedAddress)
{
    CIPAddressCtrl control;
    control.SetWindowText(QString::fromUtf16(GetParam().given));
    EXPECT_EQ(control.GetWindowText(), QString::fromUtf16(GetParam().read));
    std::uint8_t a, b, c, d;
    EXPECT_EQ(control.GetAddress(a, b, c, d), GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SetWindowTextTable,
    testing::Values(TextCase{u"192.168.1.20", u"192.168.1.20", 4},
                    TextCase{u"192.168.1.20:80", u"192.168.1.20", 4}, TextCase{u"", u"0.0.0.0", 0},
                    TextCase{u"10.1", u"10.1.0.0", 2}, TextCase{u"300.1.2.3", u"255.1.2.3", 4},
                    TextCase{u"1.2.3.4.5", u"1.2.3.4", 4}, TextCase{u"abc", u"0.0.0.0", 0}),
    [](const testing::TestParamInfo<TextCase> &info) {
        // GoogleTest needs unique, non-empty names without punctuation, while the given texts
        // contain dots and a colon and one is empty.
        return CaseName(QString::fromUtf16(info.param.given).toStdString());
    });

TEST(CIPAddressCtrl, TypingMovesThroughTheFields)
{
    CIPAddressCtrl control;
    control.show();
    control.activateWindow();
    // Until the window is active, focusWidget() may be null and the key clicks below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    // Focus is set only once. Later keys go to whichever widget has focus at that moment, so the
    // text comes out right only if the control itself moves from field to field.
    control.Field(0)->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), u"192"_qs);
    // Three digits moved on; the dot typed into the empty field is swallowed.
    for (const QChar ch : u".168.1.20"_qs)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    EXPECT_EQ(control.GetWindowText(), u"192.168.1.20"_qs);

    control.ClearAddress();
    control.Field(0)->setFocus();
    QTest::keyClicks(control.Field(0), u"999"_qs);
    // A field limits its value while it is typed into: 999 becomes 255.
    EXPECT_EQ(control.Field(0)->text(), u"255"_qs);
}

TEST(CIPAddressCtrl, SetAddressAndBlank)
{
    CIPAddressCtrl control;
    EXPECT_TRUE(control.IsBlank());
    // The highest byte is the first field: C0, A8, 01, 14 are 192, 168, 1, 20.
    control.SetAddress(0xC0A80114);
    EXPECT_EQ(control.GetWindowText(), u"192.168.1.20"_qs);
    EXPECT_FALSE(control.IsBlank());
    control.ClearAddress();
    EXPECT_TRUE(control.IsBlank());
}

// A field shows all its digits when moving the cursor across them scrolls nothing.
bool ShowsWholeText(QLineEdit *field)
{
    field->setCursorPosition(0);
    const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    field->setCursorPosition(int(field->text().size()));
    const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // A text that scrolled would move the cursor by less than its full width. If "255" is 24
    // pixels wide, the two positions must lie exactly 24 apart and both inside the field.
    return end - start == field->fontMetrics().horizontalAdvance(field->text()) && start >= 0 &&
           end <= field->width();
}

TEST(IPAddressCtrlWidth, ThreeDigitFieldsFitAtEveryFontSizeAndThePlaceIsKept)
{
    constexpr QRect kPlaced(5, 7, 130, 22);
    for (const double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        QWidget dialog;
        QFont font = dialog.font();
        font.setPointSizeF(font.pointSizeF() * scale);
        // Set before the control is created, so that the control starts out with the scaled font.
        dialog.setFont(font);
        auto *control = new CIPAddressCtrl(&dialog);
        control->setGeometry(kPlaced);
        control->SetWindowText(u"255.255.255.255"_s);
        dialog.resize(400, 100);
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(control->pos(), kPlaced.topLeft());
        // The control may grow beyond the placed width to fit larger digits, but its top left
        // corner must stay put.
        EXPECT_GE(control->width(), kPlaced.width());
        for (int i = 0; i < CIPAddressCtrl::kFieldCount; ++i)
            EXPECT_TRUE(ShowsWholeText(control->Field(i))) << i;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, which is when Qt chooses its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
