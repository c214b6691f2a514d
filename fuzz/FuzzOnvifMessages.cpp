// Feeds every input to the ONVIF decoders of outside input: as one discovery
// datagram, the way the discovery sockets do, and as the body of a device
// service answer to each operation, and checks what a decoded message must be.
#include "OnvifDiscoveryMessage.h"
#include "OnvifSoap.h"
#include "OnvifXAddr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto message = onvif::DecodeDiscoveryMessage(input)) {
        if (size > std::size_t(onvif::kMaxDatagramBytes) ||
            message->matches.size() > onvif::kMaxMatches)
            std::abort();
        for (const onvif::DiscoveryMatch &match : message->matches) {
            if (!match.endpoint.startsWith(u"urn:uuid:"))
                std::abort();
            const QString xaddr = onvif::AcceptedXAddr(match.xaddrs, QStringLiteral("10.0.0.1"));
            if (!xaddr.isEmpty() && !xaddr.startsWith(u"http://10.0.0.1"))
                std::abort();
            onvif::ScopeValue(match.scopes, u"name");
        }
    }
    onvif::ReadReplyKind(input, onvif::Operation::kGetDeviceInformation);
    onvif::ReadSystemDateAndTime(input);
    onvif::ReadDeviceInformation(input);
    if (const auto found = onvif::ReadNetworkInterfaces(input)) {
        if (found->prefixLength < 0 || found->prefixLength > 32)
            std::abort();
    }
    onvif::ReadDefaultGateway(input);
    onvif::ReadDns(input);
    onvif::ReadHostname(input);
    if (const auto port = onvif::ReadHttpPort(input)) {
        if (*port < 1 || *port > 0xFFFF)
            std::abort();
    }
    onvif::ReadRebootNeeded(input);
    return 0;
}
