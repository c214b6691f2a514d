// A camera's ONVIF device service on loopback, written for the tests from the
// standard and not from the product's codec: it answers the Get and Set
// operations from a small state, checks the UsernameToken digest against its
// password (and, when asked, HTTP Digest first), and can be slow, huge or
// redirecting, so that the client's limits show.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

struct FakeDeviceState {
    QString mac = QStringLiteral("00:11:22:33:44:55");
    QString ip = QStringLiteral("10.77.1.150");
    int prefixLength = 24;
    QString gateway = QStringLiteral("10.77.1.1");
    QStringList dns{QStringLiteral("10.77.1.1")};
    QString hostname = QStringLiteral("cam-1");
    int httpPort = 80;
    bool rebootNeeded = false;
};

class FakeOnvifDevice : public QTcpServer
{
public:
    enum class Mode { kNormal, kHttpDigest, kSilent, kHuge, kRedirect };

    explicit FakeOnvifDevice(const QString &password, QObject *parent = nullptr);
    // Closes the connections while the buffers they use still exist.
    ~FakeOnvifDevice() override;

    QString XAddr() const;

    Mode mode = Mode::kNormal;
    // Milliseconds the device's clock is ahead of ours.
    qint64 clockAheadMs = 0;
    int answerDelayMs = 0;
    FakeDeviceState state;

    // What the device saw.
    QStringList operations;
    int refusedLogins = 0;
    int digestChallenges = 0;
    int requestsSeen = 0;
    int mostInProgress = 0;
    // The largest gap between a request's Created and the device's clock.
    qint64 worstCreatedSkewMs = 0;
    QByteArray lastBody;

private:
    void OnConnection();
    void OnReadable(QTcpSocket *socket);
    void Handle(QTcpSocket *socket, const QByteArray &head, const QByteArray &body);
    bool TokenValid(const QByteArray &body);
    bool HttpDigestValid(const QByteArray &head) const;
    QByteArray Answer(const QString &operation, const QByteArray &body);
    void Reply(QTcpSocket *socket, int status, const QByteArray &extraHeaders,
               const QByteArray &body);

    QString password;
    QHash<QTcpSocket *, QByteArray> buffers;
    int inProgress = 0;
};
