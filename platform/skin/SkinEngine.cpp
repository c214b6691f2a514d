/*
 * Puts a loaded skin package on the application and its windows, and takes it off again. Load
 * removes any earlier skin, saves the palette and calls InstallLook; AdjustColor calls InstallLook
 * again with a new shift. SkinWindow and SetDrawItemVisible mark windows with dynamic properties
 * and enter them in the windows list, which Exit walks to undo the marks. Color and Picture
 * compute from the package on each request.
 */
#include "SkinEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace
{

constexpr char kSkinProperty[] = "dsSkin";
constexpr char kKindProperty[] = "dsKind";
constexpr char kShadeProperty[] = "dsShade";
constexpr char kDrawItemsProperty[] = "dsDrawItems";
constexpr char kIconProperty[] = "dsIcon";
constexpr int kButtonIconSize = 18;
constexpr int kLoadSkinOnly = 0;
constexpr int kLoadWithPalette = 1;
constexpr int kAdjustFromPackage = 0;

// Null when there is no application object or only a QCoreApplication, which has no style sheet;
// Load then refuses.
QApplication *Application()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

// Property selectors take effect when a widget is polished, so a changed property needs this
// round. Children are included because a rule may select them through the window.
void Repolish(QWidget *window)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : std::as_const(widgets)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
    window->update();
}

void SetPictureIcon(QWidget *window, const QPixmap &picture)
{
    auto *button = qobject_cast<QAbstractButton *>(window);
    if (!button)
        return;
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    button->setProperty(kIconProperty, true);
}

// Touches only icons that SetPictureIcon marked, so an icon the program gave the button itself
// stays.
void ClearPictureIcon(QWidget *window)
{
    auto *button = qobject_cast<QAbstractButton *>(window);
    if (!button || !button->property(kIconProperty).toBool())
        return;
    button->setIcon(QIcon());
    button->setProperty(kIconProperty, QVariant());
}

} // namespace

SkinEngine &SkinEngine::Instance()
{
    static SkinEngine engine;
    return engine;
}

SkinEngine::SkinEngine() : titlePainter(*this) {}

bool SkinEngine::Load(const QString &name, int mode)
{
    // Comes before every check, so a refused load also ends the earlier skin. It also restores the
    // palette, which keeps the old skin's colours out of originalPalette below.
    Exit();
    if ((mode != kLoadSkinOnly && mode != kLoadWithPalette) || !Application())
        return false;
    package = SkinPackage::Open(SkinPackage::Locate(name));
    if (!package)
        return false;
    adjustment = ColorAdjustment();
    paletteMode = mode == kLoadWithPalette;
    originalPalette = QApplication::palette();
    InstallLook();
    return true;
}

void SkinEngine::Exit()
{
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (window)
            Unskin(window);
    }
    windows.clear();
    if (package) {
        if (paletteMode)
            QApplication::setPalette(originalPalette);
        Application()->setStyleSheet(QString());
    }
    package.reset();
}

bool SkinEngine::SkinWindow(QWidget *window, int kind, const QString &name, int flag)
{
    if (!package || !window)
        return false;
    const SkinElement *element = package->Element(name);
    if (!element || element->kind != kind)
        return false;
    window->setProperty(kSkinProperty, name);
    window->setProperty(kKindProperty, kind);
    // Without this attribute a custom QWidget subclass does not draw its style sheet background.
    window->setAttribute(Qt::WA_StyledBackground);
    ClearPictureIcon(window);
    if (!element->picture.isEmpty() && element->label.isEmpty())
        SetPictureIcon(window, Picture(*element));
    // Removed first so that a window changing to an element without a label loses the painter.
    window->removeEventFilter(&titlePainter);
    if (!element->label.isEmpty())
        window->installEventFilter(&titlePainter);
    Track(window);
    if (flag == 1)
        Repolish(window);
    return true;
}

