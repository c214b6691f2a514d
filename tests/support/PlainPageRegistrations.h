// The main window of the design's five entries without their families: each
// entry has its plain list page unless a test builds its own, so that the
// window's own behaviour is tested without a family's work.
#pragma once

#include "CPlainListPage.h"
#include "PageRegistration.h"

#include <array>
#include <functional>
#include <memory>

// Builds the list page of navigation index 0 to 4 (all devices, MPEG4, smart, dedicated,
// DH), constructed but not yet created.
using ListPageFactory = std::function<std::unique_ptr<IListPage>(int index)>;

// The design's five navigation entries, by index.
inline constexpr std::array<PageTableEntry, kPageCount> kPageTable{{
    {PORTICO_TRANSLATE_NOOP("PageTable", "所有设备"), kAllDevicesItemId, u"mnu_alldev", u"alldev"},
    {PORTICO_TRANSLATE_NOOP("PageTable", "MPEG4设备"), kFamilyItemId, u"mnu_imagia", u"imagia"},
    {PORTICO_TRANSLATE_NOOP("PageTable", "智慧型设备"), kFamilyItemId, u"mnu_fuho", u"fuho"},
    {PORTICO_TRANSLATE_NOOP("PageTable", "专用型设备"), kFamilyItemId, u"mnu_hxws", u"hxws"},
    {PORTICO_TRANSLATE_NOOP("PageTable", "大华设备"), kFamilyItemId, u"mnu_dh", u"dh"},
}};

// The five entries of kPageTable, the all-devices one with its side page and the others
// with empty ones, and the list pages that `createListPage` builds.
PageRegistrations
PlainPageRegistrations(const ListPageFactory &createListPage = &CPlainListPage::Make);
