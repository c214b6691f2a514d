/*
 * Pairs each entry of kPageTable with the side page and the list page factory of the same index,
 * in navigation order.
 */
#include "PlainPageRegistrations.h"

#include "CEmptySidePage.h"
#include "CPageAllDevice.h"

namespace
{

using SidePageFactory = std::unique_ptr<QWidget> (*)();

// By navigation index, as kPageTable.
constexpr std::array<SidePageFactory, kPageCount> kSidePages{
    &MakeSidePage<CPageAllDevice>, &MakeSidePage<CEmptySidePage>, &MakeSidePage<CEmptySidePage>,
    &MakeSidePage<CEmptySidePage>, &MakeSidePage<CEmptySidePage>,
};

} // namespace

PageRegistrations PlainPageRegistrations(const ListPageFactory &createListPage)
{
    PageRegistrations pages;
    for (int index = 0; index < kPageCount; ++index) {
        // The factory is captured by copy: the lambda outlives this call, and the default argument
        // is only a temporary.
        pages.push_back({kPageTable[index],
                         kSidePages[index],
                         [createListPage, index] { return createListPage(index); },
                         {}});
    }
    return pages;
}
