#include "Family.h"

#include <algorithm>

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

std::vector<SchemaColumn> Family::ListColumns() const
{
    std::vector<SchemaColumn> shown;
    std::copy_if(columns.begin(), columns.end(), std::back_inserter(shown),
                 [](const SchemaColumn &column) { return column.listColumn >= 0; });
    std::sort(shown.begin(), shown.end(), [](const SchemaColumn &a, const SchemaColumn &b) {
        return a.listColumn < b.listColumn;
    });
    return shown;
}
