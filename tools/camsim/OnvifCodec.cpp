/*
 * Translates between ONVIF's XML messages and plain structures, for WS-Discovery and for the
 * device service. DecodeProbe and DecodeDeviceRequest parse a message and check its envelope; on
 * failure they return nothing and leave a reason in why. ProbeMatches then decides whether a
 * device fits a Probe. Discovery encoders return whole envelopes, whereas the device-service ones
 * return a response element that still has to go through EncodeEnvelope, apart from EncodeFault,
 * which does that itself. No state is kept between calls.
 */
#include "OnvifCodec.h"

#include "OnvifXml.h"

#include <cstdio>

namespace onvif
{

namespace
{

using onvifxml::Document;
using onvifxml::Element;
using onvifxml::Escape;

constexpr const char *kScopeStem = "onvif://www.onvif.org/";
constexpr const char *kAnonymousRole =
    "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous";
constexpr const char *kDiscoveryTarget = "urn:schemas-xmlsoap-org:ws:2005:04:discovery";
// Receivers resolve these as qualified names, so both prefixes must be declared in
// kDiscoveryPrefixes.
constexpr const char *kTypes = "dn:NetworkVideoTransmitter tds:Device";
constexpr const char *kMetadataVersion = "1";
constexpr int kYearBase = 1900;

// Goes on the root element, so the fragments built below can use these prefixes without declaring
// them.
constexpr const char *kDiscoveryPrefixes =
    "xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
    "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
    "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\" "
    "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\"";

// Splits at XML white space. Runs of blanks and blanks at either end yield no empty words, which
// ProbeMatches relies on when it looks at the last character of a scope.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = text.find_first_of(" \t\r\n", start);
        // For a word that reaches the end of the text, end is npos, and substr then stops at the
        // end by itself.
        words.emplace_back(text.substr(start, end - start));
        at = end == std::string_view::npos ? text.size() : end;
    }
    return words;
}

// Blank text gives an empty string, so callers can treat blank content like no content.
std::string Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(start, end - start + 1));
}

