// camsim's ONVIF codec: which Probes its devices take, which they answer, what
// their discovery messages carry, and the XML reader's refusals (document
// types, undeclared prefixes, broken nesting, the depth bound).
#include "OnvifCodec.h"
#include "CaseName.h"
#include "OnvifChaos.h"
#include "OnvifXml.h"

#include <gtest/gtest.h>

namespace
{

// Builds a Probe with the prefixes dn, tds and wsdp declared, so any other prefix in `types` is
// undeclared. `messageId` is a whole element: an empty string leaves it out rather than leaving it
// blank.
std::string ProbeText(const std::string &types, const std::string &scopes = {},
                      const std::string &messageId = "<a:MessageID>uuid:1234</a:MessageID>",
                      const std::string &soapNs = "http://www.w3.org/2003/05/soap-envelope")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope xmlns:s=\"" + soapNs +
           "\" xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\"><s:Header>" +
           messageId +
           "<a:To>urn:schemas-xmlsoap-org:ws:2005:04:discovery</a:To><a:Action>"
           "http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe</a:Action></s:Header><s:Body>"
           "<Probe xmlns=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
           "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\" "
           "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" "
           "xmlns:wsdp=\"http://schemas.xmlsoap.org/ws/2006/02/devprof\">" +
           types + scopes + "</Probe></s:Body></s:Envelope>";
}

// The space in the name is there on purpose: it has to be percent-encoded in the scope, as
// "onvif%201".
OnvifDeviceSettings Device()
{
    OnvifDeviceSettings device;
    device.endpoint = "urn:uuid:6f6e7669-6600-4000-8000-005588000000";
    device.name = "onvif 1";
    device.model = "camsim-nvt";
    device.location = "lab";
    return device;
}

// `decoded` says whether the datagram is taken as a Probe, `answered` whether the device matches
// it. The latter is not looked at when decoding is expected to fail.
struct ProbeCase {
    const char *what;
    std::string datagram;
    bool decoded;
    bool answered;
};

class ProbeTest : public testing::TestWithParam<ProbeCase>
{
};

TEST_P(ProbeTest, DecodesAndMatches)
{
    std::string why;
    const auto probe = onvif::DecodeProbe(GetParam().datagram, &why);
    // ASSERT ends the test on a mismatch and prints the decoder's reason, which tells which rule
    // refused the datagram.
    ASSERT_EQ(probe.has_value(), GetParam().decoded) << why;
    if (probe) {
        EXPECT_EQ(probe->messageId, "uuid:1234");
        EXPECT_EQ(onvif::ProbeMatches(*probe, onvif::ScopesOf(Device())), GetParam().answered);
    }
}

const std::string kNvt = "<Types>dn:NetworkVideoTransmitter</Types>";

// All listed types must fit, so a camera type next to a foreign one gets no answer. Scopes match
// by whole path segments: ".../name" fits the device's ".../name/onvif%201", while ".../name/onv"
// does not. Cutting the text at 200 bytes leaves the envelope open. The names go through CaseName
// because gtest allows no spaces or dots in them.
INSTANTIATE_TEST_SUITE_P(
    Onvif, ProbeTest,
    testing::Values(
        ProbeCase{"no types", ProbeText(""), true, true},
        ProbeCase{"network video transmitter", ProbeText(kNvt), true, true},
        ProbeCase{"device type", ProbeText("<Types>tds:Device</Types>"), true, true},
        ProbeCase{"both types",
                  ProbeText("<Types> dn:NetworkVideoTransmitter\ttds:Device </Types>"), true, true},
        ProbeCase{"other type", ProbeText("<Types>wsdp:Device</Types>"), true, false},
        ProbeCase{"camera and other type",
                  ProbeText("<Types>dn:NetworkVideoTransmitter wsdp:Device</Types>"), true, false},
        ProbeCase{"undeclared type prefix", ProbeText("<Types>x:NetworkVideoTransmitter</Types>"),
                  false, false},
        ProbeCase{"own name scope",
                  ProbeText(kNvt, "<Scopes>onvif://www.onvif.org/name/onvif%201</Scopes>"), true,
                  true},
        ProbeCase{"scope prefix on a segment",
                  ProbeText(kNvt, "<Scopes>onvif://www.onvif.org/name</Scopes>"), true, true},
        ProbeCase{"scope prefix inside a segment",
                  ProbeText(kNvt, "<Scopes>onvif://www.onvif.org/name/onv</Scopes>"), true, false},
        ProbeCase{"other location",
                  ProbeText(kNvt, "<Scopes>onvif://www.onvif.org/location/roof</Scopes>"), true,
                  false},
        ProbeCase{"no message id", ProbeText(kNvt, "", ""), false, false},
        ProbeCase{"soap 1.1 envelope",
                  ProbeText(kNvt, "", "<a:MessageID>uuid:1234</a:MessageID>",
                            "http://schemas.xmlsoap.org/soap/envelope/"),
                  false, false},
        ProbeCase{"entity declaration",
                  "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY e \"x\">]>" + ProbeText(kNvt),
                  false, false},
        ProbeCase{"truncated", ProbeText(kNvt).substr(0, 200), false, false}),
    [](const auto &info) { return CaseName(info.param.what); });

