/*
 * Checks how a hue and a saturation setting change a colour, and how a style sheet's @name tokens
 * become colours changed that way. SkinStyleSheet::Expand looks each token up in a palette and
 * passes the colour through a ColorAdjustment before writing it out. Lightness and alpha have to
 * survive both steps, and a token without a palette entry stays in the text.
 */
#include "ColorAdjustment.h"
#include "SkinStyleSheet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// Hue -1 is Qt's value for a colour without hue, used for the greys below.
QColor Hsl(int h, int s, int l, int a = 255)
{
    return QColor::fromHsl(h, s, l, a);
}

TEST(ColorAdjustment, ShiftsHueAndSaturationOnly)
{
    // Saturation is scaled by setting / 128 and capped at 255: 200 * 255 / 128 passes the cap and
    // gives 255. A setting of 9999 first becomes 255, so 64 * 255 / 128 = 127.5 gives 127.
    const struct {
        const char *name;
        int hue;
        int saturation;
        QColor in;
        QColor expected;
    } cases[] = {
        {"neutral keeps the colour", -1, 128, Hsl(210, 120, 110), Hsl(210, 120, 110)},
        {"any negative hue keeps it", -7, 128, Hsl(210, 120, 110), Hsl(210, 120, 110)},
        {"hue re-tints", 0, 128, Hsl(210, 120, 110), Hsl(0, 120, 110)},
        {"hue wraps round the wheel", 480, 128, Hsl(210, 120, 110), Hsl(120, 120, 110)},
        {"saturation 0 gives grey", -1, 0, Hsl(210, 120, 110), Hsl(-1, 0, 110)},
        {"saturation 136 boosts a little", -1, 136, Hsl(210, 128, 110), Hsl(210, 136, 110)},
        {"saturation stops at full", -1, 255, Hsl(210, 200, 110), Hsl(210, 255, 110)},
        {"saturation above 255 is clamped", -1, 9999, Hsl(210, 64, 110), Hsl(210, 127, 110)},
        {"grey stays grey under a hue", 120, 200, Hsl(-1, 0, 200), Hsl(120, 0, 200)},
        {"alpha is kept", 30, 128, Hsl(210, 120, 110, 90), Hsl(30, 120, 110, 90)},
    };
    for (const auto &c : cases) {
        const QColor out = ColorAdjustment(c.hue, c.saturation).Apply(c.in);
        // Compared as RGBA values because QColor's own equality also compares the colour model.
        EXPECT_EQ(out.rgba(), c.expected.toRgb().rgba()) << c.name;
    }
}

TEST(SkinStyleSheet, ReplacesPaletteTokensWithAdjustedColours)
{
    const SkinStyleSheet::Palette palette{{u"accent"_s, QColor(0x20, 0x60, 0xc0)},
                                          {u"glass"_s, QColor(255, 255, 255, 128)},
                                          {u"grey"_s, QColor(0x80, 0x80, 0x80)}};
    const QString sheet = u"A { color: @accent; border: @unknown; } B { background: @glass; }"
                          u" C { stop:0 @grey, stop:1 @accent }"_s;

    EXPECT_EQ(SkinStyleSheet::Expand(sheet, palette, ColorAdjustment()),
              u"A { color: #2060c0; border: @unknown; } B { background: rgba(255, 255, 255, 128); }"
              u" C { stop:0 #808080, stop:1 #2060c0 }"_s);

    const QString greyed = SkinStyleSheet::Expand(sheet, palette, ColorAdjustment(-1, 0));
    // The text before the first token is unchanged, so its index in the input also finds the
    // colour in the output; #rrggbb is 7 characters long.
    const QColor accent = QColor::fromString(greyed.mid(sheet.indexOf(u'@'), 7));
    EXPECT_EQ(accent.hslSaturation(), 0) << greyed.toStdString();
    EXPECT_EQ(accent.lightness(), palette[u"accent"_s].lightness());
}

} // namespace
