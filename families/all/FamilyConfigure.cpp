/*
 * Maps a family code to that family's configure function by exact comparison, giving null for a
 * code without an entry.
 */
#include "FamilyConfigure.h"

#include <array>

namespace
{

struct FamilyEntry {
    const QString &code;
    FamilyConfigureFunction configure;
};

} // namespace

FamilyConfigureFunction FamilyConfigureFor(const QString &familyCode)
{
    // Built on each call; the entries refer to the code strings instead of copying them.
    const std::array<FamilyEntry, 4> families{{
        {FamilyCode::kMpeg4, &ConfigureMpeg4Device},
        {FamilyCode::kDedicated, &ConfigureDedicatedDevice},
        {FamilyCode::kSmart, &ConfigureSmartDevice},
        {FamilyCode::kDh, &ConfigureDhDevice},
    }};
    for (const FamilyEntry &family : families) {
        if (family.code == familyCode)
            return family.configure;
    }
    return nullptr;
}
