/*
 * Paints the application icon with vector shapes at a requested size and collects a fixed set of
 * sizes into one QIcon.
 */
#include "AppIcon.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace
{

// Drawn on a grid of 32 units and scaled to each size.
constexpr qreal kGrid = 32.0;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
const QColor kTileTop(0x3b, 0x78, 0xbd);
const QColor kTileBottom(0x25, 0x56, 0x8f);
const QColor kInk(0xff, 0xff, 0xff);
const QColor kLens(0x1a, 0x40, 0x70);

} // namespace

QImage DrawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are grid units: at 64 pixels one unit is two pixels, at 16 half a
    // pixel.
    p.scale(size / kGrid, size / kGrid);
    QLinearGradient tile(0, 0, 0, kGrid);
    tile.setColorAt(0, kTileTop);
    tile.setColorAt(1, kTileBottom);
    // Without a pen the shapes are pure fills, so no outline widens them.
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    // A box camera on a wall mount.
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(5, 10, 17, 10), 2, 2);
    p.drawPolygon(QPolygonF({QPointF(22, 12), QPointF(28, 9), QPointF(28, 21), QPointF(22, 18)}));
    p.drawRect(QRectF(11.5, 20, 3, 4));
    p.drawRoundedRect(QRectF(7, 24, 13, 3), 1, 1);
    p.setBrush(kLens);
    p.drawEllipse(QRectF(9, 12.5, 5, 5));
    // Ends painting so that the image is returned with no painter active on it.
    p.end();
    return image;
}

QIcon LoadAppIcon()
{
    QIcon icon;
    // Each size is painted afresh rather than scaled from a larger bitmap, which keeps edges
    // sharp. QPixmap needs a running QGuiApplication.
    for (int size : kSizes)
        icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    return icon;
}
