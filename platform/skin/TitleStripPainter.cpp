/*
 * Draws a title strip when its paint event arrives and ends the event there, so the widget's own
 * paint code does not run. Element, colours and picture are asked of the engine at each paint and
 * not stored here; the engine is held by reference and must outlive the painter.
 */
#include "TitleStripPainter.h"

#include "SkinEngine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kPadding = 8;
constexpr int kPictureSize = 18;
constexpr int kPictureGap = 6;

} // namespace

TitleStripPainter::TitleStripPainter(const SkinEngine &skinEngine) : engine(skinEngine) {}

bool TitleStripPainter::eventFilter(QObject *watched, QEvent *event)
{
    // The widget test also makes the cast below valid.
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    Paint(static_cast<QWidget *>(watched));
    return true;
}

void TitleStripPainter::Paint(QWidget *strip) const
{
    const SkinElement *element = engine.ElementOf(strip);
    if (!element)
        return;
    QPainter painter(strip);
    const QRect area = strip->rect();
    QLinearGradient band(area.topLeft(), area.bottomLeft());
    band.setColorAt(0, engine.Color(u"titleTop"_s));
    band.setColorAt(1, engine.Color(u"titleBottom"_s));
    painter.fillRect(area, band);
    painter.setPen(engine.Color(u"titleLine"_s));
    painter.drawLine(area.bottomLeft(), area.bottomRight());

    // Centred vertically: a strip 30 high puts the picture's top at (30 - 18) / 2 = 6.
    const QRect picture(kPadding, (area.height() - kPictureSize) / 2, kPictureSize, kPictureSize);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(picture, engine.Picture(*element));

    QFont font = strip->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(engine.Color(u"titleText"_s));
    // QRect::right() is the last pixel inside, here 8 + 18 - 1 = 25, so the label starts at 25 + 6
    // = 31.
    const QRect text = area.adjusted(picture.right() + kPictureGap, 0, -kPadding, 0);
    // The package's title labels are the navigation captions and are translated as those.
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QCoreApplication::translate("PageTable", element->label.toUtf8().constData()));
}
