// The HTTP side of the ONVIF device service: SOAP requests posted to a
// device's XAddr with QNetworkAccessManager, at most kMaxInFlight at once
// (the rest wait in order), each given up after kTimeoutMs without data.
// A request with credentials carries a WS-Security UsernameToken whose
// Created is the device's clock (the local clock moved by the device's
// offset) and whose nonce is fresh; a device that answers 401 with a Digest
// challenge gets the request once more, with a fresh token and an HTTP
// Digest Authorization. Answers are bounded to kMaxResponseBytes, redirects
// are not followed and no proxy is used. A request asks the device to close
// its connection after the answer, except between the questions of one
// Describe, which go one after another over one connection: every device is
// a host of its own, and hundreds of idle connections would slow every wait
// on the sockets still in use. Window thread only: the callbacks
// run there, from the event loop, never from inside Call or Describe.
#pragma once

#include "OnvifCredentials.h"
#include "OnvifDeviceInfo.h"
#include "OnvifSoap.h"

#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>

class QNetworkReply;

struct OnvifCallResult {
    onvif::ReplyKind kind = onvif::ReplyKind::kMalformed;
    QByteArray body;
    // The request had no answer: refused connection, timeout, body too large.
    bool failed = false;
};

enum class DescribeOutcome { kDescribed, kNeedsPassword, kUnreachable };

class OnvifDeviceClient : public QObject
{
public:
    static constexpr int kMaxInFlight = 16;
    static constexpr int kTimeoutMs = 3000;

    using CallDone = std::function<void(const OnvifCallResult &result)>;
    using DescribeDone =
        std::function<void(const OnvifDeviceInfo &device, DescribeOutcome outcome)>;

    explicit OnvifDeviceClient(QObject *parent = nullptr);
    ~OnvifDeviceClient() override;

    // Queues one request. Without credentials (null) it is sent as it is;
    // `clockOffsetMs` is the device's clock minus the local one.
    void Call(const QString &xaddr, onvif::Operation operation, const QString &body,
              const OnvifCredentials *credentials, qint64 clockOffsetMs, CallDone done);
    // Reads a device at its XAddr: GetSystemDateAndTime without login for the
    // clock offset, then GetDeviceInformation, GetNetworkInterfaces,
    // GetNetworkDefaultGateway, GetDNS, GetHostname and GetNetworkProtocols
    // with it. A refused login ends the reading there (kNeedsPassword), so a
    // wrong password costs the camera one refused login. `done` gets the
    // record with every answered part filled in.
    void Describe(const OnvifDeviceInfo &device, const OnvifCredentials &credentials,
                  DescribeDone done);
    // The offset learnt from the device's last GetSystemDateAndTime answer; 0 before one.
    qint64 ClockOffsetMs(const QString &xaddr) const;

    // Drops every queued request and aborts those in flight, without callbacks.
    void CancelAll();

    void SetLimits(int maxInFlight, int timeoutMs);
    int InFlight() const { return inFlight; }
    int Queued() const { return static_cast<int>(queue.size()); }

private:
    struct Job {
        QString xaddr;
        bool keepOpen = false;
        onvif::Operation operation;
        QString body;
        bool authenticated = false;
        OnvifCredentials credentials;
        qint64 clockOffsetMs = 0;
        CallDone done;
        QByteArray digestAuthorization;
        bool digestTried = false;
    };

    std::shared_ptr<Job> MakeJob(const QString &xaddr, onvif::Operation operation,
                                 const QString &body, const OnvifCredentials *credentials,
                                 qint64 clockOffsetMs, CallDone done);
    void Enqueue(std::shared_ptr<Job> job, bool first);
    void DescribeNext(const std::shared_ptr<struct DescribeState> &state, std::size_t next,
                      const OnvifCredentials &credentials, qint64 clockOffsetMs);
    void Pump();
    void Send(std::shared_ptr<Job> job);
    void Finish(QNetworkReply *reply, const std::shared_ptr<Job> &job,
                const std::shared_ptr<QByteArray> &received, bool tooLarge);
    bool RetryWithDigest(QNetworkReply *reply, const std::shared_ptr<Job> &job);

    QNetworkAccessManager network;
    std::deque<std::shared_ptr<Job>> queue;
    QHash<QString, qint64> clockOffsets;
    int inFlight = 0;
    int maxInFlight = kMaxInFlight;
    int timeoutMs = kTimeoutMs;
    quint64 generation = 0;
};