// A path segment of a scope URI: unreserved bytes stay, the others are %XX.
std::string ScopeSegment(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Without the cast a byte above 0x7F could be negative and print as more than two hex
        // digits. With it, a space becomes %20 and the UTF-8 bytes C3 A9 become %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

// Builds the SOAP header that ProbeMatches, Hello and Bye share. An empty relatesTo leaves its
// element out, as Hello and Bye need, since they answer no message. action and to are inserted
// unescaped, so they must be constants that are valid XML text.
std::string DiscoveryHeader(const Announcement &announcement, std::string_view action,
                            std::string_view to, std::string_view relatesTo)
{
    std::string header =
        "<s:Header><a:MessageID>" + Escape(announcement.messageId) + "</a:MessageID>";
    if (!relatesTo.empty())
        header += "<a:RelatesTo>" + Escape(relatesTo) + "</a:RelatesTo>";
    header += "<a:To>" + std::string(to) + "</a:To><a:Action>" + std::string(kDiscoveryNs) + "/" +
              std::string(action) + "</a:Action><d:AppSequence InstanceId=\"" +
              std::to_string(announcement.instanceId) + "\" MessageNumber=\"" +
              std::to_string(announcement.messageNumber) + "\"/></s:Header>";
    return header;
}

// Describes the device in the same way for a ProbeMatch and a Hello. The scopes become one list
// separated by single blanks, which works because ScopeSegment leaves no blank inside a scope.
std::string DescriptionOf(const OnvifDeviceSettings &device, const Announcement &announcement)
{
    std::string scopes;
    for (const std::string &scope : ScopesOf(device))
        scopes += (scopes.empty() ? "" : " ") + Escape(scope);
    return "<a:EndpointReference><a:Address>" + Escape(device.endpoint) +
           "</a:Address></a:EndpointReference><d:Types>" + kTypes + "</d:Types><d:Scopes>" +
           scopes + "</d:Scopes><d:XAddrs>" + Escape(announcement.xaddr) +
           "</d:XAddrs><d:MetadataVersion>" + kMetadataVersion + "</d:MetadataVersion>";
}

// Header and body are inserted as they stand, so values from outside must have been escaped before
// they get here.
std::string DiscoveryEnvelope(std::string_view header, std::string_view body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope ") +
           kDiscoveryPrefixes + ">" + std::string(header) + "<s:Body>" + std::string(body) +
           "</s:Body></s:Envelope>";
}

// Accepts the four spellings of an XML Schema boolean. The comparison is case-sensitive, so TRUE
// yields no value.
std::optional<bool> ParseBoolean(std::string_view text)
{
    const std::string value = Trimmed(text);
    if (value == "true" || value == "1")
        return true;
    if (value == "false" || value == "0")
        return false;
    return std::nullopt;
}

// An absent element and an empty one look the same in the result. Where the difference matters,
// the pointer has to be tested first, as ReadArguments does for Name.
std::string Text(const Element *element)
{
    return element ? Trimmed(element->text) : std::string();
}

// Returns nothing when the header, its Security element or the UsernameToken is absent. A token
// with missing parts comes back with empty texts instead, so whoever checks the credentials must
// expect those. The password is only read here, not verified.
std::optional<UsernameToken> ReadToken(const Document &document, const Element *header)
{
    if (!header)
        return std::nullopt;
    const Element *security = document.Child(*header, kSecurityNs, "Security");
    const Element *token =
        security ? document.Child(*security, kSecurityNs, "UsernameToken") : nullptr;
    if (!token)
        return std::nullopt;
    UsernameToken result;
    result.username = Text(document.Child(*token, kSecurityNs, "Username"));
    const Element *password = document.Child(*token, kSecurityNs, "Password");
    result.password = Text(password);
    if (password) {
        for (const auto &attribute : password->attributes) {
            // An attribute without a prefix is in no namespace, even when its element is in one,
            // hence the test for an empty ns.
            if (attribute.local == "Type" && attribute.ns.empty())
                result.passwordType = Trimmed(attribute.value);
        }
    }
    result.nonce = Text(document.Child(*token, kSecurityNs, "Nonce"));
    result.created = Text(document.Child(*token, kUtilityNs, "Created"));
    return result;
}

// Keeps three cases apart: an absent element leaves out as it was, a valid one sets it, and other
// text clears it and raises malformed. The flag is not lowered again, so one flag can collect the
// outcome of several calls.
void ReadBoolean(const Element *element, std::optional<bool> *out, bool *malformed)
{
    if (!element)
        return;
    *out = ParseBoolean(element->text);
    if (!*out)
        *malformed = true;
}

// Reads the arguments of different operations in one pass, without looking at which operation it
// has. Elements are found by local name alone, and what is absent leaves its field empty or at its
// default. The caller therefore has to pick the fields that belong to the operation.
void ReadArguments(const Document &document, const Element &operation, DeviceRequest *request)
{
    request->interfaceToken = Text(document.ChildNamed(operation, "InterfaceToken"));
    if (const Element *networkInterface = document.ChildNamed(operation, "NetworkInterface")) {
        if (const Element *ipv4 = document.ChildNamed(*networkInterface, "IPv4")) {
            ReadBoolean(document.ChildNamed(*ipv4, "Enabled"), &request->ipv4Enabled,
                        &request->malformedArgument);
            ReadBoolean(document.ChildNamed(*ipv4, "DHCP"), &request->dhcp,
                        &request->malformedArgument);
            if (const Element *manual = document.ChildNamed(*ipv4, "Manual")) {
                // Address and prefix length are passed on as trimmed text; whether they form a
                // usable address is not checked here.
                request->address = Text(document.ChildNamed(*manual, "Address"));
                request->prefixLength = Text(document.ChildNamed(*manual, "PrefixLength"));
            }
        }
    }
    // These elements may repeat, so the children are walked instead of looked up by name. Position
    // decides the meaning of IPv4Address: directly under the operation it is a gateway, inside
    // DNSManual it is a DNS server.
    for (const Element *child : document.Children(operation)) {
        if (child->local == "IPv4Address")
            request->gateways.push_back(Trimmed(child->text));
        if (child->local == "DNSManual") {
            if (const Element *address = document.ChildNamed(*child, "IPv4Address"))
                request->dnsServers.push_back(Trimmed(address->text));
        }
        if (child->local == "NetworkProtocols") {
            NetworkProtocol protocol;
            protocol.name = Text(document.ChildNamed(*child, "Name"));
            ReadBoolean(document.ChildNamed(*child, "Enabled"), &protocol.enabled,
                        &request->malformedArgument);
            // A protocol may have several ports, and they stay text here. The protocol is added to
            // the request even if it has no name or port.
            for (const Element *port : document.Children(*child)) {
                if (port->local == "Port")
                    protocol.ports.push_back(Trimmed(port->text));
            }
            request->protocols.push_back(std::move(protocol));
        }
    }
    ReadBoolean(document.ChildNamed(operation, "FromDHCP"), &request->dnsFromDhcp,
                &request->malformedArgument);
    // An absent Name leaves hostname untouched, while an empty one sets it to an empty text.
    if (const Element *name = document.ChildNamed(operation, "Name"))
        request->hostname = Trimmed(name->text);
    request->factoryDefault = Text(document.ChildNamed(operation, "FactoryDefault"));
}

// The value is escaped but the name is not, so the name must be a tag name whose prefix the
// surrounding envelope declares.
std::string Tagged(std::string_view name, std::string_view value)
{
    return "<" + std::string(name) + ">" + Escape(value) + "</" + std::string(name) + ">";
}

// The content is inserted as it stands and must already be XML, such as the output of Tagged. Raw
// device text passed here would break the document at its first ampersand or angle bracket.
std::string Response(std::string_view operation, std::string_view content)
{
    return "<tds:" + std::string(operation) + "Response>" + std::string(content) +
           "</tds:" + std::string(operation) + "Response>";
}

} // namespace

