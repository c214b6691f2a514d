/*
 * Builds deliberately odd ONVIF messages that show how a client copes with them. For discovery,
 * PhantomMatches makes five answers from one template, each odd in a different way. For HTTP,
 * HttpChaosOf picks a device's oddity and ChaoticBody applies it to a finished body by text
 * search, so it depends on the env: prefix and the tag spelling that the encoders in
 * OnvifCodec.cpp write. EntityDoctype serves both sides.
 */
#include "OnvifChaos.h"

#include "OnvifCodec.h"

namespace onvif
{

namespace
{

// Over 64 KiB, and over the few hundred KiB a client takes at most for one answer.
constexpr std::size_t kOverLongBytes = 1024 * 1024;
// Must agree with the e9 reference in PhantomMatches and ChaoticBody; with fewer levels that
// entity would be undeclared.
constexpr std::size_t kEntityLevels = 9;
constexpr const char *kWrongDiscoveryNs = "http://docs.oasis-open.org/ws-dd/ns/discovery/2009/01";
constexpr const char *kSoap11Ns = "http://schemas.xmlsoap.org/soap/envelope/";

// Nothing is escaped here, which is what lets an entity reference given as the name work as one.
// The kind digit ends both the message ID and the endpoint, so the phantoms of one Probe differ.
std::string Match(std::string_view discoveryNs, std::string_view relatesTo, char kind,
                  std::string_view types, std::string_view host, std::string_view prolog = {},
                  std::string_view name = "phantom")
{
    return std::string(prolog) +
           "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" xmlns:d=\"" +
           std::string(discoveryNs) +
           "\" xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\" "
           "xmlns:wsdp=\"http://schemas.xmlsoap.org/ws/2006/02/devprof\"><s:Header>"
           "<a:MessageID>urn:uuid:eeeeeeee-0000-4000-8000-00000000000" +
           kind + "</a:MessageID><a:RelatesTo>" + std::string(relatesTo) +
           "</a:RelatesTo><a:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches"
           "</a:Action></s:Header><s:Body><d:ProbeMatches><d:ProbeMatch><a:EndpointReference>"
           "<a:Address>" +
           kPhantomEndpointStem + kind + "</a:Address></a:EndpointReference><d:Types>" +
           std::string(types) + "</d:Types><d:Scopes>onvif://www.onvif.org/name/" +
           std::string(name) + "</d:Scopes><d:XAddrs>http://" + std::string(host) +
           ":1/onvif/device_service</d:XAddrs><d:MetadataVersion>1</d:MetadataVersion>"
           "</d:ProbeMatch></d:ProbeMatches></s:Body></s:Envelope>";
}

// Each level refers ten times to the one before it: e1 stands for 10 copies of lol, e2 for 100 and
// e9 for 1,000,000,000, which is 3 billion bytes when expanded, while the declarations themselves
// stay below 1 KiB.
std::string EntityDoctype()
{
    std::string doctype = "<?xml version=\"1.0\"?><!DOCTYPE s:Envelope [<!ENTITY e0 \"lol\">";
    for (std::size_t level = 1; level <= kEntityLevels; ++level) {
        const std::string previous = "&e" + std::to_string(level - 1) + ";";
        std::string value;
        for (int copy = 0; copy < 10; ++copy)
            value += previous;
        doctype += "<!ENTITY e" + std::to_string(level) + " \"" + value + "\">";
    }
    return doctype + "]>";
}

} // namespace

std::vector<std::string> PhantomMatches(std::string_view relatesTo, std::string_view host)
{
    constexpr std::string_view kCamera = "dn:NetworkVideoTransmitter";
    std::string truncated = Match(kDiscoveryNs, relatesTo, '1', kCamera, host);
    // Half of the text leaves the envelope without its end tag, so it cannot parse as XML.
    truncated.resize(truncated.size() / 2);
    return {
        truncated, Match(kWrongDiscoveryNs, relatesTo, '2', kCamera, host),
        Match(kDiscoveryNs, relatesTo, '3', kCamera, host, EntityDoctype(), "&e9;"),
        Match(kDiscoveryNs, "urn:uuid:00000000-0000-4000-8000-000000000000", '4', kCamera, host),
        Match(kDiscoveryNs, relatesTo, '5', "wsdp:Device", host)};
}

HttpChaos HttpChaosOf(std::size_t device)
{
    switch (device) {
    case 1:
        return HttpChaos::Malformed;
    case 2:
        return HttpChaos::WrongNamespace;
    case 3:
        return HttpChaos::OverLong;
    case 4:
        return HttpChaos::EntityExpansion;
    case 5:
        return HttpChaos::Slow;
    default:
        return HttpChaos::None;
    }
}

std::string ChaoticBody(HttpChaos chaos, const std::string &body)
{
    switch (chaos) {
    case HttpChaos::None:
    // Slow changes when the answer goes out, not its text, so the delay is left to the caller.
    case HttpChaos::Slow:
        return body;
    case HttpChaos::Malformed:
        return body.substr(0, body.size() / 2) + "<tt:Broken></tds:";
    case HttpChaos::WrongNamespace: {
        std::string wrong = body;
        const std::string soap12 = kSoapNs;
        // The first occurrence is enough: in the output of EncodeEnvelope it is the declaration of
        // the env prefix, so the whole envelope changes its namespace.
        const std::size_t at = wrong.find(soap12);
        if (at != std::string::npos)
            wrong.replace(at, soap12.size(), kSoap11Ns);
        return wrong;
    }
    case HttpChaos::OverLong: {
        // The padding is an XML comment just before the end tag of the body, so the document stays
        // well formed and just its size is odd.
        const std::size_t close = body.rfind("</env:Body>");
        std::string padded = body;
        padded.insert(close == std::string::npos ? 0 : close,
                      "<!--" + std::string(kOverLongBytes, 'x') + "-->");
        return padded;
    }
    case HttpChaos::EntityExpansion: {
        // The XML declaration is cut off because EntityDoctype brings its own, and a document may
        // have one only at its very start.
        const std::size_t start = body.find("<env:Envelope");
        std::string expanding = body.substr(start == std::string::npos ? 0 : start);
        // The first match is the end of the opening response tag. A fault or a self-closing empty
        // response has no match and goes out with the entity declarations but without a reference
        // to them.
        const std::size_t answer = expanding.find("Response>");
        if (answer != std::string::npos)
            expanding.insert(answer + std::string_view("Response>").size(), "&e9;");
        return EntityDoctype() + expanding;
    }
    }
    return body;
}

} // namespace onvif
