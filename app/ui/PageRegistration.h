// What the main window needs of one navigation entry: the item's caption, id
// and title button skin, the side page the item shows and the list page the
// panel shows. The main window reads a table of these, in navigation order:
// entry i is navigation index i. Window thread only.
#pragma once

#include "Family.h"
#include "IListPage.h"
#include "PageTable.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

struct PageRegistration {
    PageTableEntry entry;
    // Builds the item's side page, constructed and created, without a parent.
    std::function<std::unique_ptr<QWidget>()> createSidePage;
    // Builds the list page, constructed but not yet created.
    std::function<std::unique_ptr<IListPage>()> createListPage;
    // What the passwords box asks for the entry's family; none for no family.
    std::vector<CredentialField> credentials;
};

using PageRegistrations = std::vector<PageRegistration>;

// Every entry's credential fields, in navigation order.
std::vector<CredentialField> CredentialFieldsOf(const PageRegistrations &pages);

// A side page of that class, constructed and created (createSidePage).
template <typename SidePage> std::unique_ptr<QWidget> MakeSidePage()
{
    auto page = std::make_unique<SidePage>();
    page->Create();
    return page;
}

// A list page of that class, constructed (createListPage).
template <typename ListPage> std::unique_ptr<IListPage> MakeListPage()
{
    return std::make_unique<ListPage>();
}
