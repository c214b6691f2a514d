/*
 * Gives each family its output name and builds and finds the fields of a record, a number field
 * holding both its decimal text and its value.
 */
#include "ScanRecord.h"

using namespace Qt::StringLiterals;

QString ScanFamilyName(ScanFamily family)
{
    switch (family) {
    case ScanFamily::kSmart:
        return u"smart"_s;
    case ScanFamily::kMpeg4:
        return u"mpeg4"_s;
    case ScanFamily::kDedicated:
        return u"dedicated"_s;
    case ScanFamily::kDh:
        return u"dh"_s;
    }
    return QString();
}

const ScanField *ScanRecord::Field(const QString &key) const
{
    // The first field with the key wins; the pointer is valid only while fields is unchanged.
    for (const ScanField &field : fields) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

ScanField TextField(const QString &key, const QString &text)
{
    return {key, text, std::nullopt};
}

ScanField NumberField(const QString &key, qint64 number)
{
    return {key, QString::number(number), number};
}
