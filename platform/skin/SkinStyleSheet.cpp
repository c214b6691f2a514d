/*
 * Replaces colour tokens in one left-to-right pass, copying the text between them unchanged and
 * writing each known colour, once adjusted, in style sheet notation.
 */
#include "SkinStyleSheet.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kOpaque = 255;

} // namespace

QString SkinStyleSheet::ColorText(const QColor &color)
{
    if (color.alpha() == kOpaque)
        return color.name(QColor::HexRgb);
    return u"rgba(%1, %2, %3, %4)"_s.arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QString SkinStyleSheet::Expand(const QString &styleSheet, const Palette &palette,
                               const ColorAdjustment &adjustment)
{
    // A name ends at the first character that is not an ASCII letter or digit, so "@accent-x"
    // looks up "accent".
    static const QRegularExpression token(u"@([A-Za-z][A-Za-z0-9]*)"_s);
    QString out;
    out.reserve(styleSheet.size());
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : token.globalMatch(styleSheet)) {
        const auto color = palette.constFind(match.captured(1));
        // The copy position stays put, so the unknown token goes out with the next stretch of
        // text.
        if (color == palette.cend())
            continue;
        out += QStringView(styleSheet).sliced(copied, match.capturedStart() - copied);
        out += ColorText(adjustment.Apply(*color));
        copied = match.capturedEnd();
    }
    out += QStringView(styleSheet).sliced(copied);
    return out;
}
