/*
 * Turns one HTTP request to one simulated device into an Answer holding the status, SOAP body,
 * extra headers, report lines and a reboot flag. Handle filters by path, method, message form and
 * credentials in that order, and only a request that passes reaches Operate, which runs the
 * operation. Set operations write the device's current settings, which the Get operations encode;
 * the factory copy is only read, for a reset. Nothing is sent or printed here: the caller sends
 * the answer, reports its lines and acts on the reboot flag.
 */
#include "OnvifDeviceSet.h"

#include "TextParse.h"

namespace
{

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kNotFound = 404;
constexpr int kMethodNotAllowed = 405;
constexpr int kReceiverFault = 500;
// Upper bound only: the parser accepts 0 as a number, so the callers of both limits below refuse 0
// themselves.
constexpr std::uint32_t kMaxPrefixLength = 32;
constexpr std::uint32_t kMaxPort = 65535;
constexpr std::size_t kMaxHostname = 63;
constexpr std::size_t kMaxDnsServers = 4;
constexpr const char *kManufacturer = "camsim";
constexpr const char *kFirmware = "1.0.0";
constexpr const char *kHardwareId = "camsim-1";
// SetNetworkInterfaces must name exactly this token; another one, or none, is refused.
constexpr const char *kInterfaceToken = "eth0";

using Answer = OnvifDeviceSet::Answer;

// Headers and lines start empty, and Authorised adds a challenge or a report line to the finished
// fault where one is due.
Answer Fault(int status, std::string_view code, std::string_view subcode, std::string_view reason)
{
    return {status, onvif::EncodeFault(code, subcode, reason), {}, {}, false};
}

Answer InvalidArgument(std::string_view reason)
{
    return Fault(kBadRequest, "env:Sender", "ter:InvalidArgVal", reason);
}

Answer Ok(std::string content)
{
    return {kOk, onvif::EncodeEnvelope(content), {}, {}, false};
}

// Accepts 1 to 63 characters from ASCII letters, digits, '-' and '.', with no '-' at either end:
// "cam-1.lan" passes, "-cam" and "cam_1" do not. The length is that of the whole name, dots
// included.
bool ValidHostname(const std::string &name)
{
    // The empty test has to come first, because front() and back() are undefined on an empty
    // string.
    if (name.empty() || name.size() > kMaxHostname || name.front() == '-' || name.back() == '-')
        return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!allowed)
            return false;
    }
    return true;
}

// Text for a report line: the items "a" and "b" give "a,b", and an empty list gives "none".
std::string Joined(const std::vector<std::string> &items)
{
    std::string joined;
    for (const std::string &item : items)
        joined += (joined.empty() ? "" : ",") + item;
    return joined.empty() ? "none" : joined;
}

} // namespace

OnvifDeviceSet::OnvifDeviceSet(std::vector<OnvifDeviceSettings> settings, std::string user,
                               std::string password, bool httpDigest)
    : user(std::move(user)), password(std::move(password)), httpDigest(httpDigest)
{
    devices.reserve(settings.size());
    // Current settings and factory copy start out equal, and each device gets its own token
    // checker and digest state.
    for (OnvifDeviceSettings &device : settings)
        devices.push_back({device, device, {}, {}});
}

// Returns true when the request may go on; otherwise returns false with `refusal` filled in, ready
// to send. `refusal` is left alone on success.
bool OnvifDeviceSet::Authorised(Device &device, const onvif::HttpRequest &http,
                                const onvif::DeviceRequest &request, std::time_t deviceNow,
                                Answer *refusal)
{
    const std::string &mac = device.settings.mac;
    const std::string *authorization = http.Header("authorization");
    // The HTTP digest counts only if the body has no token: with both present, the token alone
    // decides. With httpDigest off, the header is ignored.
    if (httpDigest && authorization && !request.token) {
        if (device.digest.Verify(*authorization, http.method, user, password))
            return true;
        *refusal =
            Fault(kUnauthorized, "env:Sender", "ter:NotAuthorized", "the HTTP digest is not valid");
        // A fresh challenge goes with the refusal, so that the client can compute a new digest and
        // try again.
        refusal->headers.push_back(device.digest.Challenge());
        refusal->lines.push_back("onvif " + mac + ": wrong HTTP digest, refused");
        return false;
    }
    // Reached also without a token. The check gets the device's clock, not the host's, since the
    // two may differ by a configured offset.
    const onvif::TokenCheck check = device.tokens.Check(request.token, user, password, deviceNow);
    if (check == onvif::TokenCheck::Accepted)
        return true;
    // Clients using HTTP Digest normally send their first request without credentials to obtain
    // the challenge, so this case is answered with 401 and not reported.
    if (check == onvif::TokenCheck::Missing && httpDigest) {
        *refusal =
            Fault(kUnauthorized, "env:Sender", "ter:NotAuthorized", "credentials are required");
        refusal->headers.push_back(device.digest.Challenge());
        return false;
    }
    *refusal = Fault(kBadRequest, "env:Sender", "ter:NotAuthorized",
                     std::string("the sender is not authorized: ") + TokenCheckText(check));
    // A token that was sent but refused is worth a line; a missing one is not.
    if (check != onvif::TokenCheck::Missing)
        refusal->lines.push_back("onvif " + mac + ": " + TokenCheckText(check) + ", refused");
    return false;
}

