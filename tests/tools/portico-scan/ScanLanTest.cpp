// portico-scan against camsim in the virtual LAN: a few devices of every
// family on both segments with every field and the adapter each came in on,
// the choice of adapters, no devices at all, usage errors, and 512 devices
// of every family listed exactly once each.
#include "ChildProcess.h"
#include "LanEnv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kReadyTimeoutMs = 10000;
// Generous, so that a slow machine with two cores passes; the scans
// themselves last what their --time says.
constexpr int kScanTimeoutMs = 60000;
// The trailing space belongs to the marker, so the exit status starts right after it.
constexpr char kExitMarker[] = "portico-scan exited ";

// What one run of portico-scan gave. exitCode stays -1 when the run did not end in time, and json
// is empty when the output is no JSON object, as for CSV or a table.
struct ScanResult {
    int exitCode = -1;
    QByteArray output;
    QJsonObject json;
};

// camsim numbers a family's devices from its first IP on, skipping the host
// numbers 254, 255 and 0 of every /24; their MACs are the prefix and i.
constexpr quint32 kHostMask = 0xFF;
constexpr quint32 kFirstSkippedHost = 254;
constexpr quint32 kSkippedHosts = 3;
constexpr int kBitsPerByte = 8;
constexpr int kMacBytesNumbered = 3;

// Dotted text of an address held with its first number in the top byte: 0x0A51010A gives
// 10.81.1.10. The shifts bind tighter than the mask, so each argument is a single byte.
QString IpText(quint32 ip)
{
    return u"%1.%2.%3.%4"_s.arg(ip >> 24 & kHostMask)
        .arg(ip >> 16 & kHostMask)
        .arg(ip >> 8 & kHostMask)
        .arg(ip & kHostMask);
}

QStringList DeviceKeys(const QString &macPrefix, QChar separator, quint32 firstIp, int count)
{
    QStringList keys;
    quint32 ip = firstIp;
    for (int device = 0; device < count; ++device) {
        QString mac = macPrefix;
        for (int byte = kMacBytesNumbered - 1; byte >= 0; --byte)
            mac +=
                QString(separator) +
                u"%1"_s.arg(uint(device) >> (byte * kBitsPerByte) & kHostMask, 2, 16, QChar(u'0'))
                    .toUpper();
        keys.append(mac + u' ' + IpText(ip));
        ++ip;
        if ((ip & kHostMask) == kFirstSkippedHost)
            ip += kSkippedHosts;
    }
    return keys;
}

// The parameters are unsigned, so that a first number of 128 or more can be shifted into the top
// bit without signed overflow.
constexpr quint32 Ipv4(quint32 a, quint32 b, quint32 c, quint32 d)
{
    return a << 24 | b << 16 | c << 8 | d;
}

// Starts camsim on either segment and runs portico-scan against it. GoogleTest builds a new
// fixture for each test, so a test starts with no camsim of its own until it calls StartCamsim.
class ScanLanTest : public testing::Test
{
protected:
    // value() throws when there is no LAN to describe, which fails the test before its body runs.
    void SetUp() override { env = lan::CurrentLan(nullptr).value(); }

