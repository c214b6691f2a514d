// The ONVIF family's part of the change verification (ChangeVerification.h),
// without widgets. A camera is recognised by its endpoint address, which no
// setting changes. Verifying a change means reading the device service again
// after the Set operations (the Get operations of OnvifDeviceClient::Describe)
// and comparing: each reading is one answer. A Set the device refused with
// ter:NotAuthorized or HTTP 401 ends the watch at once as not applied.
#pragma once

#include "ChangeVerification.h"
#include "OnvifDeviceInfo.h"

#include <QStringList>
#include <optional>

// What the settings dialog asks of one device; an absent value stays as it is.
struct OnvifSettingsChange {
    std::optional<QString> ip; // with prefixLength, DHCP off
    int prefixLength = 0;
    std::optional<QString> gateway;
    std::optional<QStringList> dns;
    std::optional<QString> hostname;
    std::optional<int> httpPort;

    bool Empty() const { return !ip && !gateway && !dns && !hostname && !httpPort; }
};

namespace onvif
{

// The number of DNS servers the verification compares.
inline constexpr int kComparedDnsServers = 2;

// One reading of the device as the verification compares it: host name as
// the name, IP, netmask, gateway, MAC, HTTP port, first two DNS servers.
DeviceAnswer AnswerValues(const OnvifDeviceInfo &device);

// The settings sent to `before`; `refused`: the device refused a Set;
// `restarts`: it reboots to take them.
ChangeCommand SettingsCommand(const OnvifDeviceInfo &before, const OnvifSettingsChange &change,
                              bool refused, bool restarts);
ChangeCommand RebootCommand(const OnvifDeviceInfo &before, bool refused);
ChangeCommand FactoryResetCommand(const OnvifDeviceInfo &before, bool refused);

} // namespace onvif
