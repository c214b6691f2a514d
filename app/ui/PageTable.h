#pragma once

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
    {u"所有设备", kAllDevicesItemId, u"mnu_alldev", u"alldev"},
    {u"MPEG4设备", kFamilyItemId, u"mnu_imagia", u"imagia"},
    {u"智慧型设备", kFamilyItemId, u"mnu_fuho", u"fuho"},
    {u"专用型设备", kFamilyItemId, u"mnu_hxws", u"hxws"},
    {u"大华设备", kFamilyItemId, u"mnu_dh", u"dh"},
}};