// Checks from the outside in and stops at the first failure. The MessageID is required because the
// answer has to repeat it in RelatesTo. Types and Scopes are optional; when absent, their lists
// stay empty and ProbeMatches puts no condition on them.
std::optional<Probe> DecodeProbe(std::string_view datagram, std::string *why)
{
    const auto document = Document::Parse(datagram, why);
    if (!document)
        return std::nullopt;
    const Element &envelope = document->root();
    if (envelope.ns != kSoapNs || envelope.local != "Envelope") {
        *why = "not a SOAP 1.2 envelope";
        return std::nullopt;
    }
    const Element *header = document->Child(envelope, kSoapNs, "Header");
    const Element *body = document->Child(envelope, kSoapNs, "Body");
    const Element *action = header ? document->Child(*header, kAddressingNs, "Action") : nullptr;
    const Element *messageId =
        header ? document->Child(*header, kAddressingNs, "MessageID") : nullptr;
    const Element *probe = body ? document->Child(*body, kDiscoveryNs, "Probe") : nullptr;
    if (!action || Trimmed(action->text) != kProbeAction || !probe) {
        *why = "no Probe";
        return std::nullopt;
    }
    if (!messageId || Trimmed(messageId->text).empty()) {
        *why = "a Probe without a MessageID";
        return std::nullopt;
    }
    Probe result;
    result.messageId = Trimmed(messageId->text);
    if (const Element *types = document->Child(*probe, kDiscoveryNs, "Types")) {
        for (const std::string &word : Words(types->text)) {
            // Senders choose their own prefixes, so a type is compared by namespace, not by its
            // written form. The prefix is resolved at the Types element, because declarations
            // there count too. One prefix that cannot be resolved rejects the whole Probe.
            const auto type = document->ResolveQName(*types, word);
            if (!type) {
                *why = "a type with an undeclared prefix";
                return std::nullopt;
            }
            result.types.push_back(*type);
        }
    }
    if (const Element *scopes = document->Child(*probe, kDiscoveryNs, "Scopes"))
        result.scopes = Words(scopes->text);
    return result;
}

// Gives the scopes that a device announces in its discovery messages. Text from the settings goes
// through ScopeSegment, so a blank cannot split the list and a slash cannot add a path level: the
// name Gate 1/2 ends up as name/Gate%201%2F2.
std::vector<std::string> ScopesOf(const OnvifDeviceSettings &device)
{
    const std::string stem = kScopeStem;
    return {stem + "type/NetworkVideoTransmitter", stem + "Profile/Streaming",
            stem + "name/" + ScopeSegment(device.name),
            stem + "hardware/" + ScopeSegment(device.model),
            stem + "location/" + ScopeSegment(device.location)};
}

