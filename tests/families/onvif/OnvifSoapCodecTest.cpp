/*
 * Checks the text side of the ONVIF client without a network: the login values it computes, the
 * replies it reads and the requests it writes. The login tests compare digests with published
 * examples and feed in header text that must be refused or escaped. The reply tests build SOAP
 * messages with the local Envelope and Fault and hand them to the onvif readers. Two tables hold
 * the cases for challenges and reply kinds. The tests share no state, so they can run in any
 * order.
 */
#include "CaseName.h"
#include "OnvifAuth.h"
#include "OnvifSoap.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// Declares the tds, tt and ter prefixes on the root, so the fragments in the tests can use them
// undeclared. It is not onvif::Envelope, which builds requests and is called with its namespace
// below.
QByteArray Envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\""
           " xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\""
           " xmlns:tt=\"http://www.onvif.org/ver10/schema\""
           " xmlns:ter=\"http://www.onvif.org/ver10/error\">"
           "<SOAP-ENV:Body>" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The subcode is a qualified name written as text, such as ter:NotAuthorized. Its prefix has a
// meaning only if an enclosing element declares it, and the reply kind cases depend on that.
QByteArray Fault(const QByteArray &subcode)
{
    return Envelope(
        "<SOAP-ENV:Fault><SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Sender</SOAP-ENV:Value>"
        "<SOAP-ENV:Subcode><SOAP-ENV:Value>" +
        subcode +
        "</SOAP-ENV:Value></SOAP-ENV:Subcode></SOAP-ENV:Code>"
        "<SOAP-ENV:Reason><SOAP-ENV:Text xml:lang=\"en\">no</SOAP-ENV:Text>"
        "</SOAP-ENV:Reason></SOAP-ENV:Fault>");
}

// The example of the ONVIF Application Programmer's Guide (UsernameToken).
TEST(OnvifAuth, PasswordDigestMatchesThePublishedExample)
{
    // The nonce travels as Base64, but the digest is taken over the 16 decoded bytes, followed by
    // the created time and the password. Hashing the Base64 text instead would give another
    // result.
    const QByteArray nonce = QByteArray::fromBase64("LKqI6G/AikKCQrN0zqZFlg==");
    EXPECT_EQ(onvif::PasswordDigest(nonce, u"2010-09-16T07:50:45Z"_s, u"userpassword"_s),
              u"tuOSpGlFlIXsozq4HFNeeGeFLEI="_s);
}

TEST(OnvifAuth, SecurityHeaderCarriesDigestNonceAndCreatedButNoPassword)
{
    const QByteArray nonce = QByteArray::fromBase64("LKqI6G/AikKCQrN0zqZFlg==");
    const QString header =
        onvif::SecurityHeader(u"ad<min"_s, u"userpassword"_s, nonce, u"2010-09-16T07:50:45Z"_s);
    EXPECT_TRUE(header.contains(u">tuOSpGlFlIXsozq4HFNeeGeFLEI=<"_s));
    EXPECT_TRUE(header.contains(u">LKqI6G/AikKCQrN0zqZFlg==<"_s));
    EXPECT_TRUE(header.contains(u"<wsu:Created>2010-09-16T07:50:45Z</wsu:Created>"_s));
    // The user name holds a less-than sign to show that values are escaped; left as it is, it
    // would open a tag and break the header.
    EXPECT_TRUE(header.contains(u"<wsse:Username>ad&lt;min</wsse:Username>"_s));
    EXPECT_FALSE(header.contains(u"userpassword"_s));
    EXPECT_EQ(onvif::RandomNonce().size(), onvif::kNonceBytes);
    EXPECT_NE(onvif::RandomNonce(), onvif::RandomNonce());
}

