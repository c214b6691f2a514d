// The WS-Discovery messages a camera sends: ProbeMatches by unicast to the
// prober, Hello and Bye to 239.255.255.250:3702.
//
//   <Envelope xmlns=".../soap-envelope">
//     <Header>
//       <wsa:Action>.../discovery/ProbeMatches | Hello | Bye</wsa:Action>
//       <wsa:MessageID>urn:uuid:...</wsa:MessageID>
//       <wsa:RelatesTo>urn:uuid:<the Probe's MessageID></wsa:RelatesTo>  (ProbeMatches only)
//     </Header>
//     <Body>
//       <d:ProbeMatches>
//         <d:ProbeMatch>                                       (one or more)
//           <wsa:EndpointReference><wsa:Address>urn:uuid:...</wsa:Address></wsa:EndpointReference>
//           <d:Types>dn:NetworkVideoTransmitter tds:Device</d:Types>   (QNames)
//           <d:Scopes>onvif://www.onvif.org/name/Cam%201 onvif://www.onvif.org/hardware/X
//           ...</d:Scopes> <d:XAddrs>http://10.0.0.5/onvif/device_service ...</d:XAddrs>
//           <d:MetadataVersion>1</d:MetadataVersion>
//         </d:ProbeMatch>
//       </d:ProbeMatches>
//     </Body>
//   </Envelope>
//
// Hello and Bye carry one such record directly as d:Hello or d:Bye. Elements
// are matched by namespace URI and local name, never by prefix; a datagram
// over 64 KiB, one with a DOCTYPE or an entity reference, or one that is not
// well-formed is no message.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

namespace onvif
{

inline constexpr qsizetype kMaxDatagramBytes = 64 * 1024;
// The records read from one message; later ones are ignored.
inline constexpr std::size_t kMaxMatches = 64;

enum class DiscoveryKind { kProbeMatches, kHello, kBye };

struct DiscoveryMatch {
    // "urn:uuid:" and the UUID in lower case.
    QString endpoint;
    // Types has dn:NetworkVideoTransmitter.
    bool camera = false;
    QStringList scopes;
    QStringList xaddrs;
    int metadataVersion = 0;
};

struct OnvifDiscoveryMessage {
    DiscoveryKind kind = DiscoveryKind::kHello;
    QString messageId;
    QString relatesTo;
    // ProbeMatches and Hello: the cameras only. Bye: every record, its Types
    // being optional there.
    std::vector<DiscoveryMatch> matches;
};

// The message, or nothing when the datagram is none of the three (a
// ProbeMatches without RelatesTo included).
std::optional<OnvifDiscoveryMessage> DecodeDiscoveryMessage(QByteArrayView datagram);

// The percent-decoded value of the first scope "onvif://www.onvif.org/<kind>/<value>",
// e.g. kind "name"; empty when there is none.
QString ScopeValue(const QStringList &scopes, QStringView kind);

} // namespace onvif
