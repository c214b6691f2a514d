// What every consumer needs to know of a device family without widgets: its
// names, its family code, the columns of its list, the credentials it logs
// in with, the rule by which two records are the same device, and how its
// session is made. A family describes itself once (`<Stem>Family()` in its
// folder); the program's table lists the descriptions, and the list pages,
// the merged list, the passwords box, the export and portico-scan read them.
#pragma once

#include "DeviceRecord.h"
#include "DeviceSession.h"
#include "SameDevice.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

// How a column sorts at a header click (the list's own sort rules).
enum class ColumnSort { kText, kNumber, kIpv4 };

// One value of the family's records, in the order of the records' values and
// of portico-scan's columns; the family's list shows it in column
// `listColumn`, or not at all.
struct SchemaColumn {
    QString key;
    // The heading, untranslated, in the translation context of the family's
    // page; empty for a value the list does not show (the scan and the export
    // still carry it).
    QStringView heading;
    int width = 0;
    ColumnSort sort = ColumnSort::kText;
    // Held as a number: JSON writes it as one.
    bool number = false;
    // The list's column, from 0; -1 for a value the list does not show.
    int listColumn = -1;
};

// One credential the family logs in with, as the passwords box asks for it.
struct CredentialField {
    // The key in the credential store.
    QString storeKey;
    // The label, untranslated, in the passwords box's translation context.
    QStringView label;
    // A password (masked, never shown) rather than a user name.
    bool secret = true;
    // What an empty entry stands for (a user name's default).
    QString emptyMeans;
};

// What a session is given: the adapters to search on (empty for all), and
// the login to use when the family logs in (empty: the credential store).
struct SessionSettings {
    QStringList interfaces;
    QString user;
    QString password;
    bool loginGiven = false;
};

struct Family {
    // The name of --family and of portico-scan's output: "smart", "dh", ...
    QString stem;
    // The navigation caption, untranslated, in the "PageTable" context.
    QStringView caption;
    // The code of the family's items in the merged list.
    QString familyCode;
    std::vector<SchemaColumn> columns;
    // The translation context of the column headings: the family's page.
    const char *headingContext = "";
    std::vector<CredentialField> credentials;
    // The merged list's rule for a device of this family that it may already list,
    // and the keys of the values that its kMacAndAddress and kFamilyKey tests read.
    SameDeviceRule sameDevice;
    QString sameDeviceAddress;
    QString sameDeviceFamilyKey;
    std::function<std::unique_ptr<DeviceSession>(const SessionSettings &settings,
                                                 DeviceSessionEvents &events)>
        createSession;

    // The column under `key`, or null.
    const SchemaColumn *Column(const QString &key) const;
    // The columns the list shows, in the list's order.
    std::vector<SchemaColumn> ListColumns() const;
    // What a record of this family brings to its same-device tests.
    SameDeviceKeys SameDeviceKeysOf(const DeviceRecord &record) const;
};

using Families = std::vector<Family>;
