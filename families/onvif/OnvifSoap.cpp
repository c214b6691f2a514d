/*
 * Writes the request bodies and envelopes of the device service and reads its answers.
 * ReadReplyKind classifies an answer. The other readers share one path: ResponseLeaves checks the
 * size, the envelope and the response element, flattens what is below into a list of paths with
 * texts, and First, All and Children pick values from that list. Nothing is kept between calls.
 * The request builders use the prefixes tds and tt, which Envelope declares, so a body is complete
 * only inside it.
 */
#include "OnvifSoap.h"

#include "OnvifNamespaces.h"
#include "OnvifXmlReader.h"

#include <QHostAddress>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace onvif
{

namespace
{

constexpr int kIpv4Bits = 32;

// Indexed by the value of Operation, so both lists must keep the same order. An entry added to
// just one of them shifts the names after it, and requests go out under the wrong operation.
constexpr std::array<QStringView, 14> kOperationNames{
    u"GetSystemDateAndTime",
    u"GetDeviceInformation",
    u"GetNetworkInterfaces",
    u"GetNetworkDefaultGateway",
    u"GetDNS",
    u"GetHostname",
    u"GetNetworkProtocols",
    u"SetNetworkInterfaces",
    u"SetNetworkDefaultGateway",
    u"SetDNS",
    u"SetHostname",
    u"SetNetworkProtocols",
    u"SystemReboot",
    u"SetSystemFactoryDefault",
};

// Escapes the XML special characters of a value, so that a host name like A&B becomes A&amp;B and
// cannot break the markup around it.
QString Text(const QString &value)
{
    return value.toHtmlEscaped();
}

// One element without child elements under the response element: the local
// names from the response's child down to it ("Info/HwAddress", an attribute
// as "NetworkInterfaces@token"), its text, and which child of the response it
// lies in. Only elements of the device and schema namespaces count.
struct Leaf {
    // Counts the children of the response from 0, foreign ones included. It keeps repeated
    // elements apart, such as the values of two NetworkInterfaces that share the same paths.
    int child;
    QString path;
    QString text;
};

bool IsServiceNamespace(QStringView namespaceUri)
{
    return namespaceUri == kDeviceWsdlNs || namespaceUri == kSchemaNs;
}

// Recurses depth first. An interface with a token first yields NetworkInterfaces@token, then paths
// such as NetworkInterfaces/Info/HwAddress. Elements that are not kept are still walked, so that
// the reader passes over them, but they add no leaves.
void Walk(OnvifXmlReader &reader, const QString &path, int child, bool kept,
          std::vector<Leaf> *leaves)
{
    const int depth = reader.Depth();
    // Must be read before NextChild moves the reader off this element.
    const QString token = reader.Attribute(u"token");
    if (kept && !token.isEmpty())
        leaves->push_back({child, path + u"@token"_s, token});
    QString text;
    bool hasChildren = false;
    while (reader.NextChild(depth, &text)) {
        hasChildren = true;
        // Once an ancestor is foreign, kept stays false all the way down, even for a descendant in
        // a known namespace.
        const bool keepChild = kept && IsServiceNamespace(reader.NamespaceUri());
        Walk(reader, path + u'/' + reader.LocalName().toString(), child, keepChild, leaves);
    }
    // An element with children gives no text leaf, even when those children were themselves
    // dropped.
    if (kept && !hasChildren)
        leaves->push_back({child, path, text.trimmed()});
}

// Moves the reader to the first element of the body; false when the document
// is no SOAP 1.2 envelope with a body.
bool EnterBody(OnvifXmlReader &reader)
{
    // The argument is the depth of the parent: Envelope lies at depth 1, Body at 2 and the
    // response or Fault at 3. That is why callers go on with NextChild(3).
    if (!reader.NextChild(0) || !reader.Is(kSoapEnvelopeNs, u"Envelope"))
        return false;
    while (reader.NextChild(1)) {
        // An empty Body has no first element, which gives false as well.
        if (reader.Is(kSoapEnvelopeNs, u"Body"))
            return reader.NextChild(2);
    }
    return false;
}

// Reads on to the end of the document, so that an error after the part of interest still shows in
// Failed.
void Drain(OnvifXmlReader &reader)
{
    while (reader.NextChild(0)) {
    }
}

// Nothing is returned for a body that is too large, is another operation's answer or fails to
// parse anywhere. Leaves gathered before a parse error are thrown away.
std::optional<std::vector<Leaf>> ResponseLeaves(QByteArrayView body, Operation operation)
{
    if (body.size() > kMaxResponseBytes)
        return std::nullopt;
    OnvifXmlReader reader(body);
    if (!EnterBody(reader) || !reader.Is(kDeviceWsdlNs, OperationName(operation) + u"Response"_s))
        return std::nullopt;
    std::vector<Leaf> leaves;
    int child = 0;
    while (reader.NextChild(3)) {
        const bool kept = IsServiceNamespace(reader.NamespaceUri());
        Walk(reader, reader.LocalName().toString(), child++, kept, &leaves);
    }
    Drain(reader);
    if (reader.Failed())
        return std::nullopt;
    return leaves;
}

// A child of -1 searches the whole response. A missing element and an empty one both give empty
// text, so callers cannot tell them apart.
QString First(const std::vector<Leaf> &leaves, QStringView path, int child = -1)
{
    for (const Leaf &leaf : leaves) {
        if (leaf.path == path && (child < 0 || leaf.child == child))
            return leaf.text;
    }
    return {};
}

QStringList All(const std::vector<Leaf> &leaves, QStringView path)
{
    QStringList texts;
    for (const Leaf &leaf : leaves) {
        if (leaf.path == path && !leaf.text.isEmpty())
            texts.append(leaf.text);
    }
    return texts;
}

// The children of the response with this top element, in order.
std::vector<int> Children(const std::vector<Leaf> &leaves, QStringView top)
{
    // The character after the name must be a slash or @, so NetworkInterfaces matches
    // NetworkInterfaces@token but not a longer name that merely starts the same. Leaves of one
    // child lie next to each other, so comparing with the last number is enough to avoid
    // duplicates.
    std::vector<int> children;
    for (const Leaf &leaf : leaves) {
        const bool atTop = leaf.path.startsWith(top) &&
                           (leaf.path.size() == top.size() || leaf.path[top.size()] == u'/' ||
                            leaf.path[top.size()] == u'@');
        if (atTop && (children.empty() || children.back() != leaf.child))
            children.push_back(leaf.child);
    }
    return children;
}

// Not the opposite of IsFalse: missing text is neither. A missing DHCP element therefore means no
// DHCP, while a missing Enabled element does not rule an interface out.
bool IsTrue(const QString &text)
{
    return text == u"true" || text == u"1";
}

bool IsFalse(const QString &text)
{
    return text == u"false" || text == u"0";
}

// Expects the reader on the Code element. SOAP 1.2 nests a Subcode inside Code and may nest
// another inside that, so each level is searched the same way. The prefix is resolved to its URI,
// because a device may choose its own.
bool IsNotAuthorized(OnvifXmlReader &reader)
{
    const int depth = reader.Depth();
    bool refused = false;
    while (reader.NextChild(depth)) {
        if (reader.Is(kSoapEnvelopeNs, u"Value")) {
            for (const OnvifXmlReader::QName &value : reader.ReadQNames())
                refused = refused ||
                          (value.namespaceUri == kErrorNs && value.localName == u"NotAuthorized");
        } else if (reader.Is(kSoapEnvelopeNs, u"Subcode")) {
            // The recursive call stands on the left so that it also runs when refused is already
            // true.
            refused = IsNotAuthorized(reader) || refused;
        }
    }
    return refused;
}

} // namespace

QString OperationName(Operation operation)
{
    return kOperationNames[static_cast<std::size_t>(operation)].toString();
}

QString OperationAction(Operation operation)
{
    return kDeviceWsdlNs.toString() + u'/' + OperationName(operation);
}

// Both arguments are inserted as markup without escaping, so they must be well-formed and have
// their values escaped already. The markers are filled in one pass, so a value containing %4 stays
// as it is.
QByteArray Envelope(const QString &body, const QString &securityHeader)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            u"<s:Envelope xmlns:s=\"%1\" xmlns:tds=\"%2\" xmlns:tt=\"%3\">"
            u"<s:Header>%4</s:Header><s:Body>%5</s:Body></s:Envelope>"_s)
        .arg(kSoapEnvelopeNs, kDeviceWsdlNs, kSchemaNs, securityHeader, body)
        .toUtf8();
}