TEST(OnvifDiscoveryMessages, ProbeMatchCarriesWhatAClientReads)
{
    const onvif::Announcement announcement{"urn:uuid:aaaa",
                                           "http://10.77.1.2:8000/onvif/device_service", 7, 3};
    // The ampersand in the request's message ID has to be escaped when written. An encoder that
    // copied it raw would produce a document that the parse below refuses.
    const std::string match = onvif::EncodeProbeMatch(Device(), announcement, "uuid:12&34");
    std::string why;
    const auto document = onvifxml::Document::Parse(match, &why);
    ASSERT_TRUE(document) << why;
    const auto &envelope = document->root();
    const auto *header = document->Child(envelope, onvif::kSoapNs, "Header");
    const auto *body = document->Child(envelope, onvif::kSoapNs, "Body");
    // Child gives a null pointer for a missing element, so both results are checked before they
    // are dereferenced.
    ASSERT_TRUE(header && body);
    EXPECT_EQ(document->Child(*header, onvif::kAddressingNs, "RelatesTo")->text, "uuid:12&34");
    EXPECT_EQ(document->Child(*header, onvif::kAddressingNs, "Action")->text,
              "http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches");
    const auto *matches = document->Child(*body, onvif::kDiscoveryNs, "ProbeMatches");
    ASSERT_TRUE(matches);
    const auto *probeMatch = document->Child(*matches, onvif::kDiscoveryNs, "ProbeMatch");
    ASSERT_TRUE(probeMatch);
    const auto *reference = document->Child(*probeMatch, onvif::kAddressingNs, "EndpointReference");
    EXPECT_EQ(document->Child(*reference, onvif::kAddressingNs, "Address")->text,
              Device().endpoint);
    const auto *types = document->Child(*probeMatch, onvif::kDiscoveryNs, "Types");
    // Resolving the name at the Types element shows that the prefix is bound to the right
    // namespace there; comparing the text "dn:" would not.
    EXPECT_EQ(document->ResolveQName(*types, "dn:NetworkVideoTransmitter")->first,
              onvif::kNetworkNs);
    EXPECT_EQ(document->ResolveQName(*types, "tds:Device")->first, onvif::kDeviceNs);
    EXPECT_EQ(document->Child(*probeMatch, onvif::kDiscoveryNs, "XAddrs")->text,
              announcement.xaddr);
    // The scopes are one text holding several URIs, so each is looked for inside it without
    // relying on their order.
    const std::string scopes = document->Child(*probeMatch, onvif::kDiscoveryNs, "Scopes")->text;
    EXPECT_NE(scopes.find("onvif://www.onvif.org/name/onvif%201"), std::string::npos);
    EXPECT_NE(scopes.find("onvif://www.onvif.org/hardware/camsim-nvt"), std::string::npos);
    EXPECT_NE(scopes.find("onvif://www.onvif.org/location/lab"), std::string::npos);
}

TEST(OnvifDiscoveryMessages, HelloAndByeGoToTheDiscoveryTarget)
{
    const onvif::Announcement announcement{"urn:uuid:bbbb",
                                           "http://10.77.1.2:8000/onvif/device_service", 1, 1};
    // Hello and Bye share these rules, so one loop checks both.
    for (const std::string &message :
         {onvif::EncodeHello(Device(), announcement), onvif::EncodeBye(Device(), announcement)}) {
        std::string why;
        const auto document = onvifxml::Document::Parse(message, &why);
        ASSERT_TRUE(document) << why;
        const auto *header = document->Child(document->root(), onvif::kSoapNs, "Header");
        EXPECT_EQ(document->Child(*header, onvif::kAddressingNs, "To")->text,
                  "urn:schemas-xmlsoap-org:ws:2005:04:discovery");
        // These messages answer no request, so there is nothing to relate to; a ProbeMatch, in
        // contrast, carries RelatesTo.
        EXPECT_EQ(document->Child(*header, onvif::kAddressingNs, "RelatesTo"), nullptr);
        EXPECT_NE(message.find(Device().endpoint), std::string::npos);
    }
}

