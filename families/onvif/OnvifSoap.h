// The ONVIF device service's SOAP 1.2 messages, posted over HTTP to the
// device's XAddr with "Content-Type: application/soap+xml; charset=utf-8;
// action=<action>":
//
//   <s:Envelope xmlns:s=".../soap-envelope" xmlns:tds=".../device/wsdl" xmlns:tt=".../schema">
//     <s:Header><wsse:Security>...</wsse:Security></s:Header>     (OnvifAuth.h; absent
//     unauthenticated) <s:Body><tds:GetNetworkInterfaces/></s:Body>
//   </s:Envelope>
//
// The answer is an envelope whose body holds <tds:<Operation>Response> or an
// s:Fault whose subcode ter:NotAuthorized means the login was refused. Answers
// are read with OnvifXmlReader: by namespace URI and local name, at most
// kMaxResponseBytes, no DOCTYPE.
//
//   GetSystemDateAndTime
//   SystemDateAndTime/UTCDateTime/{Date/{Year,Month,Day},Time/{Hour,Minute,Second}}
//   GetDeviceInformation  Manufacturer, Model, FirmwareVersion, SerialNumber, HardwareId
//   GetNetworkInterfaces  NetworkInterfaces@token/{Enabled, Info/HwAddress,
//                         IPv4/{Enabled, Config/{Manual|FromDHCP}/{Address,PrefixLength},
//                         Config/DHCP}}
//   GetNetworkDefaultGateway  NetworkGateway/IPv4Address
//   GetDNS                DNSInformation/{DNSManual|DNSFromDHCP}/IPv4Address
//   GetHostname           HostnameInformation/Name
//   GetNetworkProtocols   NetworkProtocols/{Name,Enabled,Port}
//   SetNetworkInterfaces  RebootNeeded
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace onvif
{

inline constexpr qsizetype kMaxResponseBytes = 256 * 1024;

enum class Operation {
    kGetSystemDateAndTime,
    kGetDeviceInformation,
    kGetNetworkInterfaces,
    kGetNetworkDefaultGateway,
    kGetDNS,
    kGetHostname,
    kGetNetworkProtocols,
    kSetNetworkInterfaces,
    kSetNetworkDefaultGateway,
    kSetDNS,
    kSetHostname,
    kSetNetworkProtocols,
    kSystemReboot,
    kSetSystemFactoryDefault,
};

// "GetDeviceInformation" and so on: the element's local name.
QString OperationName(Operation operation);
// "http://www.onvif.org/ver10/device/wsdl/GetDeviceInformation".
QString OperationAction(Operation operation);

// The whole request: the envelope around `body`, with `securityHeader`
// (OnvifAuth.h's SecurityHeader, or empty) in its header.
QByteArray Envelope(const QString &body, const QString &securityHeader);

// Bodies of the requests. A Get has no parameters.
QString GetRequest(Operation operation);
QString SetNetworkInterfacesRequest(const QString &interfaceToken, const QString &ip,
                                    int prefixLength);
QString SetNetworkDefaultGatewayRequest(const QString &gateway);
QString SetDnsRequest(const QStringList &servers);
QString SetHostnameRequest(const QString &name);
QString SetHttpPortRequest(int port);
QString SystemRebootRequest();
QString SoftFactoryDefaultRequest();

enum class ReplyKind { kResponse, kNotAuthorized, kFault, kMalformed };

// What the answer to `operation` is: its response element, a refused login,
// another fault, or none of these.
ReplyKind ReadReplyKind(QByteArrayView body, Operation operation);

struct DeviceInformation {
    QString manufacturer;
    QString model;
    QString firmware;
    QString serialNumber;
    QString hardwareId;
};

struct NetworkInterface {
    QString token;
    QString mac;
    QString ip;
    int prefixLength = 0;
    bool dhcp = false;
};

// Each reads the response of its operation; nothing when the body is not one
// or lacks what the operation must report.
std::optional<QDateTime> ReadSystemDateAndTime(QByteArrayView body);
std::optional<DeviceInformation> ReadDeviceInformation(QByteArrayView body);
// The first enabled interface with an IPv4 address.
std::optional<NetworkInterface> ReadNetworkInterfaces(QByteArrayView body);
// The first IPv4 gateway; empty text when the device has none.
std::optional<QString> ReadDefaultGateway(QByteArrayView body);
// The IPv4 servers in use: the manual ones, or those from DHCP when it gives them.
std::optional<QStringList> ReadDns(QByteArrayView body);
std::optional<QString> ReadHostname(QByteArrayView body);
// The first port of the enabled HTTP protocol.
std::optional<int> ReadHttpPort(QByteArrayView body);
std::optional<bool> ReadRebootNeeded(QByteArrayView body);

// The dotted netmask of an IPv4 prefix length 0..32 ("255.255.255.0" for 24),
// and back (-1 for a mask that is not contiguous).
QString PrefixToNetmask(int prefixLength);
int NetmaskToPrefix(const QString &netmask);

} // namespace onvif