    // Returns only once camsim has said that it is ready, so that a scan started next does not ask
    // before the devices can answer. The ASSERT leaves just this function, which is why callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE to end the test as well.
    void StartCamsim(std::unique_ptr<lan::ChildProcess> &camsim, const std::string &ns,
                     std::vector<std::string> options)
    {
        // The program goes in front of its options, as the first word of the command line.
        options.insert(options.begin(), lan::CamsimPath(env));
        camsim = std::make_unique<lan::ChildProcess>(ns, std::move(options));
        ASSERT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    // Runs portico-scan in the pc namespace, with PORTICO_PASSWORD set when a
    // password is given. Its output is read while it runs
    // (a large JSON would fill the pipe) and its exit status follows as a
    // last line of its own.
    ScanResult Scan(const std::vector<std::string> &arguments, const std::string &password = {})
    {
        // The path, the password and the arguments are put in single quotes for the shell, so
        // spaces and commas pass unchanged. None of them may hold a single quote itself, as that
        // would end the quoting.
        std::string command = "'" + env.binDir + "/portico-scan'";
        if (!password.empty())
            command = "PORTICO_PASSWORD='" + password + "' " + command;
        for (const std::string &argument : arguments)
            command += " '" + argument + "'";
        // The semicolon runs echo whether the scan succeeded or not, and $? is still the scan's
        // own status at that point.
        command += "; echo " + std::string(kExitMarker) + "$?";
        lan::ChildProcess scan(env.pc, {"sh", "-c", command});
        std::string marker;
        ScanResult result;
        // On a timeout the result keeps exitCode -1 and empty output, which no test here accepts
        // as success.
        if (!scan.WaitForLine(kExitMarker, kScanTimeoutMs, &marker))
            return result;
        result.exitCode = std::stoi(marker.substr(std::string(kExitMarker).size()));
        // The marker line is left out, so empty output means that the scan itself printed nothing.
        // Each line gets its line feed back, which also leaves one at the very end.
        for (const std::string &line : scan.Lines()) {
            if (line.rfind(kExitMarker, 0) != 0)
                result.output += QByteArray::fromStdString(line) + '\n';
        }
        result.json = QJsonDocument::fromJson(result.output).object();
        return result;
    }

    // "MAC IP" of every device of the family, and the devices listed more than once.
    static QStringList Listed(const QJsonObject &scan, const QString &family,
                              QStringList *repeated = nullptr)
    {
        // A key seen before is still appended, so a device listed twice makes the returned list
        // too long even when the caller passes no `repeated`.
        QStringList keys;
        QSet<QString> seen;
        for (const QJsonValue &device : scan[u"devices"_s].toArray()) {
            if (device[u"family"_s].toString() != family)
                continue;
            const QString key = device[u"mac"_s].toString() + u' ' + device[u"ip"_s].toString();
            if (seen.contains(key) && repeated)
                repeated->append(key);
            seen.insert(key);
            keys.append(key);
        }
        return keys;
    }

    // Filled by SetUp; the paths, namespaces and addresses used by the helpers and tests come from
    // it.
    lan::LanEnv env;
    // The camsim of the first segment and, below, that of the second; each stays null in a test
    // that does not start it.
    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
};

TEST_F(ScanLanTest, MixedRunReportsEveryFamilyFieldAndAdapter)
{
    // "大门," and a quoted word in the devices' code page (GBK): a name with
    // Chinese, a comma and quotes.
    const std::string kGbkName = "\xB4\xF3\xC3\xC5,\"north\"";
    // Only the count is given for the other three families here, so their devices have camsim's
    // default names, prefixes and first IPs, which the expected objects below rely on.
    ASSERT_NO_FATAL_FAILURE(StartCamsim(cams1, env.cams1,
                                        {"--smart", "3", "--smart-name", kGbkName, "--mpeg4", "3",
                                         "--dedicated", "3", "--dh", "3"}));
    // The second segment: devices of every family of their own.
    ASSERT_NO_FATAL_FAILURE(StartCamsim(cams2, env.cams2,
                                        {"--smart",
                                         "2",
                                         "--smart-first-ip",
                                         "10.77.2.10",
                                         "--smart-mac-prefix",
                                         "00:11:33",
                                         "--mpeg4",
                                         "2",
                                         "--mpeg4-first-ip",
                                         "10.77.2.40",
                                         "--mpeg4-mac-prefix",
                                         "00-22-55",
                                         "--dedicated",
                                         "2",
                                         "--dedicated-first-ip",
                                         "10.77.2.20",
                                         "--dedicated-mac-prefix",
                                         "00-48-59",
                                         "--dedicated-key",
                                         "HY",
                                         "--dh",
                                         "2",
                                         "--dh-first-ip",
                                         "10.77.2.30",
                                         "--dh-mac-prefix",
                                         "00:44:77"}));

    const ScanResult all = Scan({"--format", "json", "--time", "2"});
    ASSERT_EQ(all.exitCode, 0) << all.output.toStdString();
    // Three devices of each of four families on the first segment and two of each on the second:
    // 12 + 8 = 20.
    EXPECT_EQ(all.json[u"count"_s].toInt(), 3 * 4 + 2 * 4);

    // MACs can serve as keys because each family has its own prefix on each segment. A device that
    // was not listed gives an empty object, which fails the comparisons below.
    QHash<QString, QJsonObject> byMac;
    for (const QJsonValue &device : all.json[u"devices"_s].toArray())
        byMac.insert(device[u"mac"_s].toString(), device.toObject());
    // The adapter is the scanning machine's own: its name and its address on that segment.
    const QJsonObject eth0{{u"name"_s, u"eth0"_s},
                           {u"address"_s, QString::fromStdString(env.pcIp1)}};
    const QJsonObject eth1{{u"name"_s, u"eth1"_s},
                           {u"address"_s, QString::fromStdString(env.pcIp2)}};

    const QJsonObject smart = byMac.value(u"00:11:22:00:00:01"_s);
    EXPECT_EQ(smart, (QJsonObject{{u"family"_s, u"smart"_s},
                                  {u"adapter"_s, eth0},
                                  {u"name"_s, u"大门,\"north\"2"_s},
                                  {u"ip"_s, u"10.81.1.11"_s},
                                  {u"httpPort"_s, 80},
                                  {u"mac"_s, u"00:11:22:00:00:01"_s},
                                  {u"netmask"_s, u"255.255.255.0"_s},
                                  {u"gateway"_s, u"10.81.1.254"_s},
                                  {u"rtspPort"_s, 554},
                                  {u"dns1"_s, u"10.81.1.254"_s},
                                  {u"dns2"_s, u"0.0.0.0"_s},
                                  {u"typeTag"_s, u"IPC"_s},
                                  {u"kind"_s, 1},
                                  {u"value510"_s, 1}}));
    // Device 2: 160 + 2 gives host 162 and the name ends in 3. The address field joins the IP and
    // the HTTP port.
    const QJsonObject mpeg4 = byMac.value(u"00-22-44-00-00-02"_s);
    EXPECT_EQ(mpeg4, (QJsonObject{{u"family"_s, u"mpeg4"_s},
                                  {u"adapter"_s, eth0},
                                  {u"name"_s, u"imagia3"_s},
                                  {u"ip"_s, u"10.82.1.162"_s},
                                  {u"httpPort"_s, 80},
                                  {u"mac"_s, u"00-22-44-00-00-02"_s},
                                  {u"netmask"_s, u"255.255.255.0"_s},
                                  {u"gateway"_s, u"10.82.1.254"_s},
                                  {u"address"_s, u"10.82.1.162:80"_s}}));
    // The port is a JSON string here, not a number as in the other three families, because this
    // family's httpPort column is text.
    const QJsonObject dedicated = byMac.value(u"00-48-58-00-00-00"_s);
    EXPECT_EQ(dedicated, (QJsonObject{{u"family"_s, u"dedicated"_s},
                                      {u"adapter"_s, eth0},
                                      {u"name"_s, u"dedicated1"_s},
                                      {u"ip"_s, u"10.83.1.100"_s},
                                      {u"httpPort"_s, u"80"_s},
                                      {u"mac"_s, u"00-48-58-00-00-00"_s},
                                      {u"netmask"_s, u"255.255.255.0"_s},
                                      {u"gateway"_s, u"10.83.1.254"_s},
                                      {u"deviceKey"_s, u"HX000001"_s}}));
    // Device 2 again: host 200 + 2, name dh3. This family has no field beyond the common ones.
    const QJsonObject dh = byMac.value(u"00:44:66:00:00:02"_s);
    EXPECT_EQ(dh, (QJsonObject{{u"family"_s, u"dh"_s},
                               {u"adapter"_s, eth0},
                               {u"name"_s, u"dh3"_s},
                               {u"ip"_s, u"10.84.1.202"_s},
                               {u"httpPort"_s, 80},
                               {u"mac"_s, u"00:44:66:00:00:02"_s},
                               {u"netmask"_s, u"255.255.255.0"_s},
                               {u"gateway"_s, u"10.84.1.254"_s}}));
    // The second device of each family on the second segment. One that is missing yields an empty
    // adapter, so this also shows that it was found.
    for (const QString &mac : {u"00:11:33:00:00:01"_s, u"00-22-55-00-00-01"_s,
                               u"00-48-59-00-00-01"_s, u"00:44:77:00:00:01"_s})
        EXPECT_EQ(byMac.value(mac)[u"adapter"_s].toObject(), eth1) << mac.toStdString();

    // On eth1 only: the devices of the second segment, and nothing of the first.
    const ScanResult second = Scan({"--format=json", "--time=1.5", "--interface", "eth1"});
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    // Two devices of four families, 8 in all. The loop below would pass on an empty list, so it
    // needs this count.
    EXPECT_EQ(second.json[u"count"_s].toInt(), 2 * 4);
    EXPECT_EQ(second.json[u"interfaces"_s].toArray(), QJsonArray{u"eth1"_s});
    for (const QJsonValue &device : second.json[u"devices"_s].toArray())
        EXPECT_EQ(device[u"adapter"_s].toObject(), eth1);

    // The table and the CSV of one family.
    const ScanResult csv = Scan({"--format", "csv", "--time", "1", "--family", "smart"});
    ASSERT_EQ(csv.exitCode, 0);
    // The header must start at the first byte, so this output has no byte order mark.
    EXPECT_TRUE(csv.output.startsWith("family,adapter,adapterAddress,name,ip,httpPort,mac,"));
    // The name holds a comma and quotes, so the field is quoted and its inner quotes are doubled.
    // This is device 0, hence the 1 after the name and host 10.
    EXPECT_TRUE(csv.output.contains("smart,eth0,10.77.1.1,\"大门,\"\"north\"\"1\",10.81.1.10,80,"));
    EXPECT_FALSE(csv.output.contains("mpeg4"));
}

// No camsim is started, so a scan with valid options finds nothing. That is exit status 1, apart
// from status 2 for options that cannot be used.
TEST_F(ScanLanTest, NoDevicesExitsOneAndUsageErrorsExitTwoWithoutOutput)
{
    const ScanResult none = Scan({"--format", "json", "--time", "0.5"});
    EXPECT_EQ(none.exitCode, 1);
    // The default of -1 keeps a missing count from passing as 0: even an empty scan must print a
    // complete JSON object.
    EXPECT_EQ(none.json[u"count"_s].toInt(-1), 0);
    EXPECT_TRUE(none.json[u"devices"_s].toArray().isEmpty());

    EXPECT_EQ(Scan({"--format", "table", "--time", "0.3", "--family", "dh"}).exitCode, 1);

    // An unknown adapter, an unknown format, an option without its value, and a known family
    // listed with an unknown one. The first element names its type, because the type of the list
    // cannot be deduced from nested braces alone.
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"--interface", "nosuch0"},
          {"--format", "xml"},
          {"--time"},
          {"--family", "smart,nosuch"}}) {
        const ScanResult wrong = Scan(arguments);
        EXPECT_EQ(wrong.exitCode, 2) << arguments.front();
        EXPECT_TRUE(wrong.output.isEmpty()) << arguments.front();
    }
}

