/*
 * Limits a hue and saturation request at construction, so that Apply can shift colours in HSL
 * without checking ranges again.
 */
#include "ColorAdjustment.h"

#include <algorithm>

namespace
{

constexpr int kHueCircle = 360;

} // namespace

ColorAdjustment::ColorAdjustment(int hue, int saturation)
    : hueValue(hue < 0 ? kKeepHue : hue % kHueCircle),
      saturationValue(std::clamp(saturation, 0, kMaxSaturation))
{
}

QColor ColorAdjustment::Apply(const QColor &color) const
{
    if (hueValue == kKeepHue && saturationValue == kNeutralSaturation)
        return color;
    const QColor hsl = color.toHsl();
    const float hue = hueValue == kKeepHue ? hsl.hslHueF() : float(hueValue) / kHueCircle;
    // 128 is neutral: saturation 0.6 scaled by 255 comes to about 1.2, hence the cap.
    const float saturation =
        std::min(1.0f, hsl.hslSaturationF() * float(saturationValue) / kNeutralSaturation);
    return QColor::fromHslF(hue, saturation, hsl.lightnessF(), hsl.alphaF()).toRgb();
}