// `index` must be below size(), as it is not checked here. The 404 and 405 answers have an empty
// body, which OnvifFamily::Serve replaces with the plain reason text.
Answer OnvifDeviceSet::Handle(std::size_t index, const onvif::HttpRequest &http,
                              const std::string &xaddr, std::time_t deviceNow)
{
    if (http.target != onvif::kServicePath)
        return {kNotFound, {}, {}, {}, false};
    if (http.method != "POST")
        return {kMethodNotAllowed, {}, {"Allow: POST"}, {}, false};
    std::string why;
    const auto request = onvif::DecodeDeviceRequest(http.body, &why);
    if (!request)
        return Fault(kBadRequest, "env:Sender", "ter:WellFormed", why);
    // Has to be settled here, because Operate does not look at this flag.
    if (request->malformedArgument)
        return InvalidArgument("an argument is not of its type");
    Device &device = devices[index];
    // A client needs the device's time to build a token that the device will take as current, so
    // it must be able to ask for it before it can authenticate.
    const bool preAuth =
        request->operation == "GetSystemDateAndTime" || request->operation == "GetServices";
    Answer refusal;
    if (!preAuth && !Authorised(device, http, *request, deviceNow, &refusal))
        return refusal;
    return Operate(device, *request, xaddr, deviceNow);
}

