#include "ToyFamilies.h"

#include "AllDevicesRegistration.h"
#include "ProgramFamilies.h"
#include "SchemaPageRegistration.h"
#include "ToyFamily.h"

namespace
{

bool ReaddressToyDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done)
{
    ToyReaddressed().emplace_back(device.mac, address.ip);
    done({true, {}});
    return true;
}

} // namespace

std::vector<std::pair<QString, QString>> &ToyReaddressed()
{
    static std::vector<std::pair<QString, QString>> asked;
    return asked;
}

const FamilyRegistrations &ToyFamilies()
{
    static const FamilyRegistrations families = [] {
        FamilyRegistrations table = ProgramFamilies();
        table.front() = AllDevicesRegistration(&ToyFamilies);
        table.push_back(SchemaPageRegistration(ToyFamily(), nullptr, &ReaddressToyDevice));
        return table;
    }();
    return families;
}
