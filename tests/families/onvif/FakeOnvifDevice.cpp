/*
 * Answers ONVIF requests over HTTP on a loopback port, as a camera with settings that can be read
 * and changed. Bytes are gathered for each socket until a whole request is in; after a delay
 * Handle applies the chosen mode and the login checks, and Answer then reads or updates the state.
 * The counters and last values are left for tests to read. Everything runs from Qt events without
 * locks, so the thread that owns the server must keep its event loop running.
 */
#include "FakeOnvifDevice.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace
{

// Realm and nonce are fixed, so HttpDigestValid can recompute a response without remembering which
// challenge was sent.
constexpr char kRealm[] = "fake";
constexpr char kNonce[] = "4e6f6e6365";

// The opening text is given without its '>', so a tag with attributes is found too:
// "<wsse:Password" applied to <wsse:Password Type="x">abc</wsse:Password> gives abc. Only the
// first match counts, and a missing tag gives an empty result. The opening text must not also
// begin a longer tag that comes earlier.
QByteArray Between(const QByteArray &text, const QByteArray &open, const QByteArray &close)
{
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype from = text.indexOf('>', start) + 1;
    const qsizetype end = text.indexOf(close, from);
    return end < 0 ? QByteArray() : text.mid(from, end - from);
}

// Replies use the prefixes d and s, while requests are searched for tds and tt. A client has to go
// by the namespaces, not by the prefixes.
QByteArray Envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\""
           " xmlns:d=\"http://www.onvif.org/ver10/device/wsdl\""
           " xmlns:s=\"http://www.onvif.org/ver10/schema\""
           " xmlns:r=\"http://www.onvif.org/ver10/error\"><e:Body>" +
           body + "</e:Body></e:Envelope>";
}

QByteArray NotAuthorized()
{
    return Envelope("<e:Fault><e:Code><e:Value>e:Sender</e:Value><e:Subcode><e:Value>"
                    "r:NotAuthorized</e:Value></e:Subcode></e:Code><e:Reason><e:Text "
                    "xml:lang=\"en\">Sender not authorized</e:Text></e:Reason></e:Fault>");
}

QByteArray Md5(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

} // namespace

FakeOnvifDevice::FakeOnvifDevice(const QString &password, QObject *parent)
    : QTcpServer(parent), password(password)
{
    connect(this, &QTcpServer::newConnection, this, [this] { OnConnection(); });
    // Port 0 lets the system choose a free port, so several devices can run side by side; XAddr()
    // reports the one chosen.
    listen(QHostAddress::LocalHost, 0);
}

FakeOnvifDevice::~FakeOnvifDevice()
{
    // The sockets are children of the server and would otherwise be deleted by the base class,
    // after `buffers` is gone. Disconnecting first keeps their closing signals from reaching the
    // handlers that use it.
    for (QTcpSocket *socket : findChildren<QTcpSocket *>()) {
        socket->disconnect();
        delete socket;
    }
}

QString FakeOnvifDevice::XAddr() const
{
    return u"http://127.0.0.1:%1/onvif/device_service"_s.arg(serverPort());
}

void FakeOnvifDevice::OnConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            buffers.remove(socket);
            // The socket is still emitting this signal, so its deletion is put off until control
            // returns to the event loop.
            socket->deleteLater();
        });
    }
}

void FakeOnvifDevice::OnReadable(QTcpSocket *socket)
{
    QByteArray &buffer = buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = buffer.left(headEnd);
    const QRegularExpression lengthHeader(u"content-length:\\s*(\\d+)"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    const auto length = lengthHeader.match(QString::fromLatin1(head));
    const qsizetype bodyLength = length.hasMatch() ? length.captured(1).toLongLong() : 0;
    // A request may arrive in pieces; until it is complete the bytes wait for the next readyRead.
    // The 4 is the blank line after the headers: a head of 200 bytes and a body of 50 need 254.
    // Without a length header the body counts as empty.
    if (buffer.size() < headEnd + 4 + bodyLength)
        return;
    const QByteArray body = buffer.mid(headEnd + 4, bodyLength);
    buffer.remove(0, headEnd + 4 + bodyLength);
    ++requestsSeen;
    ++inProgress;
    mostInProgress = std::max(mostInProgress, inProgress);
    // A silent device counts the request but never answers, so inProgress stays raised and the
    // connection stays open.
    if (mode == Mode::kSilent)
        return;
    // With the socket as context, the pending answer is dropped if the socket is deleted before
    // the delay ends.
    QTimer::singleShot(answerDelayMs, socket, [this, socket, head, body] {
        --inProgress;
        Handle(socket, head, body);
    });
}

// Checks the WS-Security password digest, the Base64 of SHA-1 over the decoded nonce, the creation
// time as sent and the password. The age of the token does not decide the result; only the largest
// gap to the device clock is recorded. With clockAheadMs at 3600000, a token stamped with the
// unshifted time gives a gap of about an hour.
bool FakeOnvifDevice::TokenValid(const QByteArray &body)
{
    const QByteArray nonce = QByteArray::fromBase64(Between(body, "<wsse:Nonce", "</wsse:Nonce>"));
    const QByteArray created = Between(body, "<wsu:Created", "</wsu:Created>");
    const QByteArray digest = Between(body, "<wsse:Password", "</wsse:Password>");
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(created), Qt::ISODate);
    if (when.isValid()) {
        const qint64 deviceNow = QDateTime::currentMSecsSinceEpoch() + clockAheadMs;
        worstCreatedSkewMs =
            std::max(worstCreatedSkewMs, std::abs(when.toMSecsSinceEpoch() - deviceNow));
    }
    const QByteArray expected =
        QCryptographicHash::hash(nonce + created + Utf8(password), QCryptographicHash::Sha1)
            .toBase64();
    return !nonce.isEmpty() && digest == expected;
}

