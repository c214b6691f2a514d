#pragma once

#include "UiText.h"

#include <QStringView>

// A navigation entry: the item's caption and control id and the skin element of its title
// button. Each entry of the program's family table carries one, its caption marked for
// translation in the "PageTable" context (PORTICO_TRANSLATE_NOOP).
struct PageTableEntry {
    QStringView caption;
    int itemId;
    QStringView titleButtonSkin;
    QStringView shortName; // names the entry in file names
};

// The design's entries (all devices, MPEG4, smart, dedicated, DH), whose pages the main
// window creates and deletes in the design's orders; further entries follow them.
inline constexpr int kPageCount = 5;
// The control ids of the navigation items: the all-devices item's, and every family item's.
inline constexpr int kAllDevicesItemId = 32001;
inline constexpr int kFamilyItemId = 32002;