QString GetRequest(Operation operation)
{
    return u"<tds:"_s + OperationName(operation) + u"/>"_s;
}

// Sets one manual address and turns DHCP off in the same request.
QString SetNetworkInterfacesRequest(const QString &interfaceToken, const QString &ip,
                                    int prefixLength)
{
    return u"<tds:SetNetworkInterfaces><tds:InterfaceToken>%1</tds:InterfaceToken>"
           u"<tds:NetworkInterface><tt:Enabled>true</tt:Enabled><tt:IPv4>"
           u"<tt:Enabled>true</tt:Enabled><tt:Manual><tt:Address>%2</tt:Address>"
           u"<tt:PrefixLength>%3</tt:PrefixLength></tt:Manual><tt:DHCP>false</tt:DHCP>"
           u"</tt:IPv4></tds:NetworkInterface></tds:SetNetworkInterfaces>"_s.arg(
               Text(interfaceToken), Text(ip), QString::number(prefixLength));
}

QString SetNetworkDefaultGatewayRequest(const QString &gateway)
{
    return u"<tds:SetNetworkDefaultGateway><tds:IPv4Address>%1</tds:IPv4Address>"
           u"</tds:SetNetworkDefaultGateway>"_s.arg(Text(gateway));
}

// With an empty list the request still turns DHCP off for DNS and names no server.
QString SetDnsRequest(const QStringList &servers)
{
    QString manual;
    for (const QString &server : servers)
        manual += u"<tds:DNSManual><tt:Type>IPv4</tt:Type><tt:IPv4Address>%1</tt:IPv4Address>"
                  u"</tds:DNSManual>"_s.arg(Text(server));
    return u"<tds:SetDNS><tds:FromDHCP>false</tds:FromDHCP>"_s + manual + u"</tds:SetDNS>"_s;
}