bool FakeOnvifDevice::HttpDigestValid(const QByteArray &head) const
{
    // Accepts quoted and bare values, because fields such as nc=00000001 come without quotes.
    const QRegularExpression field(u"(\\w+)=\"?([^\",]*)\"?"_s);
    // The search runs on a lower-case copy, but the line is cut from the original at the same
    // position, because the case of the values matters to the hashes.
    const qsizetype at = head.toLower().indexOf("authorization: digest");
    if (at < 0)
        return false;
    const QString line = QString::fromLatin1(head.mid(at, head.indexOf("\r\n", at) - at));
    QHash<QString, QByteArray> values;
    for (auto match = field.globalMatch(line); match.hasNext();) {
        const auto next = match.next();
        values.insert(next.captured(1), next.captured(2).toLatin1());
    }
    // Realm, nonce and password are the device's own; the user name, uri, nc and cnonce come from
    // the header. The method is fixed as POST, so a digest made for another method does not match.
    const QByteArray ha1 = Md5(values.value(u"username"_s) + ':' + kRealm + ':' + Utf8(password));
    const QByteArray ha2 = Md5("POST:" + values.value(u"uri"_s));
    const QByteArray response = Md5(ha1 + ':' + kNonce + ':' + values.value(u"nc"_s) + ':' +
                                    values.value(u"cnonce"_s) + ":auth:" + ha2);
    return values.value(u"response"_s) == response;
}

void FakeOnvifDevice::Handle(QTcpSocket *socket, const QByteArray &head, const QByteArray &body)
{
    lastBody = body;
    // The operation is the last path segment of the action parameter in the headers: an action
    // ending in /wsdl/GetDNS gives GetDNS. Without one the name is empty and is recorded as such.
    const QRegularExpression action(u"action=\"[^\"]*/(\\w+)\""_s);
    const QString operation = action.match(QString::fromLatin1(head)).captured(1);
    operations.append(operation);
    // This mode and the next come before the login checks, so they apply to every operation, the
    // clock request included.
    if (mode == Mode::kRedirect) {
        Reply(socket, 302, "Location: http://127.0.0.1:1/elsewhere\r\n", {});
        return;
    }
    if (mode == Mode::kHuge) {
        Reply(socket, 200, {}, QByteArray(1024 * 1024, ' '));
        return;
    }
    // The clock is readable without a login, because a client needs it before it can stamp a token
    // with the device's time.
    if (operation != u"GetSystemDateAndTime") {
        // In digest mode a request must pass the HTTP check first and then the token check as
        // well.
        if (mode == Mode::kHttpDigest && !HttpDigestValid(head)) {
            ++digestChallenges;
            Reply(socket, 401,
                  QByteArray("WWW-Authenticate: Digest realm=\"") + kRealm + "\", nonce=\"" +
                      kNonce + "\", qop=\"auth\"\r\n",
                  {});
            return;
        }
        if (!TokenValid(body)) {
            ++refusedLogins;
            Reply(socket, 400, {}, NotAuthorized());
            return;
        }
    }
    Reply(socket, 200, {}, Answer(operation, body));
}

