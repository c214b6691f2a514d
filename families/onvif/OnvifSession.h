// The ONVIF search without widgets: WS-Discovery (OnvifDiscovery) lists the
// cameras in OnvifFoundDevices, and the device service (OnvifDeviceClient)
// reads each new camera, and again whenever its XAddr or metadata version
// changes. DeviceFound tells a camera when it is first heard (what discovery
// told), DeviceChanged when its reading arrives (read, or refused the login:
// needsPassword 1) or its discovery part changed, DeviceGone on its Bye.
//
// The login is the one of SessionSettings when given, else the ONVIF entry of
// the credential store, read at Start and at every Search; an empty user name
// stands for "admin". A login a camera refused is not sent to it again until
// the login changes: cameras lock an account out after a few refused logins,
// and a reading already stops at the first refusal, so a wrong password costs
// each camera one refused login. A login entered for one camera
// (SetCredentials) is used for it over that one for the rest of the session.
//
// A change sent to a camera is verified by reading it again: a watched
// camera is read again whenever discovery hears it, and at every ReadWatched.
// A DeviceChanged whose discovery part (scopes, XAddr, source, metadata
// version) is the same as before told a reading (IsReading); a reading
// never changes that part, and discovery changes nothing else.
//
// Window thread only: the sockets and the HTTP replies are read there, and
// the events come from the event loop. An observer may search again or stop
// from inside an event, but not destroy the session there.
#pragma once

#include "AddressSweep.h"
#include "DeviceSession.h"
#include "Family.h"
#include "LocalAdapters.h"
#include "OnvifCredentials.h"
#include "OnvifDeviceClient.h"
#include "OnvifDiscoveryMessage.h"
#include "OnvifFoundDevices.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

class OnvifDiscovery;

class OnvifSession : public DeviceSession
{
public:
    OnvifSession(const SessionSettings &settings, DeviceSessionEvents &events);
    ~OnvifSession() override;
    OnvifSession(const OnvifSession &) = delete;
    OnvifSession &operator=(const OnvifSession &) = delete;

    bool Start() override;
    void Stop() override;
    void Search() override;
    // Probes each address by unicast, a share at a time; the cameras join the model.
    void SearchAddresses(const QList<quint32> &addresses) override;
    std::vector<DeviceRecord> Records() const override;

    const OnvifFoundDevices &FoundDevices() const { return foundDevices; }
    // The device service client, for the settings dialog's commands.
    OnvifDeviceClient &Client() { return client; }

    // The login used for a camera: the one entered for it, else the session's.
    OnvifCredentials CredentialsFor(const QString &endpoint) const;
    // Keeps a login for one camera and reads the camera with it, even when
    // that login was refused before.
    void SetCredentials(const QString &endpoint, const OnvifCredentials &login);
    // Keeps a login for one camera without reading it (the settings dialog
    // has just used it).
    void KeepCredentials(const QString &endpoint, const OnvifCredentials &login);

    // Reads the camera again whenever discovery hears it, until ReadWatched drops it.
    void Watch(const QString &endpoint);
    // A verification round: drops the watched cameras that `stillWatched`
    // refuses, reads the others again at their XAddr, and probes again, so
    // that a camera that moved to another XAddr is found there.
    void ReadWatched(const std::function<bool(const QString &endpoint)> &stillWatched);

    // Whether a DeviceChanged from `before` to `after` told a reading.
    static bool IsReading(const OnvifDeviceInfo &before, const OnvifDeviceInfo &after);

private:
    void ReadCredentials();
    void OnHeard(const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp);
    void OnCamera(const onvif::DiscoveryMatch &match, const QString &sourceIp);
    void OnBye(const QString &endpoint);
    void Describe(const OnvifDeviceInfo &device);
    void OnDescribed(const OnvifDeviceInfo &reading, DescribeOutcome outcome);
    // The camera's record, with the local adapter whose subnet holds the
    // address it answered from.
    DeviceRecord Record(const OnvifDeviceInfo &device) const;

    SessionSettings settings;
    DeviceSessionEvents &events;
    LocalAdapters adapters;
    OnvifFoundDevices foundDevices;
    OnvifDeviceClient client;
    std::unique_ptr<OnvifDiscovery> discovery;
    AddressSweep addressSweep;
    OnvifCredentials credentials;
    QHash<QString, OnvifCredentials> deviceCredentials;
    QSet<QString> watched;
    // endpoint -> the login the camera last refused, kept for the session's life.
    QHash<QString, OnvifCredentials> refusedLogins;
    // Bumped by every search, so that the readings of an earlier one are dropped.
    quint64 searchRound = 0;
    bool running = false;
    bool readingStore = false;
    // Inside a discovery message's events.
    bool hearing = false;
};