QString SetHostnameRequest(const QString &name)
{
    return u"<tds:SetHostname><tds:Name>%1</tds:Name></tds:SetHostname>"_s.arg(Text(name));
}

QString SetHttpPortRequest(int port)
{
    return u"<tds:SetNetworkProtocols><tds:NetworkProtocols><tt:Name>HTTP</tt:Name>"
           u"<tt:Enabled>true</tt:Enabled><tt:Port>%1</tt:Port></tds:NetworkProtocols>"
           u"</tds:SetNetworkProtocols>"_s.arg(port);
}

QString SystemRebootRequest()
{
    return u"<tds:SystemReboot/>"_s;
}

QString SoftFactoryDefaultRequest()
{
    return u"<tds:SetSystemFactoryDefault><tds:FactoryDefault>Soft</tds:FactoryDefault>"
           u"</tds:SetSystemFactoryDefault>"_s;
}

// A size above the limit is refused before parsing. A fault starts as kFault and becomes
// kNotAuthorized when its Code says so. The response element of another operation stays
// kMalformed.
ReplyKind ReadReplyKind(QByteArrayView body, Operation operation)
{
    if (body.size() > kMaxResponseBytes)
        return ReplyKind::kMalformed;
    OnvifXmlReader reader(body);
    if (!EnterBody(reader))
        return ReplyKind::kMalformed;
    ReplyKind kind = ReplyKind::kMalformed;
    if (reader.Is(kSoapEnvelopeNs, u"Fault")) {
        kind = ReplyKind::kFault;
        while (reader.NextChild(3)) {
            if (reader.Is(kSoapEnvelopeNs, u"Code") && IsNotAuthorized(reader))
                kind = ReplyKind::kNotAuthorized;
        }
    } else if (reader.Is(kDeviceWsdlNs, OperationName(operation) + u"Response"_s)) {
        kind = ReplyKind::kResponse;
    }
    // A document that breaks off after a matching response element is malformed too, so the kind
    // is decided only after reading to the end.
    Drain(reader);
    return reader.Failed() ? ReplyKind::kMalformed : kind;
}

