#include "ProgramFamilies.h"

#include "AllDevicesRegistration.h"
#include "DhRegistration.h"
#include "FuhoRegistration.h"
#include "HxwsRegistration.h"
#include "ImagiaRegistration.h"
#include "OnvifRegistration.h"

const FamilyRegistrations &ProgramFamilies()
{
    static const FamilyRegistrations families{
        AllDevicesRegistration(&ProgramFamilies),
        ImagiaRegistration(),
        FuhoRegistration(),
        HxwsRegistration(),
        DhRegistration(),
        OnvifRegistration(),
    };
    return families;
}
