#include "PageRegistration.h"

#include "CPageAllDevice.h"
#include "CPageDh.h"
#include "CPageFuho.h"
#include "CPageHxws.h"
#include "CPageImagia.h"

namespace
{

using SidePageFactory = std::unique_ptr<QWidget> (*)();

// By navigation index, as kPageTable.
constexpr std::array<SidePageFactory, kPageCount> kSidePages{
    &MakeSidePage<CPageAllDevice>, &MakeSidePage<CPageImagia>, &MakeSidePage<CPageFuho>,
    &MakeSidePage<CPageHxws>,      &MakeSidePage<CPageDh>,
};

} // namespace

PageRegistrations PlainPageRegistrations(const ListPageFactory &createListPage)
{
    PageRegistrations pages;
    for (int index = 0; index < kPageCount; ++index) {
        pages.push_back({kPageTable[index],
                         kSidePages[index],
                         [createListPage, index] { return createListPage(index); },
                         {}});
    }
    return pages;
}

std::vector<CredentialField> CredentialFieldsOf(const PageRegistrations &pages)
{
    std::vector<CredentialField> fields;
    for (const PageRegistration &page : pages)
        fields.insert(fields.end(), page.credentials.begin(), page.credentials.end());
    return fields;
}
