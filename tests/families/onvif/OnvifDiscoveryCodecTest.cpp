/*
 * Checks the discovery side of ONVIF: decoding datagrams, building the probe and choosing a
 * service address. Small string builders put together valid SOAP messages, and the table cases
 * then damage one detail at a time, so that a rejection can be traced to that detail. Decoding has
 * two levels of refusal: a bad message gives no result at all, while a good message about
 * something other than a camera gives a result without matches. The probe is read back with an XML
 * reader, and the address rules are tested against a fixed sender address.
 */
#include "CaseName.h"
#include "OnvifDiscoveryMessage.h"
#include "OnvifProbe.h"
#include "OnvifXAddr.h"

#include <QXmlStreamReader>
#include <cstring>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// The root element is left open; each message builder closes it. Only env, wsa, d and dn are
// declared, and the cases that use the prefixes x, z or tds depend on that.
constexpr char kEnvelopeOpen[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\""
    " xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\""
    " xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\""
    " xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\">";

// Lower case on purpose: it is also the expected result once an upper case spelling has been
// normalised.
constexpr char kEndpoint[] = "urn:uuid:5f5a69c2-e0ae-504f-829b-00112233aabb";
constexpr char kProbeId[] = "urn:uuid:11111111-2222-4333-8444-555555555555";

// An empty relatesTo leaves the element out altogether. Hello and Bye need that, and so does the
// case of a ProbeMatches that does not say which probe it answers.
std::string Header(const std::string &action, const std::string &relatesTo)
{
    std::string header = "<env:Header><wsa:MessageID>urn:uuid:99999999-2222-4333-8444-"
                         "555555555555</wsa:MessageID>";
    if (!relatesTo.empty())
        header += "<wsa:RelatesTo>" + relatesTo + "</wsa:RelatesTo>";
    return header + "<wsa:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/" + action +
           "</wsa:Action></env:Header>";
}

// The part shared by ProbeMatch and Hello. The scopes are percent-encoded, so
// ReadsEveryFieldOfAProbeMatch can check the decoding: Gate%20Cam becomes "Gate Cam" and
// Hall%2FEast becomes "Hall/East".
std::string Record(const std::string &types)
{
    return std::string("<wsa:EndpointReference><wsa:Address>") + kEndpoint +
           "</wsa:Address></wsa:EndpointReference><d:Types>" + types +
           "</d:Types><d:Scopes>onvif://www.onvif.org/name/Gate%20Cam "
           "onvif://www.onvif.org/hardware/IPC-9 onvif://www.onvif.org/location/Hall%2FEast"
           "</d:Scopes><d:XAddrs>http://10.77.1.2:8080/onvif/device_service</d:XAddrs>"
           "<d:MetadataVersion>3</d:MetadataVersion>";
}

std::string ProbeMatches(const std::string &types, const std::string &relatesTo = kProbeId)
{
    return kEnvelopeOpen + Header("ProbeMatches", relatesTo) +
           "<env:Body><d:ProbeMatches><d:ProbeMatch>" + Record(types) +
           "</d:ProbeMatch></d:ProbeMatches></env:Body></env:Envelope>";
}

std::string Hello(const std::string &types)
{
    return kEnvelopeOpen + Header("Hello", "") + "<env:Body><d:Hello>" + Record(types) +
           "</d:Hello></env:Body></env:Envelope>";
}

// Carries only the endpoint, with no Types, yet it must still yield one match, since the endpoint
// is what tells which device left.
std::string Bye()
{
    return kEnvelopeOpen + Header("Bye", "") +
           "<env:Body><d:Bye><wsa:EndpointReference><wsa:Address>" + kEndpoint +
           "</wsa:Address></wsa:EndpointReference></d:Bye></env:Body></env:Envelope>";
}

std::optional<onvif::OnvifDiscoveryMessage> Decode(const std::string &text)
{
    return onvif::DecodeDiscoveryMessage(QByteArrayView(text.data(), qsizetype(text.size())));
}

// One datagram and its expected fate. When decoded is false the matches count is not compared.
struct MessageCase {
    const char *what;
    std::string datagram;
    bool decoded;
    std::size_t matches;
};

std::vector<MessageCase> MessageCases()
{
    const std::string camera = "dn:NetworkVideoTransmitter";
    std::string tooLong = ProbeMatches(camera);
    // Blanks between Header and Body keep the XML well formed, so size is the only reason to drop
    // it: 65536 blanks plus the message itself exceed 64 KiB.
    tooLong.insert(tooLong.find("<env:Body>"), std::string(64 * 1024, ' '));
    std::string otherPrefix = ProbeMatches("x:NetworkVideoTransmitter");
    // Binds x to the same namespace as dn, but on the Types element itself. The type must be
    // resolved by namespace in the scope of that element, not by comparing the prefix with "dn".
    otherPrefix.replace(otherPrefix.find("<d:Types>"), 9,
                        "<d:Types xmlns:x=\"http://www.onvif.org/ver10/network/wsdl\">");
    std::string wrongEnvelope = ProbeMatches(camera);
    wrongEnvelope.replace(wrongEnvelope.find("2003/05/soap-envelope"), 21, "2001/12/soap-envelope");
    std::string wrongDiscovery = ProbeMatches(camera);
    // The closing quote ties the search to the namespace declaration; in the Action URI a slash
    // follows "discovery". The Action therefore keeps its accepted value and only the namespace is
    // wrong.
    wrongDiscovery.replace(wrongDiscovery.find("ws/2005/04/discovery\""), 21,
                           "ws/2009/01/discovery\"");
    std::string doctype = ProbeMatches(camera);
    // The entity is declared but never used, so the message must be dropped for the declaration
    // alone, before any expansion could matter. The external case below works the same way.
    doctype.insert(doctype.find("<env:Envelope"),
                   "<!DOCTYPE env:Envelope [<!ENTITY a \"aaaaaaaaaa\">]>");
    std::string external = ProbeMatches(camera);
    external.insert(external.find("<env:Envelope"),
                    "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>");
    std::string entity = ProbeMatches(camera);
    entity.replace(entity.find("Gate%20Cam"), 10, "&e;");
    std::string truncated = ProbeMatches(camera);
    // Cuts into the closing Envelope tag, which is 15 characters long. All the fields are complete
    // by then, so a decoder that stopped reading early would wrongly accept the message.
    truncated.resize(truncated.size() - 10);
    std::string wrongAction = ProbeMatches(camera);
    // The body still holds ProbeMatches while the Action says Hello; the two have to agree.
    wrongAction.replace(wrongAction.find("discovery/ProbeMatches"), 22, "discovery/Hello");
    return {
        {"probe matches of a camera", ProbeMatches(camera), true, 1},
        {"types prefix declared on the element", otherPrefix, true, 1},
        {"hello of a camera", Hello(camera), true, 1},
        {"bye without types", Bye(), true, 1},
        {"non camera types are dropped", ProbeMatches("d:Device dn:Other"), true, 0},
        {"camera name with an undeclared prefix", ProbeMatches("z:NetworkVideoTransmitter"), true,
         0},
        {"probe matches without relates to", ProbeMatches(camera, ""), false, 0},
        {"soap 1.1 envelope namespace", wrongEnvelope, false, 0},
        {"other discovery namespace", wrongDiscovery, false, 0},
        {"internal entity declaration", doctype, false, 0},
        {"external entity declaration", external, false, 0},
        {"undeclared entity reference", entity, false, 0},
        {"not well formed", truncated, false, 0},
        {"action of another message", wrongAction, false, 0},
        {"over 64 KiB", tooLong, false, 0},
        {"empty", "", false, 0},
    };
}

class DiscoveryMessageTest : public testing::TestWithParam<MessageCase>
{
};

TEST_P(DiscoveryMessageTest, DecodesOrDrops)
{
    const MessageCase &row = GetParam();
    const auto message = Decode(row.datagram);
    ASSERT_EQ(message.has_value(), row.decoded);
    if (message) {
        EXPECT_EQ(message->matches.size(), row.matches);
    }
}

// The descriptions contain spaces, which GoogleTest does not allow in test names, so they go
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Table, DiscoveryMessageTest, testing::ValuesIn(MessageCases()),
                         [](const auto &info) { return CaseName(info.param.what); });

