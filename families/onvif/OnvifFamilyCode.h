// The code of the ONVIF family's items in the all-devices list.
#pragma once

#include <QString>

inline const QString kOnvifFamilyCode = QStringLiteral("20");