bool SkinEngine::SetDrawItemVisible(QWidget *window, int firstItem, int lastItem, int visible,
                                    int redraw)
{
    if (!package || !window)
        return false;
    const auto [low, high] = std::minmax(firstItem, lastItem);
    // One bit per draw item the package defines; a window without the property starts at 0, with
    // all of them hidden.
    int mask = window->property(kDrawItemsProperty).toInt();
    for (int item : package->drawItems()) {
        if (item < low || item > high)
            continue;
        const int bit = DrawItemBit(item);
        mask = visible == 1 ? mask | bit : mask & ~bit;
    }
    window->setProperty(kDrawItemsProperty, mask);
    // The style sheet selects on a single number, so the mask is reduced to the lowest visible
    // item: 104 and 102 give 102. 0 stands for none and removes the property.
    int shown = 0;
    for (int item : package->drawItems()) {
        if ((mask & DrawItemBit(item)) && (shown == 0 || item < shown))
            shown = item;
    }
    window->setProperty(kShadeProperty, shown == 0 ? QVariant() : QVariant(shown));
    // Needed here too, since a window may be shaded without ever going through SkinWindow, and
    // Exit must still find it.
    Track(window);
    if (redraw == 1)
        Repolish(window);
    return true;
}

bool SkinEngine::AdjustColor(int hue, int saturation, int mode)
{
    if (!package || mode != kAdjustFromPackage)
        return false;
    const ColorAdjustment requested(hue, saturation);
    // Compares the values after wrapping and clamping: hue 400 following hue 40 is no change and
    // skips the reinstall.
    if (requested == adjustment)
        return true;
    adjustment = requested;
    InstallLook();
    return true;
}

const SkinElement *SkinEngine::ElementOf(const QWidget *window) const
{
    if (!package)
        return nullptr;
    return package->Element(window->property(kSkinProperty).toString());
}

QColor SkinEngine::Color(const QString &name) const
{
    if (!package || !package->palette().contains(name))
        return {};
    // Starts from the package's own value, so a new shift replaces the last one instead of adding
    // to it.
    return adjustment.Apply(package->palette().value(name));
}

QPixmap SkinEngine::Picture(const SkinElement &element) const
{
    if (!package || element.picture.isEmpty())
        return {};
    QImage image = package->Picture(element.picture);
    if (adjustment == ColorAdjustment())
        return QPixmap::fromImage(image);
    // setPixelColor does not work on indexed images, so the picture is brought to a direct colour
    // format first.
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, adjustment.Apply(image.pixelColor(x, y)));
    }
    return QPixmap::fromImage(image);
}

void SkinEngine::InstallLook()
{
    Application()->setStyleSheet(
        SkinStyleSheet::Expand(package->styleSheet(), package->palette(), adjustment));
    if (paletteMode)
        QApplication::setPalette(ApplicationPalette());
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (!window)
            continue;
        // An icon holds colours already shifted and must be made anew. The mark is set only for an
        // element with a picture, so ElementOf finds one.
        if (window->property(kIconProperty).toBool())
            SetPictureIcon(window, Picture(*ElementOf(window)));
        window->update();
    }
}

QPalette SkinEngine::ApplicationPalette() const
{
    static const std::pair<const char16_t *, QPalette::ColorRole> kRoles[] = {
        {u"window", QPalette::Window},    {u"text", QPalette::WindowText},
        {u"text", QPalette::Text},        {u"base", QPalette::Base},
        {u"button", QPalette::Button},    {u"buttonText", QPalette::ButtonText},
        {u"accent", QPalette::Highlight}, {u"accentText", QPalette::HighlightedText},
    };
    // Starting from the saved palette leaves roles whose colour the package does not define as
    // they were before the skin.
    QPalette palette = originalPalette;
    for (const auto &[name, role] : kRoles) {
        const QColor color = Color(QString::fromUtf16(name));
        if (color.isValid())
            palette.setColor(role, color);
    }
    return palette;
}

void SkinEngine::Track(QWidget *window)
{
    // Drops windows destroyed since the last call, so the list does not grow as dialogs come and
    // go.
    windows.removeIf([](const QPointer<QWidget> &known) { return known.isNull(); });
    if (!windows.contains(window))
        windows.append(window);
}

void SkinEngine::Unskin(QWidget *window)
{
    for (const char *property : {kSkinProperty, kKindProperty, kShadeProperty, kDrawItemsProperty})
        window->setProperty(property, QVariant());
    ClearPictureIcon(window);
    window->removeEventFilter(&titlePainter);
    // Comes last, so the window is polished without the properties that the skin's rules select
    // on.
    Repolish(window);
}

// The bit is the item's position in the package's list: with 101, 103 and 106, item 103 gives 2. A
// mask therefore has meaning only for the package it was made with.
int SkinEngine::DrawItemBit(int item) const
{
    const qsizetype index = package->drawItems().indexOf(item);
    return index < 0 ? 0 : 1 << index;
}
