// Which device service address of a discovery message Portico talks to. An
// XAddr is outside input that decides where the program connects, so only one
// of this shape is taken:
//
//   http://<a.b.c.d>[:<port>]/<path>
//
// with the host equal to the address the discovery message came from (a
// camera that names another host is not talked to), no user information,
// no query or fragment, a decimal port 1..65535 when one is given. https,
// names, IPv6 and every other scheme are refused.
#pragma once

#include <QString>
#include <QStringList>

namespace onvif
{

// The first XAddr of `xaddrs` that passes, as normalised text; empty when none does.
QString AcceptedXAddr(const QStringList &xaddrs, const QString &sourceIp);

} // namespace onvif
