/*
 * Picks the first address in a list that passes a strict check of scheme, host and port, and
 * returns it re-encoded from a fresh parse.
 */
#include "OnvifXAddr.h"

#include "net/Ipv4Text.h"

#include <QUrl>

namespace onvif
{

namespace
{

constexpr int kMaxPort = 0xFFFF;

bool Passes(const QString &text, const QString &sourceIp)
{
    const QUrl url(text, QUrl::StrictMode);
    portico::net::Ipv4Address host{};
    const QByteArray hostText = url.host().toLatin1();
    if (!url.isValid() || url.scheme() != u"http" || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment() ||
        !portico::net::ParseDottedQuad(std::string_view(hostText.constData(), hostText.size()),
                                       &host))
        return false;
    // Compared as text, so sourceIp must be in the plain dotted form.
    if (url.host() != sourceIp)
        return false;
    // QUrl gives -1 when no port is written; a written 0 is refused.
    return url.port() == -1 || (url.port() > 0 && url.port() <= kMaxPort);
}

} // namespace

QString AcceptedXAddr(const QStringList &xaddrs, const QString &sourceIp)
{
    for (const QString &xaddr : xaddrs) {
        if (Passes(xaddr, sourceIp))
            return QUrl(xaddr, QUrl::StrictMode).toString(QUrl::FullyEncoded);
    }
    return {};
}

} // namespace onvif