TEST(DiscoveryMessage, ReadsEveryFieldOfAProbeMatch)
{
    // One camera type is enough: the second type, with its undeclared prefix, must not spoil the
    // match.
    const auto message = Decode(ProbeMatches("dn:NetworkVideoTransmitter tds:Device"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->kind, onvif::DiscoveryKind::kProbeMatches);
    EXPECT_EQ(message->relatesTo, QString::fromLatin1(kProbeId));
    ASSERT_EQ(message->matches.size(), 1u);
    const onvif::DiscoveryMatch &match = message->matches[0];
    EXPECT_EQ(match.endpoint, QString::fromLatin1(kEndpoint));
    EXPECT_TRUE(match.camera);
    EXPECT_EQ(match.metadataVersion, 3);
    EXPECT_EQ(match.xaddrs, QStringList{u"http://10.77.1.2:8080/onvif/device_service"_s});
    EXPECT_EQ(onvif::ScopeValue(match.scopes, u"name"), u"Gate Cam"_s);
    EXPECT_EQ(onvif::ScopeValue(match.scopes, u"hardware"), u"IPC-9"_s);
    EXPECT_EQ(onvif::ScopeValue(match.scopes, u"location"), u"Hall/East"_s);
}

// Endpoints serve as keys, so two spellings of one UUID must give the same text. An address that
// is not a UUID URN drops the match but not the message.
TEST(DiscoveryMessage, EndpointIsLowerCaseUuidUrn)
{
    std::string upper = Hello("dn:NetworkVideoTransmitter");
    // Replaces the first 13 characters of the UUID, so the datagram mixes upper and lower case.
    upper.replace(upper.find("5f5a69c2-e0ae"), 13, "5F5A69C2-E0AE");
    const auto message = Decode(upper);
    ASSERT_TRUE(message);
    ASSERT_EQ(message->matches.size(), 1u);
    EXPECT_EQ(message->matches[0].endpoint, QString::fromLatin1(kEndpoint));

    std::string notUuid = Hello("dn:NetworkVideoTransmitter");
    notUuid.replace(notUuid.find(kEndpoint), std::strlen(kEndpoint), "http://10.0.0.1/");
    const auto other = Decode(notUuid);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->matches.empty());
}