std::optional<QDateTime> ReadSystemDateAndTime(QByteArrayView body)
{
    const auto leaves = ResponseLeaves(body, Operation::kGetSystemDateAndTime);
    if (!leaves)
        return std::nullopt;
    // Gives -1 for a value that is missing or not a number. A missing hour, for example, makes the
    // QTime invalid, and nothing is returned.
    const auto number = [&](QStringView path) {
        bool ok = false;
        const int value =
            First(*leaves, u"SystemDateAndTime/UTCDateTime/"_s + path.toString()).toInt(&ok);
        return ok ? value : -1;
    };
    const QDate date(number(u"Date/Year"), number(u"Date/Month"), number(u"Date/Day"));
    const QTime time(number(u"Time/Hour"), number(u"Time/Minute"), number(u"Time/Second"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

std::optional<DeviceInformation> ReadDeviceInformation(QByteArrayView body)
{
    const auto leaves = ResponseLeaves(body, Operation::kGetDeviceInformation);
    if (!leaves)
        return std::nullopt;
    // Fields the device leaves out become empty text and do not fail the reading.
    return DeviceInformation{First(*leaves, u"Manufacturer"), First(*leaves, u"Model"),
                             First(*leaves, u"FirmwareVersion"), First(*leaves, u"SerialNumber"),
                             First(*leaves, u"HardwareId")};
}

std::optional<NetworkInterface> ReadNetworkInterfaces(QByteArrayView body)
{
    const auto leaves = ResponseLeaves(body, Operation::kGetNetworkInterfaces);
    if (!leaves)
        return std::nullopt;
    for (const int child : Children(*leaves, u"NetworkInterfaces")) {
        const auto at = [&](QStringView path) {
            return First(*leaves, u"NetworkInterfaces"_s + path.toString(), child);
        };
        if (IsFalse(at(u"/Enabled")) || IsFalse(at(u"/IPv4/Enabled")))
            continue;
        NetworkInterface found;
        found.token = at(u"@token");
        found.mac = at(u"/Info/HwAddress");
        found.dhcp = IsTrue(at(u"/IPv4/Config/DHCP"));
        const QString manual = at(u"/IPv4/Config/Manual/Address");
        const QString fromDhcp = at(u"/IPv4/Config/FromDHCP/Address");
        // The DHCP address is used when DHCP is on and has supplied one, or when there is no
        // manual address. With DHCP on but no address from it, a manual one is taken instead.
        const bool useDhcp = (found.dhcp && !fromDhcp.isEmpty()) || manual.isEmpty();
        const QStringView source = useDhcp ? u"/IPv4/Config/FromDHCP" : u"/IPv4/Config/Manual";
        found.ip = useDhcp ? fromDhcp : manual;
        // Taken from the same branch as the address, so the two belong together. A missing prefix
        // length reads as 0, which the range check below accepts.
        found.prefixLength = at(source.toString() + u"/PrefixLength"_s).toInt();
        // An interface without a usable address does not end the search: the next one is tried.
        if (found.ip.isEmpty() || found.prefixLength < 0 || found.prefixLength > kIpv4Bits)
            continue;
        return found;
    }
    return std::nullopt;
}

std::optional<QString> ReadDefaultGateway(QByteArrayView body)
{
    const auto leaves = ResponseLeaves(body, Operation::kGetNetworkDefaultGateway);
    if (!leaves)
        return std::nullopt;
    // Empty text is a valid reading without a gateway, unlike nothing, which means the answer
    // could not be read.
    return First(*leaves, u"NetworkGateway/IPv4Address");
}

std::optional<QStringList> ReadDns(QByteArrayView body)
{
    const auto leaves = ResponseLeaves(body, Operation::kGetDNS);
    if (!leaves)
        return std::nullopt;
    const QStringList fromDhcp = All(*leaves, u"DNSInformation/DNSFromDHCP/IPv4Address");
    // When DHCP is on but lists no servers, the manual list is returned, and that may be empty.
    if (IsTrue(First(*leaves, u"DNSInformation/FromDHCP")) && !fromDhcp.isEmpty())
        return fromDhcp;
    return All(*leaves, u"DNSInformation/DNSManual/IPv4Address");
}

std::optional<QString> ReadHostname(QByteArrayView body)
{
    const auto leaves = ResponseLeaves(body, Operation::kGetHostname);
    if (!leaves)
        return std::nullopt;
    return First(*leaves, u"HostnameInformation/Name");
}

std::optional<int> ReadHttpPort(QByteArrayView body)
{
    const auto leaves = ResponseLeaves(body, Operation::kGetNetworkProtocols);
    if (!leaves)
        return std::nullopt;
    for (const int child : Children(*leaves, u"NetworkProtocols")) {
        // The name must be exactly HTTP, so an HTTPS entry is passed over. An entry with no
        // Enabled element is taken as enabled.
        if (First(*leaves, u"NetworkProtocols/Name", child) != u"HTTP" ||
            IsFalse(First(*leaves, u"NetworkProtocols/Enabled", child)))
            continue;
        bool ok = false;
        const int port = First(*leaves, u"NetworkProtocols/Port", child).toInt(&ok);
        // A port outside 1 to 65535 leads on to the next entry.
        if (ok && port > 0 && port <= 0xFFFF)
            return port;
    }
    return std::nullopt;
}

std::optional<bool> ReadRebootNeeded(QByteArrayView body)
{
    const auto leaves = ResponseLeaves(body, Operation::kSetNetworkInterfaces);
    if (!leaves)
        return std::nullopt;
    // A response without the element reads as false. Nothing is returned when the body is not that
    // response.
    return IsTrue(First(*leaves, u"RebootNeeded"));
}

QString PrefixToNetmask(int prefixLength)
{
    if (prefixLength < 0 || prefixLength > kIpv4Bits)
        return {};
    // Prefix 24 shifts 32 one bits left by 8, giving 0xFFFFFF00. Prefix 0 is handled apart,
    // because shifting a 32-bit value by 32 is undefined.
    const quint32 mask = prefixLength == 0 ? 0 : ~quint32(0) << (kIpv4Bits - prefixLength);
    return QHostAddress(mask).toString();
}

int NetmaskToPrefix(const QString &netmask)
{
    for (int prefix = 0; prefix <= kIpv4Bits; ++prefix) {
        if (PrefixToNetmask(prefix) == netmask)
            return prefix;
    }
    return -1;
}

} // namespace onvif
