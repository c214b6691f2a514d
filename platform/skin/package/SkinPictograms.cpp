#include "SkinPictograms.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace
{

constexpr qreal kGrid = 24.0;
constexpr qreal kStroke = 1.7;

// Four small cameras in a grid: many devices at once.
void DrawCameraGrid(QPainter &p)
{
    for (const QPointF origin : {QPointF(2, 3), QPointF(13, 3), QPointF(2, 13), QPointF(13, 13)}) {
        p.drawRoundedRect(QRectF(origin, QSizeF(9, 7)), 1.5, 1.5);
        p.drawEllipse(QRectF(origin + QPointF(3, 2), QSizeF(3, 3)));
    }
}

// Box camera: body, lens hood and a wall mount.
void DrawBoxCamera(QPainter &p)
{
    p.drawRoundedRect(QRectF(3, 6, 13, 8), 1.5, 1.5);
    p.drawPolygon(QPolygonF({QPointF(16, 8), QPointF(21, 6), QPointF(21, 14), QPointF(16, 12)}));
    p.drawLine(QPointF(9, 14), QPointF(9, 18));
    p.drawLine(QPointF(5, 19), QPointF(13, 19));
}

// Dome camera: a ceiling plate with a half sphere and its lens.
void DrawDomeCamera(QPainter &p)
{
    p.drawLine(QPointF(3, 7), QPointF(21, 7));
    QPainterPath dome;
    dome.moveTo(5, 7);
    dome.arcTo(QRectF(5, -1, 14, 17), 180, 180);
    p.drawPath(dome);
    p.drawEllipse(QRectF(10, 10, 4, 4));
}

// Bullet camera: a long body under a sun shield, on a bracket.
void DrawBulletCamera(QPainter &p)
{
    p.drawLine(QPointF(3, 6), QPointF(19, 6));
    p.drawRoundedRect(QRectF(4, 8, 14, 6), 2.5, 2.5);
    p.drawLine(QPointF(18, 9), QPointF(21, 8));
    p.drawLine(QPointF(18, 13), QPointF(21, 14));
    p.drawLine(QPointF(8, 14), QPointF(8, 19));
    p.drawLine(QPointF(4, 19), QPointF(12, 19));
}

// Pan-tilt dome: a sphere hanging from a pendant arm.
void DrawPtzCamera(QPainter &p)
{
    p.drawLine(QPointF(8, 3), QPointF(16, 3));
    p.drawLine(QPointF(12, 3), QPointF(12, 8));
    p.drawEllipse(QRectF(6, 8, 12, 12));
    p.drawLine(QPointF(6, 14), QPointF(18, 14));
    p.drawEllipse(QRectF(10.5, 15.5, 3, 3));
}

// Network camera: a box camera sending waves, any maker's camera on the LAN.
void DrawNetworkCamera(QPainter &p)
{
    p.drawRoundedRect(QRectF(3, 10, 11, 7), 1.5, 1.5);
    p.drawPolygon(QPolygonF({QPointF(14, 12), QPointF(18, 10), QPointF(18, 17), QPointF(14, 15)}));
    p.drawLine(QPointF(8, 17), QPointF(8, 20));
    p.drawArc(QRectF(13, 2, 6, 6), 0, 90 * 16);
    p.drawArc(QRectF(11, 0, 10, 10), 0, 90 * 16);
}

const std::map<QString, std::function<void(QPainter &)>> &Drawings()
{
    static const std::map<QString, std::function<void(QPainter &)>> drawings{
        {u"camera-grid"_s, DrawCameraGrid}, {u"box-camera"_s, DrawBoxCamera},
        {u"dome-camera"_s, DrawDomeCamera}, {u"bullet-camera"_s, DrawBulletCamera},
        {u"ptz-camera"_s, DrawPtzCamera},   {u"network-camera"_s, DrawNetworkCamera},
    };
    return drawings;
}

} // namespace

QStringList SkinPictograms::Names()
{
    QStringList names;
    for (const auto &entry : Drawings())
        names.append(entry.first);
    return names;
}

QImage SkinPictograms::Draw(const QString &name, int size, const QColor &ink)
{
    const auto drawing = Drawings().find(name);
    if (drawing == Drawings().end())
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);
    painter.setPen(QPen(ink, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    drawing->second(painter);
    return image;
}