// ONVIF cameras with the right login are listed with their device
// information; with a wrong one they are still listed, as needing a password.
TEST_F(ScanLanTest, ListsOnvifCamerasReadOrAsNeedingAPassword)
{
    constexpr int kCameras = 4;
    ASSERT_NO_FATAL_FAILURE(StartCamsim(cams1, env.cams1, {"--onvif", std::to_string(kCameras)}));
    // Shared by the three runs of each pass, which differ only in format.
    const std::vector<std::string> options{"--family", "onvif", "--user", "admin", "--time", "3"};
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right password" : "wrong password");
        std::vector<std::string> json = options;
        json.insert(json.end(), {"--format", "json"});
        const ScanResult scan = Scan(json, right ? "camsim" : "wrong");
        // A wrong password is no failure of the scan: the cameras were found, so the status is 0
        // in both passes.
        ASSERT_EQ(scan.exitCode, 0);
        const QJsonArray devices = scan.json[u"devices"_s].toArray();
        ASSERT_EQ(devices.size(), kCameras);
        QSet<QString> endpoints;
        for (const QJsonValue &device : devices) {
            EXPECT_EQ(device[u"family"_s].toString(), u"onvif"_s);
            // The flag is a number, and the default of -1 makes a missing one fail in either pass.
            EXPECT_EQ(device[u"needsPassword"_s].toInt(-1), right ? 0 : 1);
            // Model, serial number and MAC are known only after a login. Without one the model and
            // serial number must be empty or absent, and the MAC must not show the cameras'
            // prefix.
            EXPECT_EQ(device[u"model"_s].toString(), right ? u"camsim-nvt"_s : QString());
            EXPECT_EQ(device[u"serialNumber"_s].toString().isEmpty(), !right);
            EXPECT_EQ(device[u"mac"_s].toString().startsWith(u"00:55:88"_s), right);
            EXPECT_EQ(device[u"adapter"_s][u"name"_s].toString(), u"eth0"_s);
            endpoints.insert(device[u"endpoint"_s].toString());
        }
        // As many different endpoints as devices, so no camera stands in twice for another.
        EXPECT_EQ(endpoints.size(), kCameras);

        std::vector<std::string> csv = options;
        csv.insert(csv.end(), {"--format", "csv"});
        // The output ends with a line feed, so the split leaves an empty last piece.
        const QList<QByteArray> lines = Scan(csv, right ? "camsim" : "wrong").output.split('\n');
        ASSERT_GT(lines.size(), kCameras);
        EXPECT_TRUE(lines[0].contains("needsPassword"));
        // Apart from empty pieces there must be just the header and one line per camera: with one
        // empty piece, 1 + 4 + 1 = 6. A record broken over two lines would fail here.
        EXPECT_EQ(lines.count("") + kCameras + 1, lines.size());

        std::vector<std::string> table = options;
        table.insert(table.end(), {"--format", "table"});
        const ScanResult shown = Scan(table, right ? "camsim" : "wrong");
        // The leading line feed counts only rows that begin with the family, not the word
        // elsewhere in a row.
        EXPECT_EQ(shown.output.count("\nonvif "), kCameras);
        EXPECT_EQ(shown.output.contains("CS005588"), right) << "the serial numbers of read cameras";
    }
}

