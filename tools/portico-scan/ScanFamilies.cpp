/*
 * Builds, on first use, the fixed list of families that a scan walks, each with its stem, code,
 * column schema and a way to open a session. Construction goes in two steps: creating a session
 * turns the settings into a scanner factory, and the session receives that factory, which takes
 * the adapters as its argument. The order of the list is also the order in which families are
 * searched and output columns are merged.
 */
#include "ScanFamilies.h"

#include "DedicatedScanner.h"
#include "DhScanner.h"
#include "Mpeg4Scanner.h"
#include "ScannerSession.h"
#include "SmartScanner.h"

using namespace Qt::StringLiterals;

namespace
{

// The codes of the families' items in the merged list.
const QString kSmartCode = u"11"_s;
const QString kMpeg4Code = u"00"_s;
const QString kDedicatedCode = u"10"_s;
const QString kDhCode = u"12"_s;

SchemaColumn Text(const QString &key)
{
    return {key, {}, 0, ColumnSort::kText, false};
}

SchemaColumn Number(const QString &key)
{
    return {key, {}, 0, ColumnSort::kNumber, true};
}

// name, ip, httpPort, mac, netmask, gateway: what every family reports, the
// port as a number unless the family holds it as text.
std::vector<SchemaColumn> CommonColumns(bool portIsNumber)
{
    return {Text(RecordKey::kName),
            Text(RecordKey::kIp),
            portIsNumber ? Number(RecordKey::kHttpPort) : Text(RecordKey::kHttpPort),
            Text(RecordKey::kMac),
            Text(RecordKey::kNetmask),
            Text(RecordKey::kGateway)};
}

std::vector<SchemaColumn> WithColumns(std::vector<SchemaColumn> columns,
                                      std::initializer_list<SchemaColumn> more)
{
    columns.insert(columns.end(), more);
    return columns;
}

// For scanners that need neither settings nor adapters: the factory ignores its argument and
// default-constructs a new scanner on each call.
template <typename Scanner> ScannerSession::ScannerFactory Plain()
{
    return [](const ScanAdapters &) { return std::make_unique<Scanner>(); };
}

// The factory parameter is a plain function pointer, so a lambda passed for it must not capture
// anything; what it needs comes in through the settings.
Family ScannerFamily(const QString &stem, const QString &code, std::vector<SchemaColumn> columns,
                     ScannerSession::ScannerFactory (*factory)(const SessionSettings &))
{
    Family family;
    family.stem = stem;
    family.familyCode = code;
    family.columns = std::move(columns);
    // The code and the pointer are captured by value, because this closure is stored in the family
    // and runs long after the parameters are gone.
    family.createSession = [code, factory](const SessionSettings &settings,
                                           DeviceSessionEvents &events) {
        return std::make_unique<ScannerSession>(code, factory(settings), events);
    };
    return family;
}

// With chosen adapters the dedicated search leaves only from their addresses.
ScannerSession::ScannerFactory DedicatedFactory(const SessionSettings &settings)
{
    // Copied out of the settings, so that the factory does not depend on how long they live.
    const QStringList interfaces = settings.interfaces;
    return [interfaces](const ScanAdapters &adapters) {
        return std::make_unique<DedicatedScanner>(adapters.AddressesOf(interfaces));
    };
}

} // namespace

const Families &ScanFamilies()
{
    static const Families families{
        ScannerFamily(
            u"smart"_s, kSmartCode,
            WithColumns(CommonColumns(true), {Number(RecordKey::kRtspPort), Text(RecordKey::kDns1),
                                              Text(RecordKey::kDns2), Text(u"typeTag"_s),
                                              Number(u"kind"_s), Number(u"value510"_s)}),
            [](const SessionSettings &) { return Plain<SmartScanner>(); }),
        ScannerFamily(u"mpeg4"_s, kMpeg4Code,
                      WithColumns(CommonColumns(true), {Text(u"address"_s)}),
                      [](const SessionSettings &) { return Plain<Mpeg4Scanner>(); }),
        ScannerFamily(u"dedicated"_s, kDedicatedCode,
                      WithColumns(CommonColumns(false), {Text(u"deviceKey"_s)}), &DedicatedFactory),
        ScannerFamily(u"dh"_s, kDhCode, CommonColumns(true),
                      [](const SessionSettings &) { return Plain<DhScanner>(); }),
    };
    return families;
}