TEST(OnvifChaos, EveryPhantomIsRefusedOrNoCameraOrUnrelated)
{
    // The phantoms are identified by index, so their order in PhantomMatches is part of what this
    // test fixes. The count is asserted first because the indexes below rely on it.
    const auto phantoms = onvif::PhantomMatches("uuid:1234", "10.77.1.2");
    ASSERT_EQ(phantoms.size(), 5u);
    std::string why;
    EXPECT_FALSE(onvifxml::Document::Parse(phantoms[0], &why));
    EXPECT_FALSE(onvifxml::Document::Parse(phantoms[2], &why));
    // The reason belongs to phantoms[2], the last document parsed. A position of 0 means that the
    // text begins with "document type".
    EXPECT_EQ(why.find("document type"), 0u) << why;
    // These three are well-formed XML, so a client has to turn them down by content: another
    // discovery namespace, no mention of the Probe's message ID, or a type that is not a camera.
    for (const std::size_t sound : {1u, 3u, 4u})
        EXPECT_TRUE(onvifxml::Document::Parse(phantoms[sound], &why)) << sound << ": " << why;
    EXPECT_NE(phantoms[1].find("ws-dd/ns/discovery/2009/01"), std::string::npos);
    EXPECT_EQ(phantoms[3].find("uuid:1234"), std::string::npos);
    EXPECT_NE(phantoms[4].find("<d:Types>wsdp:Device</d:Types>"), std::string::npos);
    // The body has to exceed 1 MiB, however short the one passed in is.
    EXPECT_GT(onvif::ChaoticBody(onvif::HttpChaos::OverLong, "<env:Body></env:Body>").size(),
              1024u * 1024);
}

// `rootText` is the text expected in the root element after entities and CDATA are resolved; it is
// ignored when `parsed` is false.
struct XmlCase {
    const char *what;
    std::string xml;
    bool parsed;
    std::string rootText;
};

class XmlTest : public testing::TestWithParam<XmlCase>
{
};

TEST_P(XmlTest, ParsesOrRefuses)
{
    std::string why;
    const auto document = onvifxml::Document::Parse(GetParam().xml, &why);
    ASSERT_EQ(document.has_value(), GetParam().parsed) << why;
    if (document) {
        EXPECT_EQ(document->root().text, GetParam().rootText);
    }
}

// The outermost element counts as depth 1: Nested(2) gives "<e><e></e></e>". With kMaxDepth the
// document is still accepted, with one level more it is refused.
std::string Nested(std::size_t depth)
{
    std::string xml;
    for (std::size_t i = 0; i < depth; ++i)
        xml += "<e>";
    for (std::size_t i = 0; i < depth; ++i)
        xml += "</e>";
    return xml;
}

// The character reference &#x4e2d; comes out as UTF-8, the three bytes E4 B8 AD. &#0; is refused
// because XML has no zero character, and a document type is refused inside the root as well as
// before it. `a<b` survives only because CDATA is not read as markup, and the comment after it
// adds nothing to the text.
INSTANTIATE_TEST_SUITE_P(
    Onvif, XmlTest,
    testing::Values(
        XmlCase{"predefined entities", "<r>&lt;&amp;&gt;&quot;&apos;</r>", true, "<&>\"'"},
        XmlCase{"character references", "<r>&#65;&#x42;&#x4e2d;</r>", true, "AB\xE4\xB8\xAD"},
        XmlCase{"cdata and comment", "<r><![CDATA[a<b]]><!-- c --></r>", true, "a<b"},
        XmlCase{"undefined entity", "<r>&e;</r>", false, ""},
        XmlCase{"zero character", "<r>&#0;</r>", false, ""},
        XmlCase{"doctype", "<!DOCTYPE r><r/>", false, ""},
        XmlCase{"doctype inside", "<r><!DOCTYPE r></r>", false, ""},
        XmlCase{"undeclared prefix", "<p:r/>", false, ""},
        XmlCase{"mismatched end", "<r><a></b></r>", false, ""},
        XmlCase{"repeated attribute", "<r a=\"1\" a=\"2\"/>", false, ""},
        XmlCase{"two roots", "<r/><r/>", false, ""},
        XmlCase{"at the depth bound", Nested(onvifxml::kMaxDepth), true, ""},
        XmlCase{"over the depth bound", Nested(onvifxml::kMaxDepth + 1), false, ""}),
    [](const auto &info) { return CaseName(info.param.what); });

TEST(OnvifXml, ResolvesDefaultAndPrefixedNamespacesInScope)
{
    std::string why;
    // The prefix "a" is bound twice: to urn:a on the root and to urn:z on the innermost element,
    // where the nearer declaration has to win.
    const auto document =
        onvifxml::Document::Parse("<a:r xmlns:a=\"urn:a\" xmlns=\"urn:d\"><c x=\"1\" "
                                  "a:y=\"2\"><a:d xmlns:a=\"urn:z\"/></c></a:r>",
                                  &why);
    ASSERT_TRUE(document) << why;
    EXPECT_EQ(document->root().ns, "urn:a");
    // The unprefixed element "c" takes the default namespace declared on its parent.
    const auto *child = document->Child(document->root(), "urn:d", "c");
    ASSERT_TRUE(child);
    // The size is asserted first because the checks below index into the attributes, in document
    // order.
    ASSERT_EQ(child->attributes.size(), 2u);
    // A default namespace does not apply to attributes: "x" has none, although its element is in
    // urn:d.
    EXPECT_EQ(child->attributes[0].ns, "");
    EXPECT_EQ(child->attributes[1].ns, "urn:a");
    // The prefix is declared on the very element that uses it, so declarations must be read before
    // the element's own name is resolved.
    EXPECT_TRUE(document->Child(*child, "urn:z", "d"));
}

} // namespace
