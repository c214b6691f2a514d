#pragma once

#include "ColorAdjustment.h"
#include "SkinPackage.h"
#include "TitleStripPainter.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <memory>

class QWidget;

// The state behind the skin kit's functions: the loaded package, the colour adjustment and
// the windows that carry the skin. The look itself is the package's style sheet, installed
// on the application; a window takes an element through the dynamic properties the style
// sheet selects on ("dsSkin", "dsKind", "dsShade"). Window thread only.
class SkinEngine
{
public:
    static SkinEngine &Instance();

    bool Load(const QString &name, int mode);
    void Exit();
    bool SkinWindow(QWidget *window, int kind, const QString &name, int flag);
    bool SetDrawItemVisible(QWidget *window, int firstItem, int lastItem, int visible, int redraw);
    bool AdjustColor(int hue, int saturation, int mode);
    bool IsLoaded() const { return package != nullptr; }

    // For the title strip painter: the element a window carries, and the package's
    // colours and pictures after the adjustment.
    const SkinElement *ElementOf(const QWidget *window) const;
    QColor Color(const QString &name) const;
    QPixmap Picture(const SkinElement &element) const;

private:
    SkinEngine();
    void InstallLook();
    QPalette ApplicationPalette() const;
    void Track(QWidget *window);
    void Unskin(QWidget *window);
    int DrawItemBit(int item) const;

    std::unique_ptr<SkinPackage> package;
    ColorAdjustment adjustment;
    bool paletteMode = false;
    QPalette originalPalette;
    QList<QPointer<QWidget>> windows;
    TitleStripPainter titlePainter;
};
