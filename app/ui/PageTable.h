#pragma once

#include <QStringView>
#include <array>

// The five entries of the navigation bar, by index: the item's caption and control id and
// the skin element of its title button. Index i shows list page i.
struct PageTableEntry {
    QStringView caption;
    int itemId;
    QStringView titleButtonSkin;
    QStringView shortName; // names the entry in file names
};

inline constexpr int kPageCount = 5;

inline constexpr std::array<PageTableEntry, kPageCount> kPageTable{{
    {u"所有设备", 32001, u"mnu_alldev", u"alldev"},
    {u"MPEG4设备", 32002, u"mnu_imagia", u"imagia"},
    {u"智慧型设备", 32002, u"mnu_fuho", u"fuho"},
    {u"专用型设备", 32002, u"mnu_hxws", u"hxws"},
    {u"大华设备", 32002, u"mnu_dh", u"dh"},
}};
