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
// each camera one refused login.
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
    // endpoint -> the login the camera last refused, kept for the session's life.
    QHash<QString, OnvifCredentials> refusedLogins;
    // Bumped by every search, so that the readings of an earlier one are dropped.
    quint64 searchRound = 0;
    bool running = false;
    bool readingStore = false;
    // Inside a discovery message's events.
    bool hearing = false;
};
