// What camsim's ONVIF device service does with each request: the time without
// credentials, everything else only with a sound UsernameToken (or HTTP
// Digest on digest devices), the Set operations shown by the next Get and
// reported once, the refusals of bad arguments, and the factory defaults.
#include "OnvifDeviceSet.h"
#include "OnvifSoapFixture.h"

#include <gtest/gtest.h>

namespace
{

using onviftest::Envelope;
using onviftest::Post;

// This fixed instant is passed to Handle as the current time, and kCreated writes the same instant
// as text. A token made by the fixture is therefore zero seconds old, and no result depends on the
// machine's clock; change the two together.
constexpr std::time_t kNow = 1797588000; // 2026-12-18T10:00:00Z
const std::string kCreated = "2026-12-18T10:00:00Z";
const std::string kXaddr = "http://10.77.1.2:8000/onvif/device_service";

// Builds the factory settings afresh on each call. The tests use it twice over: as the starting
// state of the device set and, compared with device(0), as proof that nothing changed or that
// everything was restored.
OnvifDeviceSettings Device()
{
    OnvifDeviceSettings device;
    device.endpoint = "urn:uuid:6f6e7669-6600-4000-8000-005588000000";
    device.name = "onvif1";
    device.model = "camsim-nvt";
    device.serial = "CS005588000000";
    device.mac = "00:55:88:00:00:00";
    device.ip = "10.85.1.10";
    device.gateway = "10.85.1.254";
    device.dns = {"10.85.1.254"};
    device.hostname = "onvif1";
    device.httpPort = 8000;
    return device;
}

// gtest constructs the fixture anew for each test, so settings changed by one test and nonces used
// by it do not reach the next.
class OnvifDeviceSetTest : public testing::Test
{
protected:
    OnvifDeviceSet::Answer Send(const std::string &operation, bool signedIn = true,
                                const std::string &password = "camsim")
    {
        // All tokens carry the same Created, so the growing counter is what makes each one new:
        // the first call signs with "nonce1", the second with "nonce2". With a constant nonce the
        // second signed request would be refused as a replay. When signedIn is false the header is
        // empty and the password argument has no effect.
        const std::string header =
            signedIn
                ? onviftest::Token("admin", password, "nonce" + std::to_string(++nonces), kCreated)
                : std::string();
        return devices.Handle(0, Post(Envelope(operation, header)), kXaddr, kNow);
    }

    static bool Has(const OnvifDeviceSet::Answer &answer, const std::string &text)
    {
        return answer.body.find(text) != std::string::npos;
    }

