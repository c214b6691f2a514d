#include "OnvifDeviceClient.h"

#include "OnvifAuth.h"

#include <QDateTime>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kHttpUnauthorized = 401;
constexpr int kHttpDefaultPort = 80;

// Asked in this order, each once the one before is done; `DescribeNext` closes the connection with
// the last.
constexpr std::array kDescribeOperations{
    onvif::Operation::kGetDeviceInformation,
    onvif::Operation::kGetNetworkInterfaces,
    onvif::Operation::kGetNetworkDefaultGateway,
    onvif::Operation::kGetDNS,
    onvif::Operation::kGetHostname,
    onvif::Operation::kGetNetworkProtocols,
};

// Digest hashes the path exactly as the request line carries it, so it is taken in encoded form,
// and an address without a path counts as "/".
QByteArray RequestPath(const QUrl &url)
{
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    return path.isEmpty() ? QByteArrayLiteral("/") : path;
}

// Fills the part of `device` that one answer reports; false when the answer
// was not that operation's response.
bool Apply(onvif::Operation operation, const QByteArray &body, OnvifDeviceInfo *device)
{
    using onvif::Operation;
    switch (operation) {
    case Operation::kGetDeviceInformation:
        if (const auto information = onvif::ReadDeviceInformation(body)) {
            device->manufacturer = information->manufacturer;
            device->model = information->model;
            device->firmware = information->firmware;
            device->serialNumber = information->serialNumber;
            device->hardwareId = information->hardwareId;
            return true;
        }
        return false;
    case Operation::kGetNetworkInterfaces:
        if (const auto found = onvif::ReadNetworkInterfaces(body)) {
            device->interfaceToken = found->token;
            device->mac = found->mac;
            device->ip = found->ip;
            device->prefixLength = found->prefixLength;
            device->dhcp = found->dhcp;
            return true;
        }
        return false;
    case Operation::kGetNetworkDefaultGateway:
        if (const auto gateway = onvif::ReadDefaultGateway(body)) {
            device->gateway = *gateway;
            return true;
        }
        return false;
    case Operation::kGetDNS:
        if (const auto dns = onvif::ReadDns(body)) {
            device->dns = *dns;
            return true;
        }
        return false;
    case Operation::kGetHostname:
        if (const auto hostname = onvif::ReadHostname(body)) {
            device->hostname = *hostname;
            return true;
        }
        return false;
    case Operation::kGetNetworkProtocols:
        if (const auto port = onvif::ReadHttpPort(body)) {
            device->httpPort = *port;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

// Shared by the callbacks of one `Describe`, which hold it alive from the first question to the
// last. The two flags collect over all answers and are judged at the end.
struct DescribeState {
    OnvifDeviceInfo device;
    OnvifDeviceClient::DescribeDone done;
    bool refused = false;
    bool answered = false;
};

namespace
{

// A refusal outweighs answers: if five operations were answered and one was refused, the outcome
// is `kNeedsPassword`, while the values already read stay in `device`.
void Conclude(const std::shared_ptr<DescribeState> &state)
{
    OnvifDeviceInfo &device = state->device;
    DescribeOutcome outcome = DescribeOutcome::kUnreachable;
    if (state->refused) {
        device.needsPassword = true;
        outcome = DescribeOutcome::kNeedsPassword;
    } else if (state->answered) {
        device.described = true;
        device.needsPassword = false;
        outcome = DescribeOutcome::kDescribed;
    }
    // Without a reported port, the one in the service address is used: 8080 if it names that, 80
    // if it names none.
    if (device.httpPort == 0)
        device.httpPort = QUrl(device.xaddr).port(kHttpDefaultPort);
    state->done(device, outcome);
}

} // namespace

OnvifDeviceClient::OnvifDeviceClient(QObject *parent) : QObject(parent)
{
    // Cameras are on the LAN: a proxy of the environment is never asked.
    network.setProxy(QNetworkProxy::NoProxy);
    // Replies are deleted after they have finished, so the handlers here do not do it.
    network.setAutoDeleteReplies(true);
}

OnvifDeviceClient::~OnvifDeviceClient()
{
    CancelAll();
}

// Read when a job is sent: requests already on their way keep their timeout, and jobs still in the
// queue get the new one.
void OnvifDeviceClient::SetLimits(int newMaxInFlight, int newTimeoutMs)
{
    maxInFlight = newMaxInFlight;
    timeoutMs = newTimeoutMs;
}

// Device time minus the time of this computer, in milliseconds; 0 as long as no clock of this
// address has been read. A camera five seconds ahead gives 5000.
qint64 OnvifDeviceClient::ClockOffsetMs(const QString &xaddr) const
{
    return clockOffsets.value(xaddr, 0);
}

// Copies the login behind the pointer, so the caller may drop it as soon as this returns. A null
// pointer or an empty user name makes a request without login.
std::shared_ptr<OnvifDeviceClient::Job>
OnvifDeviceClient::MakeJob(const QString &xaddr, onvif::Operation operation, const QString &body,
                           const OnvifCredentials *credentials, qint64 clockOffsetMs, CallDone done)
{
    auto job = std::make_shared<Job>();
    job->xaddr = xaddr;
    job->operation = operation;
    job->body = body;
    job->authenticated = credentials && !credentials->user.isEmpty();
    if (job->authenticated)
        job->credentials = *credentials;
    job->clockOffsetMs = clockOffsetMs;
    job->done = std::move(done);
    return job;
}

void OnvifDeviceClient::Call(const QString &xaddr, onvif::Operation operation, const QString &body,
                             const OnvifCredentials *credentials, qint64 clockOffsetMs,
                             CallDone done)
{
    Enqueue(MakeJob(xaddr, operation, body, credentials, clockOffsetMs, std::move(done)), false);
}

// A Describe's next question goes ahead of the queue, so that its connection is not left
// idle while other devices' first questions are served.
void OnvifDeviceClient::Enqueue(std::shared_ptr<Job> job, bool first)
{
    if (first)
        queue.push_front(std::move(job));
    else
        queue.push_back(std::move(job));
    // Sent from the event loop, so that no callback runs inside Call.
    QMetaObject::invokeMethod(
        this, [this] { Pump(); }, Qt::QueuedConnection);
}

void OnvifDeviceClient::Pump()
{
    while (inFlight < maxInFlight && !queue.empty()) {
        // Taken out of the queue before sending, because `Send` can run the callback at once, and
        // that may add new jobs.
        std::shared_ptr<Job> job = std::move(queue.front());
        queue.pop_front();
        Send(std::move(job));
    }
}

void OnvifDeviceClient::Send(std::shared_ptr<Job> job)
{
    const QUrl url(job->xaddr, QUrl::StrictMode);
    // Any other scheme fails right here, before the job counts as in flight, so `inFlight` needs
    // no correction.
    if (url.scheme() != u"http") {
        OnvifCallResult result;
        result.failed = true;
        job->done(result);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      u"application/soap+xml; charset=utf-8; action=\"%1\""_s.arg(
                          onvif::OperationAction(job->operation)));
    // A redirect is not followed but comes back as an ordinary reply, so the login goes to no
    // other address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(timeoutMs);
    if (!job->keepOpen)
        request.setRawHeader("Connection", "close");
    // Set by `RetryWithDigest` for the second try; the WS-Security header is sent along with it.
    if (!job->digestAuthorization.isEmpty())
        request.setRawHeader("Authorization", job->digestAuthorization);
    QString security;
    if (job->authenticated) {
        // Dated by the device's clock and made anew for each sending, as is the nonce, so a retry
        // does not repeat the first header. With an offset of -3600000 the time lies one hour
        // back.
        const QString created =
            QDateTime::currentDateTimeUtc().addMSecs(job->clockOffsetMs).toString(Qt::ISODate);
        security = onvif::SecurityHeader(job->credentials.user, job->credentials.password,
                                         onvif::RandomNonce(), created);
    }
    QNetworkReply *reply = network.post(request, onvif::Envelope(job->body, security));
    ++inFlight;
    // Shared, because both handlers below need the buffer and it has to outlive this method.
    auto received = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    // Remembers the generation at sending; `CancelAll` raises the counter, which marks this reply
    // as outdated.
    const quint64 sentIn = generation;
    connect(reply, &QNetworkReply::readyRead, reply, [reply, received, tooLarge] {
        // Asks for one byte beyond the limit at most: that byte is enough to tell that the answer
        // is too large, and the buffer never grows further.
        received->append(reply->read(onvif::kMaxResponseBytes + 1 - received->size()));
        if (received->size() > onvif::kMaxResponseBytes) {
            *tooLarge = true;
            // The flag has to be set by now, as the abort leads to `finished`, whose handler reads
            // it.
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, job, received, tooLarge, sentIn] {
        // Done for cancelled replies too, to balance the increment in `Send`; otherwise their
        // places would stay taken.
        --inFlight;
        // The job of a cancelled reply ends here without its callback being run.
        if (sentIn == generation) {
            // A reply that failed before any answer has no open body to read.
            if (!*tooLarge && reply->isOpen())
                received->append(reply->read(onvif::kMaxResponseBytes + 1 - received->size()));
            Finish(reply, job, received, *tooLarge || received->size() > onvif::kMaxResponseBytes);
        }
        // Comes after `Finish`, so a job that it put back at the front of the queue is the first
        // to use the free place.
        Pump();
    });
}

// Returns true when the job is back in the queue, and its callback then has to wait for the second
// reply.
bool OnvifDeviceClient::RetryWithDigest(QNetworkReply *reply, const std::shared_ptr<Job> &job)
{
    // One try per job: a second 401 means that the login is wrong, and repeating it would never
    // end.
    if (!job->authenticated || job->digestTried)
        return false;
    const auto challenge = onvif::ParseDigestChallenge(reply->rawHeader("WWW-Authenticate"));
    if (!challenge)
        return false;
    job->digestTried = true;
    const QByteArray cnonce = onvif::RandomNonce().toHex();
    // The count is 1 because each challenge's nonce is used for a single request.
    job->digestAuthorization =
        onvif::DigestAuthorization(*challenge, job->credentials.user, job->credentials.password,
                                   "POST", RequestPath(reply->url()), cnonce, 1);
    // No `Pump` is scheduled here, since the handler of the finished reply calls it next.
    queue.push_front(job);
    return true;
}

void OnvifDeviceClient::Finish(QNetworkReply *reply, const std::shared_ptr<Job> &job,
                               const std::shared_ptr<QByteArray> &received, bool tooLarge)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == kHttpUnauthorized && RetryWithDigest(reply, job))
        return;
    OnvifCallResult result;
    // Status 0 means that no HTTP answer came, for instance after a refused connection.
    if (tooLarge || status == 0) {
        result.failed = true;
    } else if (status == kHttpUnauthorized) {
        result.kind = onvif::ReplyKind::kNotAuthorized;
    } else {
        // Other status codes are judged by their body, so a SOAP fault sent with an error status
        // is still read as an answer.
        result.body = *received;
        result.kind = onvif::ReadReplyKind(result.body, job->operation);
    }
    job->done(result);
}

void OnvifDeviceClient::Describe(const OnvifDeviceInfo &device, const OnvifCredentials &credentials,
                                 DescribeDone done)
{
    auto state = std::make_shared<DescribeState>();
    state->device = device;
    state->done = std::move(done);
    const QString xaddr = device.xaddr;
    // Asked without login, because the login itself needs the device's time. It joins the end of
    // the queue, while the questions after it go to the front.
    auto time = MakeJob(xaddr, onvif::Operation::kGetSystemDateAndTime,
                        onvif::GetRequest(onvif::Operation::kGetSystemDateAndTime), nullptr, 0,
                        [this, state, xaddr, credentials](const OnvifCallResult &result) {
                            // A device that does not even give this answer is not asked the rest.
                            if (result.failed) {
                                state->done(state->device, DescribeOutcome::kUnreachable);
                                return;
                            }
                            // If the answer holds no readable time, the offset stored before
                            // stays, or 0 if there is none.
                            if (const auto deviceClock = onvif::ReadSystemDateAndTime(result.body))
                                clockOffsets.insert(xaddr, deviceClock->toMSecsSinceEpoch() -
                                                               QDateTime::currentMSecsSinceEpoch());
                            DescribeNext(state, 0, credentials, ClockOffsetMs(xaddr));
                        });
    // The next question goes to the same device and can use the same connection.
    time->keepOpen = true;
    Enqueue(std::move(time), false);
}

void OnvifDeviceClient::DescribeNext(const std::shared_ptr<DescribeState> &state, std::size_t next,
                                     const OnvifCredentials &credentials, qint64 clockOffsetMs)
{
    const onvif::Operation operation = kDescribeOperations[next];
    auto job = MakeJob(
        state->device.xaddr, operation, onvif::GetRequest(operation), &credentials, clockOffsetMs,
        [this, state, operation, next, credentials, clockOffsetMs](const OnvifCallResult &result) {
            // Cameras lock an account after a few refused logins: a refused
            // question ends the reading, and the rest is not asked.
            if (result.kind == onvif::ReplyKind::kNotAuthorized) {
                state->refused = true;
                Conclude(state);
                return;
            }
            if (result.kind == onvif::ReplyKind::kResponse)
                state->answered = Apply(operation, result.body, &state->device) || state->answered;
            if (next + 1 < kDescribeOperations.size())
                DescribeNext(state, next + 1, credentials, clockOffsetMs);
            else
                Conclude(state);
        });
    job->keepOpen = next + 1 < kDescribeOperations.size();
    Enqueue(std::move(job), true);
}

// Drops the waiting and the running jobs; their callbacks are not run.
void OnvifDeviceClient::CancelAll()
{
    // Raised before the aborts, whose handlers compare it to tell that their reply was cancelled.
    ++generation;
    // Emptied before the aborts as well, since each aborted reply calls `Pump`, which would
    // otherwise send the waiting jobs.
    queue.clear();
    for (QNetworkReply *reply : network.findChildren<QNetworkReply *>())
        reply->abort();
}