// A device fits when each type asked for is one of the two it has and each scope asked for matches
// one of its own. Empty lists ask for nothing, so a Probe without types and scopes fits.
bool ProbeMatches(const Probe &probe, const std::vector<std::string> &deviceScopes)
{
    for (const QName &type : probe.types) {
        const bool known = (type.first == kNetworkNs && type.second == "NetworkVideoTransmitter") ||
                           (type.first == kDeviceNs && type.second == "Device");
        if (!known)
            return false;
    }
    for (const std::string &asked : probe.scopes) {
        bool found = false;
        for (const std::string &scope : deviceScopes) {
            // Besides an equal scope, a leading part counts if it ends at a path boundary. For a
            // device scope ending in name/cam1, asking for name fits because a slash follows, and
            // name/ fits because it ends in one, but name/cam does not, as the next character is
            // 1. asked must not be empty, since back() needs a character.
            if (scope == asked ||
                (scope.rfind(asked, 0) == 0 && (asked.back() == '/' || scope[asked.size()] == '/')))
                found = true;
        }
        if (!found)
            return false;
    }
    return true;
}

// relatesTo has to be the MessageID of the Probe, by which the client pairs this answer with its
// question. The anonymous role is the WS-Addressing way to say that the message goes back to
// whoever asked.
std::string EncodeProbeMatch(const OnvifDeviceSettings &device, const Announcement &announcement,
                             std::string_view relatesTo)
{
    return DiscoveryEnvelope(
        DiscoveryHeader(announcement, "ProbeMatches", kAnonymousRole, relatesTo),
        "<d:ProbeMatches><d:ProbeMatch>" + DescriptionOf(device, announcement) +
            "</d:ProbeMatch></d:ProbeMatches>");
}

// A Hello is an announcement and not an answer, so it has no RelatesTo and is addressed to the
// general discovery target.
std::string EncodeHello(const OnvifDeviceSettings &device, const Announcement &announcement)
{
    return DiscoveryEnvelope(DiscoveryHeader(announcement, "Hello", kDiscoveryTarget, {}),
                             "<d:Hello>" + DescriptionOf(device, announcement) + "</d:Hello>");
}

// The endpoint is the device's identity in discovery, so a Bye needs neither types nor scopes nor
// an address to reach it.
std::string EncodeBye(const OnvifDeviceSettings &device, const Announcement &announcement)
{
    return DiscoveryEnvelope(DiscoveryHeader(announcement, "Bye", kDiscoveryTarget, {}),
                             "<d:Bye><a:EndpointReference><a:Address>" + Escape(device.endpoint) +
                                 "</a:Address></a:EndpointReference></d:Bye>");
}

// Accepts a SOAP 1.2 envelope whose body holds exactly one element, in the device-service
// namespace. Success means that the message was readable, no more: the caller still has to look at
// the operation name, at the token, which may be absent, and at malformedArgument.
std::optional<DeviceRequest> DecodeDeviceRequest(std::string_view body, std::string *why)
{
    const auto document = Document::Parse(body, why);
    if (!document)
        return std::nullopt;
    const Element &envelope = document->root();
    if (envelope.ns != kSoapNs || envelope.local != "Envelope") {
        *why = "not a SOAP 1.2 envelope";
        return std::nullopt;
    }
    const Element *soapBody = document->Child(envelope, kSoapNs, "Body");
    // A missing Body gives an empty list and so fails the same test as an empty one. That test
    // must look at the size first, because front() on an empty list is undefined.
    const auto operations =
        soapBody ? document->Children(*soapBody) : std::vector<const Element *>();
    if (operations.size() != 1 || operations.front()->ns != kDeviceNs) {
        *why = "no single device-service operation in the body";
        return std::nullopt;
    }
    DeviceRequest request;
    request.operation = operations.front()->local;
    request.token = ReadToken(*document, document->Child(envelope, kSoapNs, "Header"));
    ReadArguments(*document, *operations.front(), &request);
    return request;
}

// Declares the env, tds, tt and ter prefixes for the content, which is inserted unescaped.
// ChaoticBody searches the result for the literal env:Envelope and env:Body tags, so a change of
// that prefix has to be made there as well.
std::string EncodeEnvelope(std::string_view bodyContent)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope "
           "xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" "
           "xmlns:tt=\"http://www.onvif.org/ver10/schema\" "
           "xmlns:ter=\"http://www.onvif.org/ver10/error\"><env:Body>" +
           std::string(bodyContent) + "</env:Body></env:Envelope>";
}

