#include "DedicatedDeviceSet.h"

#include "TextParse.h"

namespace
{

constexpr std::size_t kMacLength = 17;
constexpr std::uint32_t kMaxPort = 65535;

std::string Prefix(const std::string &key)
{
    return "dedicated [" + key + "]: ";
}

bool ValidNetwork(const DedicatedDeviceSettings &values)
{
    return text::ParseIpv4(values.ip) && text::ParseIpv4(values.netmask) &&
           text::ParseIpv4(values.gateway) && values.mac.size() == kMacLength;
}

// Decimal 1..65535 without sign or leading zero.
bool ValidPort(const std::string &port)
{
    const auto value = text::ParseUnsigned(port, kMaxPort);
    return value && *value > 0 && port.front() != '0';
}

} // namespace

DedicatedDeviceSet::DedicatedDeviceSet(std::vector<DedicatedDeviceSettings> settings,
                                       std::string user, std::string password, std::uint32_t seed)
    : user(std::move(user)), password(std::move(password)), random(seed)
{
    for (DedicatedDeviceSettings &device : settings)
        devices.push_back({std::move(device), {}});
}

dedicated::Nonce DedicatedDeviceSet::NewNonce()
{
    dedicated::Nonce nonce;
    std::uniform_int_distribution<int> byte(0, 255);
    for (unsigned char &b : nonce)
        b = static_cast<unsigned char>(byte(random));
    return nonce;
}

dedicated::Nonce DedicatedDeviceSet::StrayNonce()
{
    return NewNonce();
}

std::string DedicatedDeviceSet::Reply(std::size_t index, Clock::time_point now)
{
    Device &device = devices[index];
    const dedicated::Nonce nonce = NewNonce();
    if (device.nonces.size() == kNoncesKept)
        device.nonces.pop_front();
    device.nonces.push_back({nonce, now});
    return dedicated::EncodeReply(device.settings, nonce);
}

DedicatedDeviceSet::IssuedNonce *
DedicatedDeviceSet::FindNonce(Device &device, const dedicated::Nonce &nonce, Clock::time_point now)
{
    for (IssuedNonce &issued : device.nonces) {
        if (issued.nonce == nonce && now - issued.issued <= kNonceLifetime)
            return &issued;
    }
    return nullptr;
}

std::string DedicatedDeviceSet::Apply(const dedicated::Command &command, Clock::time_point now)
{
    for (Device &device : devices) {
        if (device.settings.key != command.key)
            continue;
        IssuedNonce *issued = FindNonce(device, command.nonce, now);
        if (!issued)
            return Prefix(command.key) + "unknown nonce, ignored";
        if (command.user != user || !dedicated::SignatureMatches(command, password))
            return Prefix(command.key) + "wrong credentials, ignored";
        return Carry(device, *issued, command);
    }
    return {};
}

std::string DedicatedDeviceSet::Carry(Device &device, IssuedNonce &issued,
                                      const dedicated::Command &command)
{
    const bool network = command.code == dedicated::CommandCode::Network;
    if (command.sequence <= issued.lastSequence)
        return Prefix(command.key) + "replayed command, ignored";
    const bool valid = network ? ValidNetwork(command.values) : ValidPort(command.values.httpPort);
    if (!valid)
        return Prefix(command.key) + "malformed command, ignored";
    issued.lastSequence = command.sequence;
    DedicatedDeviceSettings &settings = device.settings;
    if (!network) {
        settings.httpPort = command.values.httpPort;
        return Prefix(command.key) + "http port " + settings.httpPort + " applied";
    }
    settings.name = command.values.name;
    settings.ip = command.values.ip;
    settings.netmask = command.values.netmask;
    settings.mac = command.values.mac;
    settings.gateway = command.values.gateway;
    return Prefix(command.key) + "network parameters applied (" + settings.name + ", " +
           settings.ip + ")";
}
