// One device as portico-scan reports it: its family, the local adapter its
// answer came in on, and the fields of the family's record in the family's
// own order. Plain values, built on the window thread from a family's model.
#pragma once

#include <QString>
#include <optional>
#include <vector>

enum class ScanFamily { kSmart, kMpeg4, kDedicated, kDh };

// "smart", "mpeg4", "dedicated" or "dh": the names of --family and of the output.
QString ScanFamilyName(ScanFamily family);

struct ScanField {
    QString key;  // the JSON member and the CSV column
    QString text; // as the device reported it
    // Set for fields the record holds as a number (ports, codes): JSON writes
    // them as numbers.
    std::optional<qint64> number;
};

// The local adapter an answer came in on; both texts empty when it is not known.
struct ScanAdapter {
    QString name;
    QString address;
};

struct ScanRecord {
    ScanFamily family = ScanFamily::kSmart;
    ScanAdapter adapter;
    std::vector<ScanField> fields;

    // The field with this key, or null.
    const ScanField *Field(const QString &key) const;
};

// Builders of fields, so that every family spells them the same way.
ScanField TextField(const QString &key, const QString &text);
ScanField NumberField(const QString &key, qint64 number);