// code and subcode are qualified names inserted as they stand, so their prefixes must be ones that
// EncodeEnvelope declares, such as env or ter. The reason is free text and gets escaped.
std::string EncodeFault(std::string_view code, std::string_view subcode, std::string_view reason)
{
    return EncodeEnvelope("<env:Fault><env:Code><env:Value>" + std::string(code) +
                          "</env:Value><env:Subcode><env:Value>" + std::string(subcode) +
                          "</env:Value></env:Subcode></env:Code><env:Reason><env:Text "
                          "xml:lang=\"en\">" +
                          Escape(reason) + "</env:Text></env:Reason></env:Fault>");
}

std::string EncodeSystemDateAndTime(std::time_t utc)
{
    std::tm parts{};
    // gmtime_r fills the local struct, whereas gmtime would use a static one shared between
    // threads.
    gmtime_r(&utc, &parts);
    const std::string time = Tagged("tt:Hour", std::to_string(parts.tm_hour)) +
                             Tagged("tt:Minute", std::to_string(parts.tm_min)) +
                             Tagged("tt:Second", std::to_string(parts.tm_sec));
    // std::tm counts years from 1900 and months from 0. For utc 0 it holds 70 and 0, which become
    // 1970 and 1; the day already counts from 1.
    const std::string date = Tagged("tt:Year", std::to_string(parts.tm_year + kYearBase)) +
                             Tagged("tt:Month", std::to_string(parts.tm_mon + 1)) +
                             Tagged("tt:Day", std::to_string(parts.tm_mday));
    return Response("GetSystemDateAndTime",
                    "<tds:SystemDateAndTime><tt:DateTimeType>Manual</tt:DateTimeType>"
                    "<tt:DaylightSavings>false</tt:DaylightSavings><tt:TimeZone><tt:TZ>UTC0</"
                    "tt:TZ></tt:TimeZone><tt:UTCDateTime><tt:Time>" +
                        time + "</tt:Time><tt:Date>" + date +
                        "</tt:Date></tt:UTCDateTime></tds:SystemDateAndTime>");
}

std::string EncodeDeviceInformation(const OnvifDeviceSettings &device, const DeviceFacts &facts)
{
    return Response("GetDeviceInformation", Tagged("tds:Manufacturer", facts.manufacturer) +
                                                Tagged("tds:Model", device.model) +
                                                Tagged("tds:FirmwareVersion", facts.firmware) +
                                                Tagged("tds:SerialNumber", device.serial) +
                                                Tagged("tds:HardwareId", facts.hardwareId));
}

std::string EncodeNetworkInterfaces(const OnvifDeviceSettings &device)
{
    const std::string address = Tagged("tt:Address", device.ip) +
                                Tagged("tt:PrefixLength", std::to_string(device.prefixLength));
    // The address is listed as Manual in either mode and repeated as FromDHCP when DHCP is on. The
    // ONVIF schema fixes the order Manual, FromDHCP, DHCP, so a strict parser would refuse these
    // parts in another order.
    const std::string config =
        "<tt:Manual>" + address + "</tt:Manual>" +
        (device.dhcp ? "<tt:FromDHCP>" + address + "</tt:FromDHCP>" : std::string()) +
        Tagged("tt:DHCP", device.dhcp ? "true" : "false");
    // A client names the interface by this token when it wants to change it, and ReadArguments
    // picks it up as interfaceToken, so the code that handles such a request has to know the same
    // token.
    return Response("GetNetworkInterfaces",
                    "<tds:NetworkInterfaces token=\"eth0\"><tt:Enabled>true</tt:Enabled><tt:Info>"
                    "<tt:Name>eth0</tt:Name>" +
                        Tagged("tt:HwAddress", device.mac) +
                        "<tt:MTU>1500</tt:MTU></tt:Info><tt:IPv4><tt:Enabled>true</tt:Enabled>"
                        "<tt:Config>" +
                        config + "</tt:Config></tt:IPv4></tds:NetworkInterfaces>");
}

std::string EncodeNetworkDefaultGateway(const OnvifDeviceSettings &device)
{
    return Response("GetNetworkDefaultGateway", "<tds:NetworkGateway>" +
                                                    Tagged("tt:IPv4Address", device.gateway) +
                                                    "</tds:NetworkGateway>");
}

