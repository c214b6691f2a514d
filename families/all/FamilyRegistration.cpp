/*
 * Answers the questions put to the table of registrations: its pages, the functions stored under a
 * family code, and the entries a refresh concerns. Nothing here changes the table, and results are
 * indices or copies.
 */
#include "FamilyRegistration.h"

#include <algorithm>

PageRegistrations NavigationPages(const FamilyRegistrations &families)
{
    PageRegistrations pages;
    pages.reserve(families.size());
    for (const FamilyRegistration &family : families)
        pages.push_back(family.page);
    return pages;
}

FamilyConfigureFunction FamilyConfigureFor(const FamilyRegistrations &families,
                                           const QString &familyCode)
{
    for (const FamilyRegistration &family : families) {
        // An empty code marks an entry that is no family, so asking for an empty code gives null.
        if (!family.familyCode.isEmpty() && family.familyCode == familyCode)
            return family.configure;
    }
    return nullptr;
}

BatchReaddressFunction BatchReaddressFor(const FamilyRegistrations &families,
                                         const QString &familyCode)
{
    for (const FamilyRegistration &family : families) {
        if (!family.familyCode.isEmpty() && family.familyCode == familyCode)
            return family.readdress;
    }
    return nullptr;
}

std::vector<int> RefreshedEntries(const FamilyRegistrations &families, AllDevicesRefresh refresh)
{
    std::vector<int> indices;
    for (int index = 0; index < int(families.size()); ++index) {
        if (families[index].refresh == refresh)
            indices.push_back(index);
    }
    // Stable, so equal orders keep table order: orders 2, 1, 1 at indices 0, 1, 2 give 1, 2, 0.
    std::stable_sort(indices.begin(), indices.end(), [&families](int left, int right) {
        return families[left].refreshOrder < families[right].refreshOrder;
    });
    return indices;
}
