// This host's IPv4 adapters, by name, address and netmask, and the two ways
// an answer is traced to the adapter it came in on: by the local address of
// the socket that read it, or by the subnet that holds the address it came
// from. Window thread.
#pragma once

#include "DeviceRecord.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ScanAdapterAddress {
    QString name;
    quint32 address = 0; // host order
    quint32 netmask = 0;
};

class ScanAdapters
{
public:
    // The adapters that are up and have an IPv4 address, loopback left out;
    // one entry per address.
    static ScanAdapters FromSystem();

    explicit ScanAdapters(std::vector<ScanAdapterAddress> addresses);

    // The adapter whose address this is.
    std::optional<ScanAdapterAddress> ByLocalAddress(quint32 local) const;
    // The first adapter whose subnet holds this remote address.
    std::optional<ScanAdapterAddress> BySubnet(quint32 remote) const;

    bool HasName(const QString &name) const;
    // The addresses of the adapters with these names, in this host's order.
    std::vector<quint32> AddressesOf(const QStringList &names) const;

private:
    std::vector<ScanAdapterAddress> addresses;
};

// The report form of an adapter: its name and dotted address, or empty texts.
RecordAdapter ReportedAdapter(const std::optional<ScanAdapterAddress> &adapter);

// "a.b.c.d" of a host-order address.
QString DottedQuad(quint32 address);
