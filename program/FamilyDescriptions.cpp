#include "FamilyDescriptions.h"

#include "DhFamily.h"
#include "FuhoFamily.h"
#include "HxwsFamily.h"
#include "ImagiaFamily.h"
#include "OnvifFamily.h"

const Families &ProgramFamilyDescriptions()
{
    static const Families families{
        FuhoFamily(), ImagiaFamily(), HxwsFamily(), DhFamily(), OnvifFamily(),
    };
    return families;
}