// RFC 2617, section 3.5.
TEST(OnvifAuth, HttpDigestMatchesTheRfcExample)
{
    // qop is a list here and auth is one of its entries, so the parser has to split it. Comparing
    // the whole value with auth would refuse this challenge.
    const auto challenge =
        onvif::ParseDigestChallenge("Digest realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
                                    "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", "
                                    "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"");
    ASSERT_TRUE(challenge);
    // The last two arguments are the client nonce and the request count, and both go into the
    // hash. The count 1 is written as eight hexadecimal digits.
    const QByteArray authorization = onvif::DigestAuthorization(
        *challenge, u"Mufasa"_s, u"Circle Of Life"_s, "GET", "/dir/index.html", "0a4f113b", 1);
    EXPECT_TRUE(authorization.startsWith("Digest username=\"Mufasa\""));
    EXPECT_TRUE(authorization.contains("response=\"6629fae49393a05397450978507c4ef1\""));
    EXPECT_TRUE(authorization.contains("nc=00000001"));
    EXPECT_TRUE(authorization.contains("opaque=\"5ccc069c403ebaf9f0171e9517f40e41\""));
    EXPECT_FALSE(authorization.contains("Circle"));
}

struct ChallengeCase {
    const char *what;
    QByteArray header;
    bool answered;
};

class DigestChallengeTest : public testing::TestWithParam<ChallengeCase>
{
};

TEST_P(DigestChallengeTest, AnswersOnlyMd5WithQopAuth)
{
    EXPECT_EQ(onvif::ParseDigestChallenge(GetParam().header).has_value(), GetParam().answered);
}

// Digest may follow another scheme, its name may be in lower case, qop may be unquoted, and a
// missing algorithm counts as MD5. With auth-int alone a mere substring search for auth would
// wrongly match. In the unterminated quote row the value opened after nonce= runs to the quote
// after qop=, so it swallows the qop and none is left. CaseName is needed because googletest
// allows no spaces in test names.
INSTANTIATE_TEST_SUITE_P(
    Table, DigestChallengeTest,
    testing::Values(
        ChallengeCase{"md5 auth", "Digest realm=\"r\", nonce=\"n\", qop=\"auth\"", true},
        ChallengeCase{"after basic", "Basic realm=\"r\", Digest realm=\"r\", nonce=\"n\", qop=auth",
                      true},
        ChallengeCase{"algorithm md5 named", "digest nonce=\"n\", qop=\"auth\", algorithm=MD5",
                      true},
        ChallengeCase{"sha 256", "Digest nonce=\"n\", qop=\"auth\", algorithm=SHA-256", false},
        ChallengeCase{"no qop", "Digest realm=\"r\", nonce=\"n\"", false},
        ChallengeCase{"auth int only", "Digest nonce=\"n\", qop=\"auth-int\"", false},
        ChallengeCase{"no nonce", "Digest realm=\"r\", qop=\"auth\"", false},
        ChallengeCase{"unterminated quote", "Digest nonce=\"n, qop=\"auth", false},
        ChallengeCase{"basic only", "Basic realm=\"r\"", false}),
    [](const auto &info) { return CaseName(info.param.what); });

TEST(OnvifAuth, QuotedValuesCannotBreakTheHeader)
{
    // A quote would end the quoted value early and a line break would start a new header line. In
    // the user name below the CR and LF are dropped and the quote gets a backslash, so the X: part
    // stays inside the value.
    const onvif::DigestChallenge challenge{"r\"x", "n", {}};
    const QByteArray value =
        onvif::DigestAuthorization(challenge, u"a\"\r\nX: y"_s, u"p"_s, "POST", "/onvif", "c", 1);
    EXPECT_FALSE(value.contains('\r'));
    EXPECT_FALSE(value.contains('\n'));
    EXPECT_TRUE(value.contains("username=\"a\\\"X: y\""));
    EXPECT_TRUE(value.contains("realm=\"r\\\"x\""));
}

struct KindCase {
    const char *what;
    QByteArray body;
    onvif::ReplyKind kind;
};

class ReplyKindTest : public testing::TestWithParam<KindCase>
{
};

// Each body is read as the answer to GetHostname, which is why a GetDNSResponse counts as
// malformed.
TEST_P(ReplyKindTest, TellsResponseFaultAndRefusedLogin)
{
    EXPECT_EQ(onvif::ReadReplyKind(GetParam().body, onvif::Operation::kGetHostname),
              GetParam().kind);
}

// Names are compared by namespace, not by prefix. The row with e: declares that prefix for the
// ONVIF error namespace on the Value element and still means a refused login, while the undeclared
// x: gives a plain fault. Replacing device/wsdl changes the namespace behind tds, so the same
// response no longer counts. In the last row the filler alone is kMaxResponseBytes long, and the
// tags around it push the body over the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplyKindTest,
    testing::Values(
        KindCase{"response", Envelope("<tds:GetHostnameResponse/>"), onvif::ReplyKind::kResponse},
        KindCase{"not authorized", Fault("ter:NotAuthorized"), onvif::ReplyKind::kNotAuthorized},
        KindCase{"not authorized under another prefix",
                 Fault("e:NotAuthorized")
                     .replace("<SOAP-ENV:Subcode><SOAP-ENV:Value>",
                              "<SOAP-ENV:Subcode><SOAP-ENV:Value "
                              "xmlns:e=\"http://www.onvif.org/ver10/error\">"),
                 onvif::ReplyKind::kNotAuthorized},
        KindCase{"not authorized of an undeclared prefix", Fault("x:NotAuthorized"),
                 onvif::ReplyKind::kFault},
        KindCase{"other fault", Fault("ter:InvalidArgVal"), onvif::ReplyKind::kFault},
        KindCase{"response in another namespace",
                 Envelope("<tds:GetHostnameResponse/>").replace("device/wsdl", "device/other"),
                 onvif::ReplyKind::kMalformed},
        KindCase{"another response", Envelope("<tds:GetDNSResponse/>"),
                 onvif::ReplyKind::kMalformed},
        KindCase{"doctype",
                 "<!DOCTYPE x [<!ENTITY a \"b\">]>" + Envelope("<tds:GetHostnameResponse/>"),
                 onvif::ReplyKind::kMalformed},
        KindCase{"html", "<html><body>401</body></html>", onvif::ReplyKind::kMalformed},
        KindCase{"too large",
                 Envelope("<tds:GetHostnameResponse>" + QByteArray(onvif::kMaxResponseBytes, 'x') +
                          "</tds:GetHostnameResponse>"),
                 onvif::ReplyKind::kMalformed}),
    [](const auto &info) { return CaseName(info.param.what); });

