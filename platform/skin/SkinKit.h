#pragma once

#include <QString>
#include <functional>

class QWidget;

// The skin kit: loads a skin package (see docs/skin-package.md) and gives the program's
// windows its look through Qt style sheets and palettes. Every function is called on the
// window (GUI) thread only; none of them calls back on another thread.

// Loads the package `name`: a bare name is looked up in the program's folder, then in the
// working folder. `mode` 1 also gives the application palette (selection highlight, tool
// tips, plain windows) the skin's colours; mode 0 skins only windows passed to dsSkinWindow.
// False, with no skin loaded, when the package is missing or damaged or the mode is unknown.
// Loading again replaces the skin loaded before.
bool dsLoadSkin(const QString &name, int mode);

// Takes the skin off every skinned window and releases the package. Safe to call when no
// skin is loaded.
void dsExitSkin();

// Gives `window` the skin element `name`, which must be an element of kind `kind` in the
// package. `flag` 1 restyles the window and its children at once; 0 only marks the window,
// and the look applies when Qt next polishes it (a window not yet shown, when first shown).
// False, leaving the window unchanged, when no skin is loaded, the window is null, or the
// package has no such element of that kind.
bool dsSkinWindow(QWidget *window, int kind, const QString &name, int flag);

// Shading: the package defines numbered draw items (101 to 106), each a shading of a
// skinned window's background. Makes the items firstItem..lastItem (either order, bounds
// included) visible (visible 1) or hidden (visible 0) on `window`; items the package does not
// define are ignored. When several items are visible the lowest-numbered one is drawn; none
// leaves the background flat. `redraw` 1 repaints at once; 0 defers it to the next repaint.
bool dsSetDrawItemVisible(QWidget *window, int firstItem, int lastItem, int visible, int redraw);

// Shifts every colour of the skin (see ColorAdjustment.h for `hue` and `saturation`).
// `mode` 0 measures the shift from the package's own colours, so repeating a call changes
// nothing; other modes are refused. False when no skin is loaded.
bool dsAdjustColor(int hue, int saturation, int mode);

// A modal message box with `text` and `caption` as given, the icon the flags name (0x10
// error, 0x20 question, 0x30 warning, 0x40 information, otherwise none) and one OK button, or
// the buttons Yes and No with 0x4 (No the default). `owner` may be null. Returns 1 (OK), or 6
// (Yes) or 7 (No). Works with or without a loaded skin.
int dsMessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned flags);

namespace platform::skin
{

// The window kinds the program passes to dsSkinWindow.
inline constexpr int kKindDialog = 100;
inline constexpr int kKindTitleButton = 103;
inline constexpr int kKindStatic = 106;

// Message box flags the program uses.
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconInformation = 0x40;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconWarning = 0x30;
inline constexpr unsigned kButtonsYesNo = 0x4;
inline constexpr int kResultOk = 1;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;

// When set, dsMessageBox calls the hook instead of showing a box and returns its result,
// so tests can capture messages without any window. An empty function removes the hook.
using MessageBoxHook =
    std::function<int(QWidget *owner, const QString &text, const QString &caption, unsigned flags)>;
void SetMessageBoxHook(MessageBoxHook hook);

// True while a skin package is loaded.
bool IsSkinLoaded();

} // namespace platform::skin
