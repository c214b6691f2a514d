// The WS-Discovery Probe for cameras, SOAP 1.2 over UDP to 239.255.255.250:3702:
//
//   <s:Envelope xmlns:s=".../soap-envelope" xmlns:a=".../addressing"
//               xmlns:d=".../discovery" xmlns:dn="http://www.onvif.org/ver10/network/wsdl">
//     <s:Header>
//       <a:Action s:mustUnderstand="1">.../discovery/Probe</a:Action>
//       <a:MessageID>urn:uuid:...</a:MessageID>
//       <a:ReplyTo><a:Address>.../role/anonymous</a:Address></a:ReplyTo>
//       <a:To s:mustUnderstand="1">urn:schemas-xmlsoap-org:ws:2005:04:discovery</a:To>
//     </s:Header>
//     <s:Body><d:Probe><d:Types>dn:NetworkVideoTransmitter</d:Types></d:Probe></s:Body>
//   </s:Envelope>
//
// UTF-8 without a byte order mark. Cameras answer by unicast to the sender
// with ProbeMatches whose RelatesTo is the Probe's MessageID.
#pragma once

#include <QByteArray>
#include <QString>

namespace onvif
{

inline constexpr char kDiscoveryGroup[] = "239.255.255.250";
inline constexpr unsigned short kDiscoveryPort = 3702;

// A fresh "urn:uuid:..." from the system's random source.
QString NewMessageId();

// The Probe with that MessageID.
QByteArray ProbeMessage(const QString &messageId);

} // namespace onvif