TEST(OnvifSoap, ReadsTheDeviceClockInUtc)
{
    // The local time comes first and holds 2001-01-01 01:01:01, so a reader that took the first
    // Time and Date it met would fail. The UTC date is a leap day, which must be accepted.
    const auto clock = onvif::ReadSystemDateAndTime(Envelope(
        "<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime>"
        "<tt:DateTimeType>Manual</tt:DateTimeType><tt:LocalDateTime><tt:Time><tt:Hour>1</tt:Hour>"
        "<tt:Minute>1</tt:Minute><tt:Second>1</tt:Second></tt:Time><tt:Date><tt:Year>2001</tt:Year>"
        "<tt:Month>1</tt:Month><tt:Day>1</tt:Day></tt:Date></tt:LocalDateTime>"
        "<tt:UTCDateTime><tt:Time><tt:Hour>23</tt:Hour><tt:Minute>59</tt:Minute>"
        "<tt:Second>30</tt:Second></tt:Time><tt:Date><tt:Year>2024</tt:Year><tt:Month>2</tt:Month>"
        "<tt:Day>29</tt:Day></tt:Date></tt:UTCDateTime></tds:SystemDateAndTime>"
        "</tds:GetSystemDateAndTimeResponse>"));
    ASSERT_TRUE(clock);
    // Qt::ISODate writes the trailing Z for a UTC date-time, so this checks the time zone as well
    // as the digits.
    EXPECT_EQ(clock->toString(Qt::ISODate), u"2024-02-29T23:59:30Z"_s);
    EXPECT_FALSE(onvif::ReadSystemDateAndTime(
        Envelope("<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime/>"
                 "</tds:GetSystemDateAndTimeResponse>")));
}

