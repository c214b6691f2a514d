// One device as its family reports it, whatever the family: typed values
// under the keys of the family's schema (Family.h), the family's code,
// the device's identity (its MAC, or the family's own key when a device has
// none), the local adapter its answer came in on, and the family's own
// record, which only that family's code reads (its settings dialog, its
// commands). A plain value: copied freely between the session, the lists,
// the export and the scan. Any thread may hold one; sessions build them on
// the window thread.
#pragma once

#include <QString>
#include <any>
#include <optional>
#include <vector>

// The keys of the values that more than one family reports; a family adds
// keys of its own in its schema. They are the JSON members and the CSV
// headings of portico-scan.
namespace RecordKey
{
inline const QString kName = QStringLiteral("name");
inline const QString kIp = QStringLiteral("ip");
inline const QString kHttpPort = QStringLiteral("httpPort");
inline const QString kMac = QStringLiteral("mac");
inline const QString kNetmask = QStringLiteral("netmask");
inline const QString kGateway = QStringLiteral("gateway");
inline const QString kRtspPort = QStringLiteral("rtspPort");
inline const QString kDns1 = QStringLiteral("dns1");
inline const QString kDns2 = QStringLiteral("dns2");
inline const QString kManufacturer = QStringLiteral("manufacturer");
inline const QString kModel = QStringLiteral("model");
inline const QString kFirmware = QStringLiteral("firmware");
inline const QString kSerialNumber = QStringLiteral("serialNumber");
} // namespace RecordKey

struct RecordValue {
    QString key;
    // As the device reported it, for display and text formats.
    QString text;
    // Set for values the family holds as a number (ports, codes).
    std::optional<qint64> number;

    friend bool operator==(const RecordValue &, const RecordValue &) = default;
};

// The local adapter an answer came in on; both texts empty when not known.
struct RecordAdapter {
    QString name;
    QString address;

    friend bool operator==(const RecordAdapter &, const RecordAdapter &) = default;
};

struct DeviceRecord {
    QString familyCode;
    QString identity;
    RecordAdapter adapter;
    // In the order of the family's schema; a value the device did not report
    // is absent or empty.
    std::vector<RecordValue> values;
    // The family's own record, as its transport decoded it.
    std::any raw;

    // The value under `key`, or null.
    const RecordValue *Value(const QString &key) const;
    // The text under `key`; empty when absent.
    QString Text(const QString &key) const;
    // Sets the value under `key`, appending it when absent.
    void Set(const QString &key, const QString &text);
    void SetNumber(const QString &key, qint64 number);

    // The family's own record, or null when it holds another type.
    template <typename Raw> const Raw *RawAs() const { return std::any_cast<Raw>(&raw); }
};

// "ip:port" as device lists show an address: the IP and the port, or nullopt
// when the text is not a dotted IPv4 address followed by ":" and a decimal
// port of 1 to 65535. The one place that splits such a text.
struct HostAndPort {
    QString ip;
    int port = 0;
};
std::optional<HostAndPort> ParseHostAndPort(const QString &text);
