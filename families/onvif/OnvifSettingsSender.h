// Sends one OnvifSettingsChange to a device, one Set after the other so that
// the device's address changes last (it may then no longer answer at the old
// one): SetHostname, SetDNS, SetNetworkDefaultGateway, SetNetworkProtocols,
// SetNetworkInterfaces. When the SetNetworkInterfaces answer says
// RebootNeeded, SystemReboot follows at once: the change is only in force
// after the restart, and the verification then waits for the device to come
// back. The first refused Set stops the rest. Window thread only.
#pragma once

#include "OnvifChanges.h"
#include "OnvifCredentials.h"
#include "OnvifDeviceInfo.h"

#include <functional>

class OnvifDeviceClient;

struct OnvifSendOutcome {
    // The device refused our login (ter:NotAuthorized or HTTP 401) or the request.
    bool refused = false;
    // Some request had no answer.
    bool unanswered = false;
    // SystemReboot was sent because the device asked for it.
    bool rebooting = false;
};

void SendOnvifSettings(OnvifDeviceClient &client, const OnvifDeviceInfo &device,
                       const OnvifCredentials &credentials, const OnvifSettingsChange &change,
                       std::function<void(const OnvifSendOutcome &outcome)> done);
