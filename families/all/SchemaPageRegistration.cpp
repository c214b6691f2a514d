#include "SchemaPageRegistration.h"

#include "CEmptySidePage.h"
#include "CFamilyListPage.h"

#include <utility>

namespace
{

constexpr QStringView kItemSkin = u"mnu_family";

} // namespace

FamilyRegistration SchemaPageRegistration(Family family, FamilyConfigureFunction configure,
                                          BatchReaddressFunction readdress)
{
    FamilyRegistration registration;
    registration.family = std::move(family);
    const Family &described = registration.family;
    // The short name views the stem of the description the table keeps.
    registration.page.entry = {described.caption, kFamilyItemId, kItemSkin, described.stem};
    registration.page.credentials = described.credentials;
    registration.page.createSidePage = &MakeSidePage<CEmptySidePage>;
    registration.page.createListPage = [described, configure, readdress] {
        return std::unique_ptr<IListPage>(
            std::make_unique<CFamilyListPage>(described, configure, readdress));
    };
    registration.familyCode = described.familyCode;
    registration.configure = configure;
    registration.readdress = readdress;
    registration.refresh = AllDevicesRefresh::kSearch;
    return registration;
}
