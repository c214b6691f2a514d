// The new addresses of a batch address change, without widgets: from a start
// address the devices get consecutive addresses in their order, skipping
// every address a found device holds, the start's network and broadcast
// addresses under the mask, and the gateway. The plan ends where the
// addresses of the start's subnet run out: devices beyond get none.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class BatchAddressPlan
{
public:
    enum class Fault { kNone, kStart, kMask, kGateway, kGatewayOutside };

    // The address, as a number, of a dotted IPv4 text, or nullopt.
    static std::optional<quint32> Parse(const QString &text);
    static QString Text(quint32 address);

    // Checks the three inputs: a dotted IPv4 start and gateway, a mask of
    // contiguous ones (from /8 to /30) and a gateway inside the start's subnet.
    static Fault Check(const QString &start, const QString &netmask, const QString &gateway);

    // One new address per device, in order; empty for a device left without
    // one. `held` are the IPs found devices hold now. Empty when the inputs
    // fail Check.
    static std::vector<QString> Plan(int devices, const QString &start, const QString &netmask,
                                     const QString &gateway, const QSet<QString> &held);
};
