#include "Family.h"

const SchemaColumn *Family::Column(const QString &key) const
{
    for (const SchemaColumn &column : columns) {
        if (column.key == key)
            return &column;
    }
    return nullptr;
}