// Each Set branch checks all it needs before its first write to `settings`, so a refused request
// changes nothing. Keep that order when adding an operation.
Answer OnvifDeviceSet::Operate(Device &device, const onvif::DeviceRequest &request,
                               const std::string &xaddr, std::time_t deviceNow)
{
    OnvifDeviceSettings &settings = device.settings;
    const onvif::DeviceFacts facts{kManufacturer, kFirmware, kHardwareId, xaddr};
    const std::string &op = request.operation;
    const std::string who = "onvif " + settings.mac + ": ";
    if (op == "GetSystemDateAndTime")
        return Ok(onvif::EncodeSystemDateAndTime(deviceNow));
    if (op == "GetServices")
        return Ok(onvif::EncodeServices(facts));
    if (op == "GetCapabilities")
        return Ok(onvif::EncodeCapabilities(facts));
    if (op == "GetDeviceInformation")
        return Ok(onvif::EncodeDeviceInformation(settings, facts));
    if (op == "GetNetworkInterfaces")
        return Ok(onvif::EncodeNetworkInterfaces(settings));
    if (op == "GetNetworkDefaultGateway")
        return Ok(onvif::EncodeNetworkDefaultGateway(settings));
    if (op == "GetDNS")
        return Ok(onvif::EncodeDns(settings));
    if (op == "GetHostname")
        return Ok(onvif::EncodeHostname(settings));
    if (op == "GetNetworkProtocols")
        return Ok(onvif::EncodeNetworkProtocols(settings));
    if (op == "SetNetworkInterfaces") {
        if (request.interfaceToken != kInterfaceToken)
            return Fault(kBadRequest, "env:Sender", "ter:InvalidArgVal",
                         "no network interface with that token");
        // Turning DHCP on leaves the stored address and prefix length as they are and ignores any
        // manual address in the same request.
        if (request.dhcp.value_or(false)) {
            settings.dhcp = true;
            // The client is told that a reboot is needed, but answer.reboot stays false: only
            // SystemReboot takes the device down.
            Answer answer = Ok(onvif::EncodeSetNetworkInterfaces(true));
            answer.lines.push_back(who + "dhcp on");
            return answer;
        }
        const auto address = text::ParseIpv4(request.address.value_or(""));
        const auto prefix =
            text::ParseUnsigned(request.prefixLength.value_or(""), kMaxPrefixLength);
        // A prefix length of 24 passes, 0 is caught here and 33 exceeds the limit given to the
        // parser.
        if (!address || !prefix || *prefix == 0)
            return InvalidArgument("a manual IPv4 address with a prefix length 1 to 32 is needed");
        settings.dhcp = false;
        // Only the reported address changes. OnvifFamily goes on listening where it was opened, so
        // the client keeps reaching the device at the same place.
        settings.ip = text::FormatIpv4(*address);
        settings.prefixLength = static_cast<int>(*prefix);
        Answer answer = Ok(onvif::EncodeSetNetworkInterfaces(true));
        answer.lines.push_back(who + "ip changed to " + settings.ip + "/" +
                               std::to_string(*prefix));
        return answer;
    }
    if (op == "SetNetworkDefaultGateway") {
        // Tests for an empty list before front(), which would be undefined on it. A second gateway
        // is refused below even when the first is valid.
        const auto gateway =
            request.gateways.empty() ? std::nullopt : text::ParseIpv4(request.gateways.front());
        if (!gateway || request.gateways.size() != 1)
            return InvalidArgument("one IPv4 gateway address is needed");
        settings.gateway = text::FormatIpv4(*gateway);
        Answer answer = Ok(onvif::EncodeEmptyResponse(op));
        answer.lines.push_back(who + "gateway changed to " + settings.gateway);
        return answer;
    }
    if (op == "SetDNS") {
        // Collected apart from the settings, so that one bad entry leaves the old list whole. An
        // empty request list clears the servers.
        std::vector<std::string> servers;
        for (const std::string &server : request.dnsServers) {
            const auto parsed = text::ParseIpv4(server);
            if (!parsed)
                return InvalidArgument("a DNS server is no IPv4 address");
            servers.push_back(text::FormatIpv4(*parsed));
        }
        if (servers.size() > kMaxDnsServers)
            return InvalidArgument("too many DNS servers");
        settings.dnsFromDhcp = request.dnsFromDhcp.value_or(false);
        settings.dns = servers;
        Answer answer = Ok(onvif::EncodeEmptyResponse(op));
        answer.lines.push_back(who + "dns changed to " + Joined(servers) +
                               (settings.dnsFromDhcp ? " (from DHCP)" : ""));
        return answer;
    }
    if (op == "SetHostname") {
        if (!request.hostname || !ValidHostname(*request.hostname))
            return Fault(kBadRequest, "env:Sender", "ter:InvalidArgVal", "ter:InvalidHostname");
        settings.hostname = *request.hostname;
        Answer answer = Ok(onvif::EncodeEmptyResponse(op));
        answer.lines.push_back(who + "hostname changed to " + settings.hostname);
        return answer;
    }
    if (op == "SetNetworkProtocols") {
        // Points into request.protocols. If HTTP is listed twice the last entry wins, and other
        // protocols are ignored as long as HTTP is there.
        const onvif::NetworkProtocol *http = nullptr;
        for (const onvif::NetworkProtocol &protocol : request.protocols) {
            if (protocol.name == "HTTP")
                http = &protocol;
        }
        if (!http)
            return Fault(kBadRequest, "env:Sender", "ter:InvalidArgVal", "ter:ServiceNotSupported");
        // Only the first port counts. Its bound of 65535 lets it fit the 16-bit setting below.
        const auto port =
            http->ports.empty() ? std::nullopt : text::ParseUnsigned(http->ports.front(), kMaxPort);
        if (!port || *port == 0)
            return InvalidArgument("the HTTP port is no port 1 to 65535");
        settings.httpPort = static_cast<std::uint16_t>(*port);
        // An entry that does not say whether it is enabled counts as enabled.
        settings.httpEnabled = http->enabled.value_or(true);
        Answer answer = Ok(onvif::EncodeEmptyResponse(op));
        answer.lines.push_back(who + "http port changed to " + std::to_string(*port));
        return answer;
    }
    if (op == "SystemReboot") {
        Answer answer = Ok(onvif::EncodeSystemReboot("Rebooting"));
        answer.lines.push_back(who + "rebooting");
        // Only asks for the reboot: OnvifFamily::Serve sends the Bye and keeps the device down for
        // a while.
        answer.reboot = true;
        return answer;
    }
    if (op == "SetSystemFactoryDefault") {
        if (request.factoryDefault != "Soft" && request.factoryDefault != "Hard")
            return InvalidArgument("FactoryDefault is Soft or Hard");
        // Built in a copy, because the soft reset still needs the current values. After a Soft
        // reset a changed hostname, DNS list or HTTP port is back at its factory value while a
        // changed address stays; after Hard all of them are back.
        OnvifDeviceSettings restored = device.factory;
        // A soft reset keeps the device reachable: its address and gateway stay.
        if (request.factoryDefault == "Soft") {
            restored.ip = settings.ip;
            restored.prefixLength = settings.prefixLength;
            restored.dhcp = settings.dhcp;
            restored.gateway = settings.gateway;
        }
        settings = restored;
        Answer answer = Ok(onvif::EncodeEmptyResponse(op));
        answer.lines.push_back(who + "factory defaults (" + request.factoryDefault + ")");
        return answer;
    }
    // Any operation not named above ends here, once its credentials have been accepted.
    return Fault(kReceiverFault, "env:Receiver", "ter:ActionNotSupported",
                 "the operation " + op + " is not supported");
}