TEST(OnvifSoap, ReadsTheFirstEnabledInterfaceWithItsAddress)
{
    // Stands first in the response, so the reader has to skip it by its Enabled text; taking the
    // first interface would return eth9.
    const QByteArray disabled =
        "<tds:NetworkInterfaces token=\"eth9\"><tt:Enabled>false</tt:Enabled><tt:Info>"
        "<tt:HwAddress>00:00:00:00:00:09</tt:HwAddress></tt:Info></tds:NetworkInterfaces>";
    const QByteArray manual =
        "<tds:NetworkInterfaces token=\"eth0\"><tt:Enabled>true</tt:Enabled><tt:Info>"
        "<tt:Name>eth0</tt:Name><tt:HwAddress>00:11:22:33:44:55</tt:HwAddress></tt:Info>"
        "<tt:IPv4><tt:Enabled>true</tt:Enabled><tt:Config><tt:Manual><tt:Address>10.77.1.20"
        "</tt:Address><tt:PrefixLength>24</tt:PrefixLength></tt:Manual><tt:DHCP>false</tt:DHCP>"
        "</tt:Config></tt:IPv4></tds:NetworkInterfaces>";
    const auto found =
        onvif::ReadNetworkInterfaces(Envelope("<tds:GetNetworkInterfacesResponse>" + disabled +
                                              manual + "</tds:GetNetworkInterfacesResponse>"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->token, u"eth0"_s);
    EXPECT_EQ(found->mac, u"00:11:22:33:44:55"_s);
    EXPECT_EQ(found->ip, u"10.77.1.20"_s);
    EXPECT_EQ(found->prefixLength, 24);
    EXPECT_FALSE(found->dhcp);

    QByteArray dhcp = manual;
    dhcp.replace("<tt:DHCP>false</tt:DHCP>",
                 "<tt:FromDHCP><tt:Address>10.77.1.99</tt:Address><tt:PrefixLength>16"
                 "</tt:PrefixLength></tt:FromDHCP><tt:DHCP>true</tt:DHCP>");
    const auto fromDhcp = onvif::ReadNetworkInterfaces(Envelope(
        "<tds:GetNetworkInterfacesResponse>" + dhcp + "</tds:GetNetworkInterfacesResponse>"));
    ASSERT_TRUE(fromDhcp);
    EXPECT_TRUE(fromDhcp->dhcp);
    EXPECT_EQ(fromDhcp->ip, u"10.77.1.99"_s);
    EXPECT_EQ(fromDhcp->prefixLength, 16);

    EXPECT_FALSE(onvif::ReadNetworkInterfaces(Envelope(
        "<tds:GetNetworkInterfacesResponse>" + disabled + "</tds:GetNetworkInterfacesResponse>")));
}

TEST(OnvifSoap, ReadsTheOtherGets)
{
    const auto information = onvif::ReadDeviceInformation(
        Envelope("<tds:GetDeviceInformationResponse><tds:Manufacturer>Acme</tds:Manufacturer>"
                 "<tds:Model>IPC-9</tds:Model><tds:FirmwareVersion>V2.1</tds:FirmwareVersion>"
                 "<tds:SerialNumber>S1</tds:SerialNumber><tds:HardwareId>H1</tds:HardwareId>"
                 "</tds:GetDeviceInformationResponse>"));
    ASSERT_TRUE(information);
    EXPECT_EQ(information->manufacturer, u"Acme"_s);
    EXPECT_EQ(information->model, u"IPC-9"_s);
    EXPECT_EQ(information->firmware, u"V2.1"_s);

    // The IPv6 address comes first and must be passed over, since the gateway is wanted as IPv4.
    EXPECT_EQ(onvif::ReadDefaultGateway(Envelope(
                  "<tds:GetNetworkDefaultGatewayResponse><tds:NetworkGateway><tt:IPv6Address>::1"
                  "</tt:IPv6Address><tt:IPv4Address>10.77.1.1</tt:IPv4Address></tds:NetworkGateway>"
                  "</tds:GetNetworkDefaultGatewayResponse>")),
              u"10.77.1.1"_s);
    // The manual servers keep the order of the reply. The expected list is in parentheses because
    // the macro would split it at its comma.
    EXPECT_EQ(onvif::ReadDns(Envelope(
                  "<tds:GetDNSResponse><tds:DNSInformation><tt:FromDHCP>false</tt:FromDHCP>"
                  "<tt:DNSManual><tt:Type>IPv4</tt:Type><tt:IPv4Address>8.8.8.8</tt:IPv4Address>"
                  "</tt:DNSManual><tt:DNSManual><tt:Type>IPv4</tt:Type><tt:IPv4Address>1.1.1.1"
                  "</tt:IPv4Address></tt:DNSManual></tds:DNSInformation></tds:GetDNSResponse>")),
              (QStringList{u"8.8.8.8"_s, u"1.1.1.1"_s}));
    EXPECT_EQ(onvif::ReadHostname(
                  Envelope("<tds:GetHostnameResponse><tds:HostnameInformation><tt:FromDHCP>false"
                           "</tt:FromDHCP><tt:Name>cam-7</tt:Name></tds:HostnameInformation>"
                           "</tds:GetHostnameResponse>")),
              u"cam-7"_s);
    // RTSP stands first with port 554, so the port has to be taken from the entry named HTTP. That
    // entry lists two ports, and the first, 8080, is the result.
    EXPECT_EQ(onvif::ReadHttpPort(Envelope(
                  "<tds:GetNetworkProtocolsResponse><tds:NetworkProtocols><tt:Name>RTSP</tt:Name>"
                  "<tt:Enabled>true</tt:Enabled><tt:Port>554</tt:Port></tds:NetworkProtocols>"
                  "<tds:NetworkProtocols><tt:Name>HTTP</tt:Name><tt:Enabled>true</tt:Enabled>"
                  "<tt:Port>8080</tt:Port><tt:Port>80</tt:Port></tds:NetworkProtocols>"
                  "</tds:GetNetworkProtocolsResponse>")),
              8080);
    EXPECT_EQ(onvif::ReadRebootNeeded(Envelope(
                  "<tds:SetNetworkInterfacesResponse><tds:RebootNeeded>true</tds:RebootNeeded>"
                  "</tds:SetNetworkInterfacesResponse>")),
              true);
    // Elements of a foreign namespace inside the response are not read.
    EXPECT_EQ(onvif::ReadHostname(Envelope(
                  "<tds:GetHostnameResponse><tds:HostnameInformation><x:Name xmlns:x=\"urn:x\">"
                  "evil</x:Name></tds:HostnameInformation></tds:GetHostnameResponse>")),
              QString());
}

TEST(OnvifSoap, RequestsEscapeTheirValuesAndNameTheirAction)
{
    // Each special character must be escaped exactly once. Replacing the less-than sign first and
    // the ampersand second would escape the first result again.
    const QByteArray request = onvif::Envelope(onvif::SetHostnameRequest(u"a<b&c"_s), QString());
    EXPECT_TRUE(request.contains("<tds:Name>a&lt;b&amp;c</tds:Name>"));
    EXPECT_EQ(onvif::OperationAction(onvif::Operation::kSetSystemFactoryDefault),
              u"http://www.onvif.org/ver10/device/wsdl/SetSystemFactoryDefault"_s);
    // Setting a fixed address has to switch DHCP off in the same request, or the camera could go
    // on using a leased one.
    const QString interfaces = onvif::SetNetworkInterfacesRequest(u"eth0"_s, u"10.0.0.5"_s, 16);
    EXPECT_TRUE(interfaces.contains(u"<tt:PrefixLength>16</tt:PrefixLength>"_s));
    EXPECT_TRUE(interfaces.contains(u"<tt:DHCP>false</tt:DHCP>"_s));
    EXPECT_TRUE(onvif::SoftFactoryDefaultRequest().contains(u">Soft<"_s));
}

TEST(OnvifSoap, NetmaskAndPrefixConvert)
{
    // A prefix of 24 sets the top 24 bits, which is 255.255.255.0. Both ends of the range, 0 and
    // 32, are valid, and 33 gives an empty string.
    EXPECT_EQ(onvif::PrefixToNetmask(24), u"255.255.255.0"_s);
    EXPECT_EQ(onvif::PrefixToNetmask(0), u"0.0.0.0"_s);
    EXPECT_EQ(onvif::PrefixToNetmask(32), u"255.255.255.255"_s);
    EXPECT_EQ(onvif::PrefixToNetmask(33), QString());
    EXPECT_EQ(onvif::NetmaskToPrefix(u"255.255.240.0"_s), 20);
    EXPECT_EQ(onvif::NetmaskToPrefix(u"255.0.255.0"_s), -1);
}

} // namespace
