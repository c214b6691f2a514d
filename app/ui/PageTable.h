#pragma once

#include "UiText.h"
#include <QStringView>
#include <array>

// A navigation entry: the item's caption and control id and the skin element of its title
// button. kPageTable holds the five entries of the plain main window, by index, which shows
// list page i for item i; the program's families register their own.
struct PageTableEntry {
    QStringView caption;
    int itemId;
    QStringView titleButtonSkin;
    QStringView shortName; // names the entry in file names
};

inline constexpr int kPageCount = 5;
// The control ids of the navigation items: the all-devices item's, and every family item's.
inline constexpr int kAllDevicesItemId = 32001;
inline constexpr int kFamilyItemId = 32002;

inline constexpr std::array<PageTableEntry, kPageCount> kPageTable{{
    {PORTICO_TRANSLATE_NOOP("PageTable", "所有设备"), kAllDevicesItemId, u"mnu_alldev", u"alldev"},
    {PORTICO_TRANSLATE_NOOP("PageTable", "MPEG4设备"), kFamilyItemId, u"mnu_imagia", u"imagia"},
    {PORTICO_TRANSLATE_NOOP("PageTable", "智慧型设备"), kFamilyItemId, u"mnu_fuho", u"fuho"},
    {PORTICO_TRANSLATE_NOOP("PageTable", "专用型设备"), kFamilyItemId, u"mnu_hxws", u"hxws"},
    {PORTICO_TRANSLATE_NOOP("PageTable", "大华设备"), kFamilyItemId, u"mnu_dh", u"dh"},
}};
