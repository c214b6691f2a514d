#include "LocalAdapters.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <algorithm>
#include <utility>

LocalAdapters LocalAdapters::FromSystem()
{
    std::vector<LocalAdapter> found;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            found.push_back(
                {interface.name(), entry.ip().toIPv4Address(), entry.netmask().toIPv4Address()});
        }
    }
    return LocalAdapters(std::move(found));
}

LocalAdapters::LocalAdapters(std::vector<LocalAdapter> addresses) : addresses(std::move(addresses))
{
}

std::optional<LocalAdapter> LocalAdapters::ByLocalAddress(quint32 local) const
{
    const auto found =
        std::find_if(addresses.begin(), addresses.end(),
                     [local](const auto &adapter) { return adapter.address == local; });
    if (local == 0 || found == addresses.end())
        return std::nullopt;
    return *found;
}

std::optional<LocalAdapter> LocalAdapters::BySubnet(quint32 remote) const
{
    const auto found =
        std::find_if(addresses.begin(), addresses.end(), [remote](const auto &adapter) {
            return (adapter.address & adapter.netmask) == (remote & adapter.netmask);
        });
    if (remote == 0 || found == addresses.end())
        return std::nullopt;
    return *found;
}

bool LocalAdapters::HasName(const QString &name) const
{
    return std::any_of(addresses.begin(), addresses.end(),
                       [&name](const auto &adapter) { return adapter.name == name; });
}

std::vector<quint32> LocalAdapters::AddressesOf(const QStringList &names) const
{
    std::vector<quint32> chosen;
    for (const LocalAdapter &adapter : addresses) {
        if (names.contains(adapter.name))
            chosen.push_back(adapter.address);
    }
    return chosen;
}

RecordAdapter ReportedAdapter(const std::optional<LocalAdapter> &adapter)
{
    if (!adapter)
        return {};
    return {adapter->name, DottedQuad(adapter->address)};
}

QString DottedQuad(quint32 address)
{
    return QHostAddress(address).toString();
}