TEST_F(ScanLanTest, ListsExactly512DevicesOfEveryFamilyOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartCamsim(cams1, env.cams1,
                                        {"--smart", "512", "--mpeg4", "512", "--dedicated", "512",
                                         "--dh", "512", "--onvif", "512"}));
    // The MPEG4 receiver takes in one answer per 10 ms: 512 need about 5 s, and
    // the ONVIF cameras are read over HTTP on the same window thread meanwhile.
    const ScanResult scan = Scan({"--format", "json", "--time", "9", "--user", "admin"}, "camsim");
    ASSERT_EQ(scan.exitCode, 0);
    constexpr int kDevices = 512;
    // What DeviceKeys needs to work out the keys of one family. The separator must match the one
    // inside the prefix.
    struct Family {
        QString name;
        QString macPrefix;
        QChar separator;
        quint32 firstIp;
    };
    // camsim's default prefixes and first IPs.
    const Family families[] = {
        {u"smart"_s, u"00:11:22"_s, u':', Ipv4(10, 81, 1, 10)},
        {u"mpeg4"_s, u"00-22-44"_s, u'-', Ipv4(10, 82, 1, 160)},
        {u"dedicated"_s, u"00-48-58"_s, u'-', Ipv4(10, 83, 1, 100)},
        {u"dh"_s, u"00:44:66"_s, u':', Ipv4(10, 84, 1, 200)},
    };
    for (const Family &family : families) {
        QStringList repeated;
        QStringList listed = Listed(scan.json, family.name, &repeated);
        QStringList expected =
            DeviceKeys(family.macPrefix, family.separator, family.firstIp, kDevices);
        EXPECT_TRUE(repeated.isEmpty())
            << family.name.toStdString() << ": " << repeated.join(u", "_s).toStdString();
        // Answers may arrive in any order, so both lists are sorted before they are compared.
        // Repeated keys survive the sort and would still make the lists differ.
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed.size(), kDevices) << family.name.toStdString();
        // Compared inside EXPECT_TRUE, so a mismatch prints the family's name and not two lists of
        // 512 keys.
        EXPECT_TRUE(listed == expected) << family.name.toStdString();
    }
    // ONVIF cameras are told apart by endpoint instead of by MAC and IP. Those that the login
    // opened are counted separately, and a missing flag reads as -1 and is not counted.
    QSet<QString> endpoints;
    int read = 0;
    for (const QJsonValue &device : scan.json[u"devices"_s].toArray()) {
        if (device[u"family"_s].toString() != u"onvif")
            continue;
        endpoints.insert(device[u"endpoint"_s].toString());
        read += device[u"needsPassword"_s].toInt(-1) == 0 ? 1 : 0;
    }
    EXPECT_EQ(endpoints.size(), kDevices);
    EXPECT_EQ(read, kDevices);
    // 5 × 512 = 2560. With the other four families at exactly 512 each, this leaves 512 for ONVIF,
    // so a repeated camera, which the set of endpoints would hide, shows in the total.
    EXPECT_EQ(scan.json[u"count"_s].toInt(), 5 * kDevices);
}

} // namespace