std::string EncodeDns(const OnvifDeviceSettings &device)
{
    std::string servers;
    // Each server gets a DNSManual element of its own, the same shape that ReadArguments reads
    // back. An empty list leaves just the FromDHCP element.
    for (const std::string &server : device.dns)
        servers += "<tt:DNSManual><tt:Type>IPv4</tt:Type>" + Tagged("tt:IPv4Address", server) +
                   "</tt:DNSManual>";
    return Response("GetDNS", "<tds:DNSInformation>" +
                                  Tagged("tt:FromDHCP", device.dnsFromDhcp ? "true" : "false") +
                                  servers + "</tds:DNSInformation>");
}

std::string EncodeHostname(const OnvifDeviceSettings &device)
{
    return Response("GetHostname", "<tds:HostnameInformation><tt:FromDHCP>false</tt:FromDHCP>" +
                                       Tagged("tt:Name", device.hostname) +
                                       "</tds:HostnameInformation>");
}

// HTTP follows the settings, and when switched off it is still listed, with Enabled false. RTSP is
// a fixed entry that no setting changes.
std::string EncodeNetworkProtocols(const OnvifDeviceSettings &device)
{
    return Response("GetNetworkProtocols",
                    "<tds:NetworkProtocols><tt:Name>HTTP</tt:Name>" +
                        Tagged("tt:Enabled", device.httpEnabled ? "true" : "false") +
                        Tagged("tt:Port", std::to_string(device.httpPort)) +
                        "</tds:NetworkProtocols><tds:NetworkProtocols><tt:Name>RTSP</tt:Name>"
                        "<tt:Enabled>true</tt:Enabled><tt:Port>554</tt:Port></"
                        "tds:NetworkProtocols>");
}

// DiscoveryBye is true, in keeping with EncodeBye. The version 2.60 is written again in
// EncodeServices, so a change here belongs there too.
std::string EncodeCapabilities(const DeviceFacts &facts)
{
    return Response("GetCapabilities",
                    "<tds:Capabilities><tt:Device>" + Tagged("tt:XAddr", facts.xaddr) +
                        "<tt:Network><tt:IPFilter>false</tt:IPFilter><tt:ZeroConfiguration>false"
                        "</tt:ZeroConfiguration><tt:IPVersion6>false</tt:IPVersion6>"
                        "<tt:DynDNS>false</tt:DynDNS></tt:Network><tt:System>"
                        "<tt:DiscoveryResolve>false</tt:DiscoveryResolve><tt:DiscoveryBye>true"
                        "</tt:DiscoveryBye><tt:RemoteDiscovery>false</tt:RemoteDiscovery>"
                        "<tt:SystemBackup>false</tt:SystemBackup><tt:SystemLogging>false"
                        "</tt:SystemLogging><tt:FirmwareUpgrade>false</tt:FirmwareUpgrade>"
                        "<tt:SupportedVersions><tt:Major>2</tt:Major><tt:Minor>60</tt:Minor>"
                        "</tt:SupportedVersions></tt:System></tt:Device></tds:Capabilities>");
}

// Lists a single service, in the namespace that DecodeDeviceRequest demands of an operation.
std::string EncodeServices(const DeviceFacts &facts)
{
    return Response("GetServices", "<tds:Service>" + Tagged("tds:Namespace", kDeviceNs) +
                                       Tagged("tds:XAddr", facts.xaddr) +
                                       "<tds:Version><tt:Major>2</tt:Major><tt:Minor>60</"
                                       "tt:Minor></tds:Version></tds:Service>");
}

std::string EncodeSetNetworkInterfaces(bool rebootNeeded)
{
    return Response("SetNetworkInterfaces",
                    Tagged("tds:RebootNeeded", rebootNeeded ? "true" : "false"));
}

// The message may be any text, since Tagged escapes it; a caller that escaped it first would have
// it escaped twice.
std::string EncodeSystemReboot(std::string_view message)
{
    return Response("SystemReboot", Tagged("tds:Message", message));
}

// Serves operations whose response carries no data. The operation goes into the tag unescaped, so
// it must be a valid element name, best the one of an operation already recognized.
std::string EncodeEmptyResponse(std::string_view operation)
{
    return "<tds:" + std::string(operation) + "Response/>";
}

} // namespace onvif
