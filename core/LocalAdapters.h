// This host's IPv4 adapters, by name, address and netmask, and the two ways
// a session traces an answer to the adapter it came in on: by the local
// address of the socket that read it, or by the subnet that holds the address
// it came from. Window thread.
#pragma once

#include "DeviceRecord.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct LocalAdapter {
    QString name;
    quint32 address = 0; // host order
    quint32 netmask = 0;
};

class LocalAdapters
{
public:
    // The adapters that are up and have an IPv4 address, loopback left out;
    // one entry per address.
    static LocalAdapters FromSystem();

    explicit LocalAdapters(std::vector<LocalAdapter> addresses);

    // The adapter whose address this is.
    std::optional<LocalAdapter> ByLocalAddress(quint32 local) const;
    // The first adapter whose subnet holds this remote address.
    std::optional<LocalAdapter> BySubnet(quint32 remote) const;

    bool HasName(const QString &name) const;
    // The addresses of the adapters with these names, in this host's order.
    std::vector<quint32> AddressesOf(const QStringList &names) const;

private:
    std::vector<LocalAdapter> addresses;
};

// The record form of an adapter: its name and dotted address, or empty texts.
RecordAdapter ReportedAdapter(const std::optional<LocalAdapter> &adapter);

// "a.b.c.d" of a host-order address.
QString DottedQuad(quint32 address);
