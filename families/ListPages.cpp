#include "ListPages.h"

#include "CPlainListPage.h"

std::unique_ptr<IListPage> CreateListPage(int index)
{
    return CPlainListPage::Make(index);
}
