// camsim's own encoder and decoder of the ONVIF messages its devices meet:
// WS-Discovery (the 2005/04 draft that ONVIF uses, SOAP 1.2 over UDP) and the
// SOAP requests and answers of the device service. Pure functions.
#pragma once

#include "OnvifDeviceSettings.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace onvif
{

inline constexpr std::uint16_t kDiscoveryPort = 3702;
inline constexpr std::uint32_t kGroup = 0xEFFFFFFA; // 239.255.255.250
inline constexpr const char *kServicePath = "/onvif/device_service";

inline constexpr const char *kSoapNs = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr const char *kAddressingNs = "http://schemas.xmlsoap.org/ws/2004/08/addressing";
inline constexpr const char *kDiscoveryNs = "http://schemas.xmlsoap.org/ws/2005/04/discovery";
inline constexpr const char *kNetworkNs = "http://www.onvif.org/ver10/network/wsdl";
inline constexpr const char *kDeviceNs = "http://www.onvif.org/ver10/device/wsdl";
inline constexpr const char *kSchemaNs = "http://www.onvif.org/ver10/schema";
inline constexpr const char *kErrorNs = "http://www.onvif.org/ver10/error";
inline constexpr const char *kSecurityNs =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline constexpr const char *kUtilityNs =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
inline constexpr const char *kPasswordDigestType =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#"
    "PasswordDigest";
inline constexpr const char *kProbeAction = "http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe";

using QName = std::pair<std::string, std::string>; // namespace, local name

struct Probe {
    std::string messageId;
    std::vector<QName> types;
    std::vector<std::string> scopes;
};

// A Probe to the group: SOAP 1.2 envelope, Action Probe, a MessageID, and a
// Probe body in the discovery namespace. nullopt with the reason otherwise.
std::optional<Probe> DecodeProbe(std::string_view datagram, std::string *why);

// The Scopes a device announces: onvif://www.onvif.org/name/..., /hardware/...,
// /location/... and the device type.
std::vector<std::string> ScopesOf(const OnvifDeviceSettings &device);

// Whether a device of the types NetworkVideoTransmitter and Device with these
// scopes answers the probe: every type asked is one of them and every scope
// asked is one of the device's or a prefix of one on a '/' boundary.
bool ProbeMatches(const Probe &probe, const std::vector<std::string> &deviceScopes);

// What every discovery message of a device carries.
struct Announcement {
    std::string messageId;
    std::string xaddr;
    std::uint32_t instanceId = 1;
    std::uint32_t messageNumber = 1;
};

std::string EncodeProbeMatch(const OnvifDeviceSettings &device, const Announcement &announcement,
                             std::string_view relatesTo);
std::string EncodeHello(const OnvifDeviceSettings &device, const Announcement &announcement);
std::string EncodeBye(const OnvifDeviceSettings &device, const Announcement &announcement);

struct UsernameToken {
    std::string username;
    std::string password;
    std::string passwordType;
    std::string nonce; // Base64 text as sent
    std::string created;
};

struct NetworkProtocol {
    std::string name;
    std::optional<bool> enabled;
    std::vector<std::string> ports;
};

// One device-service request: the operation (local name of the body's first
// element, in the device namespace) and whatever arguments the Set
// operations take. Arguments are found by their local names.
struct DeviceRequest {
    std::string operation;
    std::optional<UsernameToken> token;
    std::string interfaceToken;
    std::optional<bool> ipv4Enabled;
    std::optional<bool> dhcp;
    std::optional<std::string> address;
    std::optional<std::string> prefixLength;
    std::vector<std::string> gateways;
    std::optional<bool> dnsFromDhcp;
    std::vector<std::string> dnsServers;
    std::optional<std::string> hostname;
    std::vector<NetworkProtocol> protocols;
    std::string factoryDefault;
    // An argument whose value is no xs:boolean, for example.
    bool malformedArgument = false;
};

// nullopt with the reason for anything that is no SOAP 1.2 envelope with one
// device-service operation in its body.
std::optional<DeviceRequest> DecodeDeviceRequest(std::string_view body, std::string *why);

// A whole SOAP 1.2 envelope around `bodyContent`, with the prefixes env, tds,
// tt and ter declared.
std::string EncodeEnvelope(std::string_view bodyContent);
// A fault: `code` "env:Sender" or "env:Receiver", `subcode` e.g.
// "ter:NotAuthorized".
std::string EncodeFault(std::string_view code, std::string_view subcode, std::string_view reason);

struct DeviceFacts {
    std::string manufacturer;
    std::string firmware;
    std::string hardwareId;
    std::string xaddr;
};

std::string EncodeSystemDateAndTime(std::time_t utc);
std::string EncodeDeviceInformation(const OnvifDeviceSettings &device, const DeviceFacts &facts);
std::string EncodeNetworkInterfaces(const OnvifDeviceSettings &device);
std::string EncodeNetworkDefaultGateway(const OnvifDeviceSettings &device);
std::string EncodeDns(const OnvifDeviceSettings &device);
std::string EncodeHostname(const OnvifDeviceSettings &device);
std::string EncodeNetworkProtocols(const OnvifDeviceSettings &device);
std::string EncodeCapabilities(const DeviceFacts &facts);
std::string EncodeServices(const DeviceFacts &facts);
std::string EncodeSetNetworkInterfaces(bool rebootNeeded);
std::string EncodeSystemReboot(std::string_view message);
// "<tds:OPERATIONResponse/>" for the Set operations that answer nothing.
std::string EncodeEmptyResponse(std::string_view operation);

} // namespace onvif
