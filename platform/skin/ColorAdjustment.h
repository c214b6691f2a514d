#pragma once

#include <QColor>

// The colour shift of dsAdjustColor, applied to every colour of the skin's palette.
//   hue:        -1 (or any negative value) keeps each colour's own hue; 0 to 359 re-tints
//               every colour to that hue (larger values wrap around the colour wheel).
//               Greys have no hue and stay grey.
//   saturation: scale in 1/128 steps: 128 keeps the skin's saturation, 0 turns every colour
//               grey, 255 nearly doubles it. Values outside 0 to 255 are clamped.
// Lightness and alpha are never changed, so text stays as readable as the skin made it.
// Value type; any thread.
class ColorAdjustment
{
public:
    static constexpr int kKeepHue = -1;
    static constexpr int kNeutralSaturation = 128;
    static constexpr int kMaxSaturation = 255;

    ColorAdjustment() = default;
    ColorAdjustment(int hue, int saturation);

    QColor Apply(const QColor &color) const;

    int hue() const { return hueValue; }
    int saturation() const { return saturationValue; }

private:
    int hueValue = kKeepHue;
    int saturationValue = kNeutralSaturation;
};

inline bool operator==(const ColorAdjustment &a, const ColorAdjustment &b)
{
    return a.hue() == b.hue() && a.saturation() == b.saturation();
}
