// The program's table of pages and families: the navigation order, the page
// indices and what the all-devices page reads of each family.
#include "ProgramFamilies.h"

#include "CPageAllDevice.h"
#include "CPageDh.h"
#include "CPageFuho.h"
#include "CPageHxws.h"
#include "CPageImagia.h"
#include "CPageOnvif.h"
#include "CaseName.h"
#include "PlainPageRegistrations.h"

#include <QSet>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace
{

using SidePageTest = bool (*)(const QWidget *);

// Compares the page's dynamic type, so the match is exact: a class derived from SidePage gives
// false, where dynamic_cast would succeed. The page must not be null, since typeid on a
// dereferenced null pointer throws std::bad_typeid.
template <typename SidePage> bool IsSidePage(const QWidget *page)
{
    return typeid(*page) == typeid(SidePage);
}

// What is expected of one navigation entry besides its design. An empty familyCode marks a page
// that belongs to no family, and isSidePage points to the IsSidePage instance for the page's
// class.
struct Entry {
    QStringView shortName;
    QStringView familyCode;
    AllDevicesRefresh refresh;
    SidePageTest isSidePage;
};

// By navigation index.
constexpr Entry kEntries[] = {
    {u"alldev", u"", AllDevicesRefresh::kNone, &IsSidePage<CPageAllDevice>},
    {u"imagia", u"00", AllDevicesRefresh::kSearch, &IsSidePage<CPageImagia>},
    {u"fuho", u"11", AllDevicesRefresh::kSearch, &IsSidePage<CPageFuho>},
    {u"hxws", u"10", AllDevicesRefresh::kSearch, &IsSidePage<CPageHxws>},
    {u"dh", u"12", AllDevicesRefresh::kAddListed, &IsSidePage<CPageDh>},
    {u"onvif", u"20", AllDevicesRefresh::kSearch, &IsSidePage<CPageOnvif>},
};

// The entries after the design's five, by navigation index from kPageCount on.
constexpr PageTableEntry kAddedEntries[] = {
    {u"ONVIF设备", kFamilyItemId, u"mnu_onvif", u"onvif"},
};

// Joins the two design tables into one range of indices: below kPageCount the entry comes from
// kPageTable, from there on from kAddedEntries. With kPageCount at 5, index 5 reads
// kAddedEntries[0]. The second lookup is not range-checked, so the index has to stay below the
// size of kEntries.
const PageTableEntry &Design(int index)
{
    return index < kPageCount ? kPageTable.at(std::size_t(index))
                              : kAddedEntries[std::size_t(index - kPageCount)];
}

class ProgramFamiliesTest : public testing::TestWithParam<int>
{
};

TEST_P(ProgramFamiliesTest, EntryKeepsItsNavigationIndex)
{
    const int index = GetParam();
    const Entry &expected = kEntries[index];
    const FamilyRegistration &family = ProgramFamilies().at(index);
    const PageTableEntry &design = Design(index);
    EXPECT_EQ(family.page.entry.caption, design.caption);
    EXPECT_EQ(family.page.entry.itemId, design.itemId);
    EXPECT_EQ(family.page.entry.titleButtonSkin, design.titleButtonSkin);
    EXPECT_EQ(family.page.entry.shortName, expected.shortName);
    EXPECT_EQ(family.familyCode, expected.familyCode);
    EXPECT_EQ(family.refresh, expected.refresh);
    // A configure function goes with a family code: index 0 has an empty code and must have none,
    // the other entries must have one.
    EXPECT_EQ(family.configure != nullptr, !expected.familyCode.isEmpty());
    const std::unique_ptr<QWidget> sidePage = family.page.createSidePage();
    // Stops before the type check, which cannot take a null page. The unique_ptr frees the page
    // when the case ends.
    ASSERT_NE(sidePage, nullptr);
    EXPECT_TRUE(expected.isSidePage(sidePage.get()));
}

// Range leaves out its end, so six entries give the indices 0 to 5. Each case is named after the
// page's short name, which makes a failure readable without counting rows.
INSTANTIATE_TEST_SUITE_P(Navigation, ProgramFamiliesTest,
                         testing::Range(0, int(std::size(kEntries))),
                         [](const testing::TestParamInfo<int> &info) {
                             return CaseName(Design(info.param).shortName.toString().toStdString());
                         });

TEST(ProgramFamilies, HoldsOneEntryPerNavigationItem)
{
    // The cases above visit only the indices of kEntries, so an extra entry at the end of the
    // program's table would show up here alone.
    EXPECT_EQ(ProgramFamilies().size(), std::size(kEntries));
}

// A refresh searches the smart, MPEG4, dedicated and ONVIF families, in that
// order, and puts the DH family's listed devices back.
TEST(ProgramFamilies, RefreshSearchesInItsOwnOrder)
{
    // The numbers are navigation indices: fuho (2) is searched before imagia (1), then hxws (3)
    // and onvif (5). Comparing vectors checks the order as well as the members. Index 0 has kNone
    // and so belongs in neither list.
    EXPECT_EQ(RefreshedEntries(ProgramFamilies(), AllDevicesRefresh::kSearch),
              (std::vector<int>{2, 1, 3, 5}));
    EXPECT_EQ(RefreshedEntries(ProgramFamilies(), AllDevicesRefresh::kAddListed),
              std::vector<int>{4});
}

TEST(ProgramFamilies, ConfigureIsFoundByFamilyCode)
{
    // Starts at 1 because index 0 has an empty code, which must find nothing, as the last check
    // shows.
    for (int index = 1; index < int(std::size(kEntries)); ++index) {
        EXPECT_EQ(FamilyConfigureFor(ProgramFamilies(), kEntries[index].familyCode.toString()),
                  ProgramFamilies()[index].configure);
    }
    EXPECT_EQ(FamilyConfigureFor(ProgramFamilies(), u"99"_s), nullptr);
    EXPECT_EQ(FamilyConfigureFor(ProgramFamilies(), QString()), nullptr);
}

// The passwords box asks, in navigation order, for every login a family uses;
// an empty user name stands for "admin".
TEST(ProgramFamilies, CredentialFieldsFollowTheNavigationOrder)
{
    struct Field {
        QStringView label;
        bool secret;
        QStringView emptyMeans;
    };
    constexpr Field kFields[] = {
        {u"智慧型设备密码：", true, u""},       {u"专用型设备密码：", true, u""},
        {u"大华设备用户名：", false, u"admin"}, {u"大华设备密码：", true, u""},
        {u"ONVIF用户名：", false, u"admin"},    {u"ONVIF密码：", true, u""},
    };
    const std::vector<CredentialField> fields =
        CredentialFieldsOf(NavigationPages(ProgramFamilies()));
    // The loop reads kFields with the same index, so the sizes must agree before it runs.
    ASSERT_EQ(fields.size(), std::size(kFields));
    QSet<QString> keys;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].label, kFields[i].label) << i;
        EXPECT_EQ(fields[i].secret, kFields[i].secret) << i;
        EXPECT_EQ(fields[i].emptyMeans, kFields[i].emptyMeans) << i;
        // A set drops duplicates: if two of the six fields shared a store key, five keys would
        // remain and the count below would differ.
        keys.insert(fields[i].storeKey);
    }
    EXPECT_EQ(keys.size(), qsizetype(fields.size())) << "every field has a store entry of its own";
}

} // namespace