    // One device, reached as index 0, with the user and password that Send signs with by default.
    // The last argument turns HTTP Digest off; the digest test at the end passes true.
    OnvifDeviceSet devices{{Device()}, "admin", "camsim", false};
    int nonces = 0;
};

TEST_F(OnvifDeviceSetTest, TellsItsTimeWithoutCredentials)
{
    const auto answer = Send("<tds:GetSystemDateAndTime/>", false);
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(Has(answer, "<tt:Year>2026</tt:Year><tt:Month>12</tt:Month><tt:Day>18</tt:Day>"));
    EXPECT_TRUE(Has(answer, "<tt:Hour>10</tt:Hour>"));
}

TEST_F(OnvifDeviceSetTest, DescribesItselfOnlyToTheRightCredentials)
{
    const auto right = Send("<tds:GetDeviceInformation/>");
    EXPECT_EQ(right.status, 200);
    EXPECT_TRUE(Has(right, "<tds:Manufacturer>camsim</tds:Manufacturer>"));
    EXPECT_TRUE(Has(right, "<tds:SerialNumber>CS005588000000</tds:SerialNumber>"));
    // The first pass sends no token at all, the second a token made with the wrong password. The
    // client sees the same 400 and ter:NotAuthorized for both.
    for (const bool signedIn : {false, true}) {
        const auto refused = Send("<tds:GetDeviceInformation/>", signedIn, "wrong");
        EXPECT_EQ(refused.status, 400);
        EXPECT_TRUE(Has(refused, "<env:Value>env:Sender</env:Value><env:Subcode><env:Value>"
                                 "ter:NotAuthorized</env:Value>"));
        EXPECT_FALSE(Has(refused, "Manufacturer"));
        // Only the failed sign-in is reported. A request without credentials leaves no line.
        EXPECT_EQ(refused.lines.size(), signedIn ? 1u : 0u);
    }
}

TEST_F(OnvifDeviceSetTest, AppliesEachSetSoTheNextGetShowsIt)
{
    // The answer object is reused for the Set operations whose report lines are checked. The state
    // lives in devices, so each Get reads what the Set before it left there, and the order of the
    // calls matters down to the last reset.
    auto answer =
        Send("<tds:SetNetworkInterfaces><tds:InterfaceToken>eth0</tds:InterfaceToken>"
             "<tds:NetworkInterface><tt:Enabled>true</tt:Enabled><tt:IPv4><tt:Enabled>true"
             "</tt:Enabled><tt:Manual><tt:Address>10.77.1.50</tt:Address><tt:PrefixLength>"
             "16</tt:PrefixLength></tt:Manual><tt:DHCP>false</tt:DHCP></tt:IPv4>"
             "</tds:NetworkInterface></tds:SetNetworkInterfaces>");
    EXPECT_TRUE(Has(answer, "<tds:RebootNeeded>true</tds:RebootNeeded>"));
    // Comparing the whole vector proves that the change gives exactly one line. The line names the
    // device by its MAC, which stays the same when the address changes.
    EXPECT_EQ(answer.lines,
              std::vector<std::string>{"onvif 00:55:88:00:00:00: ip changed to 10.77.1.50/16"});
    answer = Send("<tds:GetNetworkInterfaces/>");
    EXPECT_TRUE(
        Has(answer, "<tt:Address>10.77.1.50</tt:Address><tt:PrefixLength>16</tt:PrefixLength>"));
    EXPECT_TRUE(Has(answer, "<tt:HwAddress>00:55:88:00:00:00</tt:HwAddress>"));

    Send("<tds:SetNetworkDefaultGateway><tt:IPv4Address>10.77.1.254</tt:IPv4Address>"
         "</tds:SetNetworkDefaultGateway>");
    EXPECT_TRUE(Has(Send("<tds:GetNetworkDefaultGateway/>"), "<tt:IPv4Address>10.77.1.254<"));
    answer =
        Send("<tds:SetDNS><tds:FromDHCP>false</tds:FromDHCP><tds:DNSManual><tt:Type>IPv4</tt:Type>"
             "<tt:IPv4Address>8.8.4.4</tt:IPv4Address></tds:DNSManual><tds:DNSManual><tt:Type>IPv4"
             "</tt:Type><tt:IPv4Address>1.1.1.1</tt:IPv4Address></tds:DNSManual></tds:SetDNS>");
    // Using at(0) makes a missing line an exception that gtest reports as a failure, where
    // operator[] on an empty vector would be undefined behaviour.
    EXPECT_EQ(answer.lines.at(0), "onvif 00:55:88:00:00:00: dns changed to 8.8.4.4,1.1.1.1");
    // The text runs from the end of the first DNS entry into the second, so it matches only if
    // both are listed next to each other in the order they were set.
    EXPECT_TRUE(Has(Send("<tds:GetDNS/>"), "8.8.4.4</tt:IPv4Address></tt:DNSManual><tt:DNSManual>"
                                           "<tt:Type>IPv4</tt:Type><tt:IPv4Address>1.1.1.1<"));
    Send("<tds:SetHostname><tds:Name>door-cam</tds:Name></tds:SetHostname>");
    EXPECT_TRUE(Has(Send("<tds:GetHostname/>"), "<tt:Name>door-cam</tt:Name>"));
    answer =
        Send("<tds:SetNetworkProtocols><tds:NetworkProtocols><tt:Name>HTTP</tt:Name><tt:Enabled>"
             "true</tt:Enabled><tt:Port>8080</tt:Port></tds:NetworkProtocols>"
             "</tds:SetNetworkProtocols>");
    EXPECT_EQ(answer.lines.at(0), "onvif 00:55:88:00:00:00: http port changed to 8080");
    EXPECT_TRUE(Has(Send("<tds:GetNetworkProtocols/>"), "<tt:Name>HTTP</tt:Name><tt:Enabled>true"
                                                        "</tt:Enabled><tt:Port>8080</tt:Port>"));

    // A Soft reset keeps the address and gateway set above, so the device stays reachable where it
    // was put, while the hostname goes back from door-cam to onvif1 and the port from 8080 to
    // 8000.
    answer = Send("<tds:SetSystemFactoryDefault><tds:FactoryDefault>Soft</tds:FactoryDefault>"
                  "</tds:SetSystemFactoryDefault>");
    EXPECT_EQ(answer.lines.at(0), "onvif 00:55:88:00:00:00: factory defaults (Soft)");
    EXPECT_EQ(devices.device(0).ip, "10.77.1.50");
    EXPECT_EQ(devices.device(0).gateway, "10.77.1.254");
    EXPECT_EQ(devices.device(0).hostname, "onvif1");
    EXPECT_EQ(devices.device(0).httpPort, 8000);
    Send("<tds:SetSystemFactoryDefault><tds:FactoryDefault>Hard</tds:FactoryDefault>"
         "</tds:SetSystemFactoryDefault>");
    // A Hard reset also restores the network settings. The comparison is with a newly built
    // Device(), so it covers the fields that the Soft checks do not name, such as the DNS list.
    EXPECT_EQ(devices.device(0), Device());
}

TEST_F(OnvifDeviceSetTest, RefusesBadArgumentsAndChangesNothing)
{
    // Each entry breaks one rule: an unknown interface token, an octet of 300, a DHCP value that
    // is not a boolean, a gateway that is not an address, a space in the hostname, port 0, and a
    // reset kind other than Soft or Hard.
    const char *const bad[] = {
        "<tds:SetNetworkInterfaces><tds:InterfaceToken>eth9</tds:InterfaceToken></"
        "tds:SetNetworkInterfaces>",
        "<tds:SetNetworkInterfaces><tds:InterfaceToken>eth0</"
        "tds:InterfaceToken><tds:NetworkInterface>"
        "<tt:IPv4><tt:Manual><tt:Address>10.77.1.300</tt:Address><tt:PrefixLength>24</"
        "tt:PrefixLength>"
        "</tt:Manual></tt:IPv4></tds:NetworkInterface></tds:SetNetworkInterfaces>",
        "<tds:SetNetworkInterfaces><tds:InterfaceToken>eth0</"
        "tds:InterfaceToken><tds:NetworkInterface>"
        "<tt:IPv4><tt:DHCP>maybe</tt:DHCP></tt:IPv4></tds:NetworkInterface></"
        "tds:SetNetworkInterfaces>",
        "<tds:SetNetworkDefaultGateway><tt:IPv4Address>gateway</tt:IPv4Address></"
        "tds:SetNetworkDefaultGateway>",
        "<tds:SetHostname><tds:Name>bad name</tds:Name></tds:SetHostname>",
        "<tds:SetNetworkProtocols><tds:NetworkProtocols><tt:Name>HTTP</tt:Name><tt:Port>0</tt:Port>"
        "</tds:NetworkProtocols></tds:SetNetworkProtocols>",
        "<tds:SetSystemFactoryDefault><tds:FactoryDefault>Medium</tds:FactoryDefault></"
        "tds:SetSystemFactoryDefault>"};
    for (const char *operation : bad) {
        const auto answer = Send(operation);
        EXPECT_EQ(answer.status, 400) << operation;
        // The status alone would not tell this refusal from a failed sign-in, which is also 400.
        // The fault code shows that the token was accepted and the argument was what failed.
        EXPECT_TRUE(Has(answer, "ter:InvalidArgVal")) << operation;
        EXPECT_TRUE(answer.lines.empty()) << operation;
    }
    // One comparison after the loop is enough, because a change made by any of the refused
    // operations would still be there.
    EXPECT_EQ(devices.device(0), Device());
    // The request is signed like the others, so the 500 comes from the operation and not from the
    // credentials.
    EXPECT_EQ(Send("<tds:GetUsers/>").status, 500);
    // The body parses as XML but is no SOAP envelope, and it is refused with ter:WellFormed.
    const auto notSoap = devices.Handle(0, Post("<x/>"), kXaddr, kNow);
    EXPECT_EQ(notSoap.status, 400);
    EXPECT_TRUE(Has(notSoap, "ter:WellFormed"));
    // The time request needs no credentials, so the changed target is the only thing left that can
    // cause the 404.
    onvif::HttpRequest elsewhere = Post(Envelope("<tds:GetSystemDateAndTime/>"));
    elsewhere.target = "/other";
    EXPECT_EQ(devices.Handle(0, elsewhere, kXaddr, kNow).status, 404);
}

TEST_F(OnvifDeviceSetTest, RebootIsReportedAndAnswered)
{
    const auto answer = Send("<tds:SystemReboot/>");
    EXPECT_EQ(answer.status, 200);
    // The flag hands the reboot to the caller of Handle, while the client still gets an ordinary
    // 200 answer.
    EXPECT_TRUE(answer.reboot);
    EXPECT_EQ(answer.lines, std::vector<std::string>{"onvif 00:55:88:00:00:00: rebooting"});
}

// An HTTP Digest client's Authorization header for one challenge.
std::string Authorization(const std::string &challenge, const std::string &password,
                          const std::string &count)
{
    // The 7 is the length of nonce=" including its quote, so start is the first character of the
    // value and the next quote ends it. The challenge must contain that field.
    const std::size_t start = challenge.find("nonce=\"") + 7;
    const std::string nonce = challenge.substr(start, challenge.find('"', start) - start);
    // The middle part is the realm, which here is the same word as the default password. Only the
    // last part changes with the password argument.
    const std::string ha1 = onvif::Md5Hex("admin:camsim:" + password);
    const std::string ha2 = onvif::Md5Hex("POST:/onvif/device_service");
    // The count is hashed here and sent again as nc below. Both must be the same text, or the
    // server computes another response and refuses the request.
    const std::string response =
        onvif::Md5Hex(ha1 + ":" + nonce + ":" + count + ":c0ffee:auth:" + ha2);
    return "Digest username=\"admin\", realm=\"camsim\", nonce=\"" + nonce +
           "\", uri=\"/onvif/device_service\", qop=auth, nc=" + count +
           ", cnonce=\"c0ffee\", response=\"" + response + "\", algorithm=MD5";
}

TEST(OnvifDigestDevice, ChallengesThenTakesAValidDigestOnce)
{
    OnvifDeviceSet devices{{Device()}, "admin", "camsim", true};
    onvif::HttpRequest request = Post(Envelope("<tds:GetDeviceInformation/>"));
    const auto challenged = devices.Handle(0, request, kXaddr, kNow);
    // These two are assertions because the code below takes the front of headers, which must not
    // be empty.
    ASSERT_EQ(challenged.status, 401);
    ASSERT_EQ(challenged.headers.size(), 1u);
    const std::string challenge = challenged.headers.front();
    EXPECT_EQ(challenge.rfind("WWW-Authenticate: Digest realm=\"camsim\", qop=\"auth\"", 0), 0u);

    // The header is appended last, so the later steps can replace its value through headers.back()
    // and leave the rest of the request as it is.
    request.headers.emplace_back("authorization", Authorization(challenge, "camsim", "00000001"));
    EXPECT_EQ(devices.Handle(0, request, kXaddr, kNow).status, 200);
    EXPECT_EQ(devices.Handle(0, request, kXaddr, kNow).status, 401) << "replayed nonce count";
    // The same nonce with the next count is accepted, so the nonce outlives both its first use and
    // the refused replay.
    request.headers.back().second = Authorization(challenge, "camsim", "00000002");
    EXPECT_EQ(devices.Handle(0, request, kXaddr, kNow).status, 200);
    // The count is fresh, so the password is the only reason left for the refusal, which is
    // reported with one line.
    request.headers.back().second = Authorization(challenge, "wrong", "00000003");
    const auto wrong = devices.Handle(0, request, kXaddr, kNow);
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.lines.size(), 1u);
    // WS-Security still serves on a digest device.
    const auto token =
        devices.Handle(0,
                       Post(Envelope("<tds:GetDeviceInformation/>",
                                     onviftest::Token("admin", "camsim", "n1", kCreated))),
                       kXaddr, kNow);
    EXPECT_EQ(token.status, 200);
}

} // namespace