// A Set operation changes the state before the reply is built, so a later Get returns the new
// value. An unknown operation gets an empty response element, not a fault.
QByteArray FakeOnvifDevice::Answer(const QString &operation, const QByteArray &body)
{
    const QByteArray name = operation.toLatin1();
    QByteArray inner;
    if (operation == u"GetSystemDateAndTime") {
        const QDateTime now = QDateTime::currentDateTimeUtc().addMSecs(clockAheadMs);
        inner = "<d:SystemDateAndTime><s:UTCDateTime><s:Time><s:Hour>" +
                QByteArray::number(now.time().hour()) + "</s:Hour><s:Minute>" +
                QByteArray::number(now.time().minute()) + "</s:Minute><s:Second>" +
                QByteArray::number(now.time().second()) + "</s:Second></s:Time><s:Date><s:Year>" +
                QByteArray::number(now.date().year()) + "</s:Year><s:Month>" +
                QByteArray::number(now.date().month()) + "</s:Month><s:Day>" +
                QByteArray::number(now.date().day()) +
                "</s:Day></s:Date></s:UTCDateTime></d:SystemDateAndTime>";
    } else if (operation == u"GetDeviceInformation") {
        inner = "<d:Manufacturer>Fake</d:Manufacturer><d:Model>F-1</d:Model>"
                "<d:FirmwareVersion>1.0</d:FirmwareVersion><d:SerialNumber>1</d:SerialNumber>"
                "<d:HardwareId>1</d:HardwareId>";
    } else if (operation == u"GetNetworkInterfaces") {
        inner = "<d:NetworkInterfaces token=\"eth0\"><s:Enabled>true</s:Enabled><s:Info>"
                "<s:HwAddress>" +
                Utf8(state.mac) +
                "</s:HwAddress></s:Info><s:IPv4><s:Enabled>true</s:Enabled><s:Config><s:Manual>"
                "<s:Address>" +
                Utf8(state.ip) + "</s:Address><s:PrefixLength>" +
                QByteArray::number(state.prefixLength) +
                "</s:PrefixLength></s:Manual><s:DHCP>false</s:DHCP></s:Config></s:IPv4>"
                "</d:NetworkInterfaces>";
    } else if (operation == u"GetNetworkDefaultGateway") {
        inner = "<d:NetworkGateway><s:IPv4Address>" + Utf8(state.gateway) +
                "</s:IPv4Address></d:NetworkGateway>";
    } else if (operation == u"GetDNS") {
        inner = "<d:DNSInformation><s:FromDHCP>false</s:FromDHCP>";
        for (const QString &server : state.dns)
            inner += "<s:DNSManual><s:Type>IPv4</s:Type><s:IPv4Address>" + Utf8(server) +
                     "</s:IPv4Address></s:DNSManual>";
        inner += "</d:DNSInformation>";
    } else if (operation == u"GetHostname") {
        inner = "<d:HostnameInformation><s:FromDHCP>false</s:FromDHCP><s:Name>" +
                Utf8(state.hostname) + "</s:Name></d:HostnameInformation>";
    } else if (operation == u"GetNetworkProtocols") {
        inner = "<d:NetworkProtocols><s:Name>HTTP</s:Name><s:Enabled>true</s:Enabled><s:Port>" +
                QByteArray::number(state.httpPort) + "</s:Port></d:NetworkProtocols>";
    } else if (operation == u"SetNetworkInterfaces") {
        // A missing address tag gives an empty text and a missing prefix 0. The server itself goes
        // on listening on the loopback port, so XAddr() stays valid after the change.
        state.ip = QString::fromLatin1(Between(body, "<tt:Address", "</tt:Address>"));
        state.prefixLength = Between(body, "<tt:PrefixLength", "</tt:PrefixLength>").toInt();
        // The first literal is wrapped because two plain character pointers cannot be added.
        inner = QByteArray("<d:RebootNeeded>") + (state.rebootNeeded ? "true" : "false") +
                "</d:RebootNeeded>";
    } else if (operation == u"SetNetworkDefaultGateway") {
        state.gateway =
            QString::fromLatin1(Between(body, "<tds:IPv4Address", "</tds:IPv4Address>"));
    } else if (operation == u"SetDNS") {
        // The list is replaced by a single entry, the first address in the request.
        state.dns = {QString::fromLatin1(Between(body, "<tt:IPv4Address", "</tt:IPv4Address>"))};
    } else if (operation == u"SetHostname") {
        state.hostname = QString::fromLatin1(Between(body, "<tds:Name", "</tds:Name>"));
    } else if (operation == u"SetNetworkProtocols") {
        state.httpPort = Between(body, "<tt:Port", "</tt:Port>").toInt();
    }
    return Envelope("<d:" + name + "Response>" + inner + "</d:" + name + "Response>");
}

// Each extra header must bring its own line end, since Content-Length follows directly. The length
// counts bytes, and the connection is left open for further requests.
void FakeOnvifDevice::Reply(QTcpSocket *socket, int status, const QByteArray &extraHeaders,
                            const QByteArray &body)
{
    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                  " X\r\nContent-Type: application/soap+xml; charset=utf-8\r\n" + extraHeaders +
                  "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
}
