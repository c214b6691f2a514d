/*
 * Builds the registration from a fixed navigation entry and two factories, so registering creates
 * no page.
 */
#include "AllDevicesRegistration.h"

#include "CAllDeviceDlg.h"
#include "CPageAllDevice.h"
#include "UiText.h"

FamilyRegistration AllDevicesRegistration(FamilyTable families)
{
    FamilyRegistration registration;
    registration.page.entry = {PORTICO_TRANSLATE_NOOP("PageTable", "所有设备"), kAllDevicesItemId,
                               u"mnu_alldev", u"alldev"};
    registration.page.createSidePage = &MakeSidePage<CPageAllDevice>;
    // The table is captured by value because the factory is called after this function has
    // returned.
    registration.page.createListPage = [families] {
        return std::unique_ptr<IListPage>(std::make_unique<CAllDeviceDlg>(families));
    };
    return registration;
}
