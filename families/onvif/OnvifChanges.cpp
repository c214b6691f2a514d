/*
 * Translates ONVIF data into the form the change verification compares. `AnswerValues` turns a
 * device reading into fields, and the command functions combine such a reading from before the
 * change with the values expected after it. Both sides use the same conversions, such as prefix
 * length to netmask and port to text, so that equal settings compare as equal.
 */
#include "OnvifChanges.h"

#include "OnvifSoap.h"

namespace onvif
{

namespace
{

// Indexed by the position in the device's server list; its size ties it to `kComparedDnsServers`.
constexpr DeviceField kDnsFields[kComparedDnsServers] = {DeviceField::kDns1, DeviceField::kDns2};

ChangeCommand Command(ChangeKind kind, const OnvifDeviceInfo &before, bool refused)
{
    ChangeCommand command;
    command.kind = kind;
    // Right for reboot and factory reset; `SettingsCommand` replaces it with what the device
    // reported.
    command.restarts = kind != ChangeKind::kSettings;
    command.before = AnswerValues(before);
    command.refused = refused;
    return command;
}

} // namespace

DeviceAnswer AnswerValues(const OnvifDeviceInfo &device)
{
    DeviceAnswer answer;
    answer.identity = device.endpoint;
    answer[DeviceField::kName] = device.hostname;
    answer[DeviceField::kIp] = device.ip;
    answer[DeviceField::kNetmask] = PrefixToNetmask(device.prefixLength);
    answer[DeviceField::kGateway] = device.gateway;
    answer[DeviceField::kMac] = device.mac;
    answer[DeviceField::kHttpPort] = QString::number(device.httpPort);
    // Bounded by both counts: a third server is ignored, and with a single one the second field is
    // not set.
    for (int i = 0; i < kComparedDnsServers && i < device.dns.size(); ++i)
        answer[kDnsFields[i]] = device.dns[i];
    return answer;
}

// Expects just the settings that were changed; the others carry no expectation.
ChangeCommand SettingsCommand(const OnvifDeviceInfo &before, const OnvifSettingsChange &change,
                              bool refused, bool restarts)
{
    ChangeCommand command = Command(ChangeKind::kSettings, before, refused);
    command.restarts = restarts;
    if (change.ip) {
        command.Expect(DeviceField::kIp, *change.ip);
        command.Expect(DeviceField::kNetmask, PrefixToNetmask(change.prefixLength));
    }
    if (change.gateway)
        command.Expect(DeviceField::kGateway, *change.gateway);
    if (change.dns) {
        // Sets an expectation for both fields even if the list is shorter: with one server the
        // second is expected to be empty, so a leftover server shows up as a difference.
        for (int i = 0; i < kComparedDnsServers; ++i)
            command.Expect(kDnsFields[i], i < change.dns->size() ? change.dns->at(i) : QString());
    }
    if (change.hostname)
        command.Expect(DeviceField::kName, *change.hostname);
    if (change.httpPort)
        command.Expect(DeviceField::kHttpPort, QString::number(*change.httpPort));
    return command;
}

ChangeCommand RebootCommand(const OnvifDeviceInfo &before, bool refused)
{
    return Command(ChangeKind::kReboot, before, refused);
}

ChangeCommand FactoryResetCommand(const OnvifDeviceInfo &before, bool refused)
{
    return Command(ChangeKind::kFactoryReset, before, refused);
}

} // namespace onvif
