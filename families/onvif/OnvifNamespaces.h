// The namespace URIs and fixed URIs of WS-Discovery 2005/04, WS-Addressing
// 2004/08, SOAP 1.2, WS-Security 1.0 and the ONVIF device service.
#pragma once

#include <QStringView>

namespace onvif
{

// These URIs are identifiers compared as whole text, not locations to load. One changed character,
// such as an added slash at the end, and the reply's Envelope, Body and Fault are no longer
// recognised.
inline constexpr QStringView kSoapEnvelopeNs = u"http://www.w3.org/2003/05/soap-envelope";
inline constexpr QStringView kAddressingNs = u"http://schemas.xmlsoap.org/ws/2004/08/addressing";
inline constexpr QStringView kDiscoveryNs = u"http://schemas.xmlsoap.org/ws/2005/04/discovery";
// Bound to the prefix dn in the Probe, which is how kCameraType gets its namespace there.
inline constexpr QStringView kNetworkWsdlNs = u"http://www.onvif.org/ver10/network/wsdl";
inline constexpr QStringView kDeviceWsdlNs = u"http://www.onvif.org/ver10/device/wsdl";
// Replies are read from elements in this namespace or kDeviceWsdlNs. An element from another one
// is dropped together with what lies inside it.
inline constexpr QStringView kSchemaNs = u"http://www.onvif.org/ver10/schema";
// Qualifies the NotAuthorized fault code. The same local name under another URI does not count as
// a refused login.
inline constexpr QStringView kErrorNs = u"http://www.onvif.org/ver10/error";
inline constexpr QStringView kSecurityNs =
    u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline constexpr QStringView kSecurityUtilityNs =
    u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
// The two adjacent literals join into one URI, the fragment following without a gap.
inline constexpr QStringView kPasswordDigestType =
    u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0"
    u"#PasswordDigest";
inline constexpr QStringView kBase64EncodingType =
    u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0"
    u"#Base64Binary";

// A fixed URN that names the role of the receiver, so it stays the same whatever address the Probe
// is sent to.
inline constexpr QStringView kDiscoveryTo = u"urn:schemas-xmlsoap-org:ws:2005:04:discovery";
inline constexpr QStringView kAnonymousAddress =
    u"http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous";
inline constexpr QStringView kProbeAction =
    u"http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe";
inline constexpr QStringView kProbeMatchesAction =
    u"http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches";
inline constexpr QStringView kHelloAction =
    u"http://schemas.xmlsoap.org/ws/2005/04/discovery/Hello";
inline constexpr QStringView kByeAction = u"http://schemas.xmlsoap.org/ws/2005/04/discovery/Bye";

// The type a camera announces: dn:NetworkVideoTransmitter.
inline constexpr QStringView kCameraType = u"NetworkVideoTransmitter";

} // namespace onvif
