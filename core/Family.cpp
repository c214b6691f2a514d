#include "Family.h"

const SchemaColumn *Family::Column(const QString &key) const
{
    for (const SchemaColumn &column : columns) {
        if (column.key == key)
            return &column;
    }
    return nullptr;
}

SameDeviceKeys Family::SameDeviceKeysOf(const DeviceRecord &record) const
{
    SameDeviceKeys keys;
    if (!sameDeviceAddress.isEmpty())
        keys.address = record.Text(sameDeviceAddress);
    if (!sameDeviceFamilyKey.isEmpty())
        keys.familyKey = record.Text(sameDeviceFamilyKey);
    return keys;
}