TEST(Probe, IsAnEnvelopeWithItsMessageIdAndTheCameraType)
{
    const QString id = onvif::NewMessageId();
    EXPECT_TRUE(id.startsWith(u"urn:uuid:"));
    EXPECT_NE(id, onvif::NewMessageId());
    const QByteArray probe = onvif::ProbeMessage(id);
    QXmlStreamReader reader(probe);
    QStringList elements;
    QString messageId;
    QString types;
    QString typesNamespace;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Joins namespace and local name, so the checks below do not depend on the prefixes the
        // probe uses.
        elements.append(reader.namespaceUri().toString() + u'|' + reader.name().toString());
        if (reader.name() == u"MessageID")
            messageId = reader.readElementText();
        else if (reader.name() == u"Types") {
            typesNamespace = reader.namespaceDeclarations().isEmpty()
                                 ? QString()
                                 : reader.namespaceDeclarations().first().namespaceUri().toString();
            types = reader.readElementText();
        }
    }
    // The loop also ends on a parse error, so this comes first; it stops the test before first()
    // is called on a list that may be empty.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(elements.first(), u"http://www.w3.org/2003/05/soap-envelope|Envelope"_s);
    EXPECT_TRUE(elements.contains(u"http://schemas.xmlsoap.org/ws/2004/08/addressing|Action"_s));
    EXPECT_TRUE(elements.contains(u"http://schemas.xmlsoap.org/ws/2004/08/addressing|To"_s));
    EXPECT_TRUE(elements.contains(u"http://schemas.xmlsoap.org/ws/2005/04/discovery|Probe"_s));
    EXPECT_EQ(messageId, id);
    EXPECT_EQ(types, u"dn:NetworkVideoTransmitter"_s);
    // The XML reader does not check a prefix used inside text, so the declaration that gives dn
    // its meaning is looked for in the raw bytes.
    EXPECT_TRUE(probe.contains("xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\""));
    EXPECT_TRUE(probe.contains(">http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe<"));
    EXPECT_LT(probe.size(), 1500) << "one Ethernet frame";
}

// The addresses a device offers and the one to be taken; an empty accepted means that none passes.
struct XAddrCase {
    const char *what;
    QStringList xaddrs;
    QString accepted;
};

class XAddrTest : public testing::TestWithParam<XAddrCase>
{
};

TEST_P(XAddrTest, TakesOnlyHttpAtTheSendersAddress)
{
    EXPECT_EQ(onvif::AcceptedXAddr(GetParam().xaddrs, u"10.77.1.2"_s), GetParam().accepted);
}

const QString kGood = u"http://10.77.1.2:8080/onvif/device_service"_s;

// Most refused rows keep the sender's address and break one other rule, such as scheme, user
// information, query or port. The "first passing one" row shows that an unsuitable entry is
// skipped and does not end the search. An accepted address comes back exactly as it was offered.
INSTANTIATE_TEST_SUITE_P(
    Table, XAddrTest,
    testing::Values(XAddrCase{"sender with port", {kGood}, kGood},
                    XAddrCase{"sender without port",
                              {u"http://10.77.1.2/onvif/device_service"_s},
                              u"http://10.77.1.2/onvif/device_service"_s},
                    XAddrCase{"first passing one", {u"https://10.77.1.2/x"_s, kGood}, kGood},
                    XAddrCase{"another host", {u"http://10.77.1.9:8080/onvif"_s}, QString()},
                    XAddrCase{"https", {u"https://10.77.1.2/onvif"_s}, QString()},
                    XAddrCase{"host name", {u"http://camera.local/onvif"_s}, QString()},
                    XAddrCase{"ipv6", {u"http://[fe80::1]/onvif"_s}, QString()},
                    XAddrCase{"user information", {u"http://a:b@10.77.1.2/onvif"_s}, QString()},
                    XAddrCase{"query", {u"http://10.77.1.2/onvif?x=1"_s}, QString()},
                    XAddrCase{"port zero", {u"http://10.77.1.2:0/onvif"_s}, QString()},
                    XAddrCase{"file scheme", {u"file:///etc/passwd"_s}, QString()}),
    [](const auto &info) { return CaseName(info.param.what); });

} // namespace
