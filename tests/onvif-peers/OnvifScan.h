// Portico's ONVIF search without widgets, as the ONVIF page runs it: the
// family's discovery sockets, its found-device rules and its device-service
// client. Every camera heard is listed once and read with the given login;
// the counts tell how far the search has come. Used by the networked test
// beside a non-camera responder and by the benchmark. Window thread only.
#pragma once

#include "OnvifCredentials.h"
#include "OnvifDeviceClient.h"
#include "OnvifDiscovery.h"
#include "OnvifFoundDevices.h"

#include <chrono>
#include <functional>

class OnvifScan
{
public:
    explicit OnvifScan(OnvifCredentials credentials);

    bool Open();
    void Probe();
    // Runs the event loop until `done` holds or `timeout` passes; whether it held.
    bool PumpUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout);

    const OnvifFoundDevices &found() const { return devices; }
    std::size_t described() const { return describedCount; }
    std::size_t refused() const { return refusedCount; }

private:
    void OnHeard(const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp);

    OnvifCredentials credentials;
    OnvifFoundDevices devices;
    OnvifDeviceClient client;
    OnvifDiscovery discovery;
    std::size_t describedCount = 0;
    std::size_t refusedCount = 0;
};
