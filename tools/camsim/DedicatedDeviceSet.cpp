/*
 * Keeps the state of the simulated devices and decides what becomes of each command. Reply stores
 * a fresh nonce with its device, and Apply later looks that nonce up, then checks the login, the
 * sequence and the values in that order before Carry changes the settings. Later replies show the
 * changed settings, since both work on the same Device entry. The device key is derived once, on
 * demand, and signs refusals as well as successes.
 */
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

// The MAC is checked by length alone: six two-digit groups and five separators make 17 characters.
bool ValidNetwork(const DedicatedDeviceSettings &values)
{
    return text::ParseIpv4(values.ip) && text::ParseIpv4(values.netmask) &&
           text::ParseIpv4(values.gateway) && values.mac.size() == kMacLength;
}

// Decimal 1..65535 without sign or leading zero.
bool ValidPort(const std::string &port)
{
    const auto value = text::ParseUnsigned(port, kMaxPort);
    // The order of the tests matters: front() is read only after a number above 0 was parsed. "80"
    // passes, "080" fails on its leading zero.
    return value && *value > 0 && port.front() != '0';
}

} // namespace

DedicatedDeviceSet::DedicatedDeviceSet(std::vector<DedicatedDeviceSettings> settings,
                                       std::string user, std::string password)
    : user(std::move(user)), password(std::move(password))
{
    // The device key stays unset here, so starting many devices costs no key derivation.
    for (DedicatedDeviceSettings &device : settings)
        devices.push_back({std::move(device), secrets::RandomSalt(), std::nullopt, {}});
}

std::string DedicatedDeviceSet::Reply(std::size_t index, Clock::time_point now)
{
    Device &device = devices[index];
    const dedicated::Nonce nonce = secrets::RandomNonce();
    // Dropping the oldest entry first keeps at most kNoncesKept nonces: the 17th reply forgets the
    // nonce of the first, and a command under that one is then refused as unknown.
    if (device.nonces.size() == kNoncesKept)
        device.nonces.pop_front();
    device.nonces.push_back({nonce, now});
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(kNonceLifetime);
    return dedicated::EncodeReply(device.settings, nonce, device.salt,
                                  static_cast<std::uint32_t>(lifetime.count()));
}

const secrets::DeviceKey &DedicatedDeviceSet::KeyOf(Device &device)
{
    // One derivation takes secrets::kKeyIterations rounds. The result can be kept because neither
    // the password nor the salt changes after construction.
    if (!device.key)
        device.key = secrets::DeriveKey(password, device.salt);
    return *device.key;
}

DedicatedDeviceSet::IssuedNonce *
DedicatedDeviceSet::FindNonce(Device &device, const dedicated::Nonce &nonce, Clock::time_point now)
{
    for (IssuedNonce &issued : device.nonces) {
        // Expired entries are skipped, not removed; Reply pushes them out in time. An age of
        // exactly kNonceLifetime still counts as valid.
        if (issued.nonce == nonce && now - issued.issued <= kNonceLifetime)
            return &issued;
    }
    return nullptr;
}

std::optional<DedicatedDeviceSet::Outcome>
DedicatedDeviceSet::Apply(const dedicated::Command &command, Clock::time_point now)
{
    for (Device &device : devices) {
        if (device.settings.key != command.key)
            continue;
        // Needed before the first check, because even the refusal of an unknown nonce is signed.
        const secrets::DeviceKey &key = KeyOf(device);
        const auto refuse = [&](dedicated::Status status, const char *why) {
            return Outcome{Prefix(command.key) + why + ", ignored",
                           dedicated::EncodeAnswer(command, status, key)};
        };
        IssuedNonce *issued = FindNonce(device, command.nonce, now);
        if (!issued)
            return refuse(dedicated::Status::UnknownNonce, "unknown nonce");
        if (command.user != user || !dedicated::SignatureMatches(command, key))
            return refuse(dedicated::Status::WrongLogin, "wrong credentials");
        // With 5 as the last sequence taken, 5 and 3 are refused while 6 or 9 pass; gaps are
        // allowed. Since the count starts at 0, a command with sequence 0 is refused.
        if (command.sequence <= issued->lastSequence)
            return refuse(dedicated::Status::Replayed, "replayed command");
        const bool network = command.code == dedicated::CommandCode::Network;
        if (!(network ? ValidNetwork(command.values) : ValidPort(command.values.httpPort)))
            return refuse(dedicated::Status::Malformed, "malformed command");
        // Set only after every check has passed, so a refused command does not use up its sequence
        // number.
        issued->lastSequence = command.sequence;
        return Carry(device, command);
    }
    return std::nullopt;
}

DedicatedDeviceSet::Outcome DedicatedDeviceSet::Carry(Device &device,
                                                      const dedicated::Command &command)
{
    DedicatedDeviceSettings &settings = device.settings;
    const std::string answer =
        dedicated::EncodeAnswer(command, dedicated::Status::Applied, KeyOf(device));
    if (command.code == dedicated::CommandCode::HttpPort) {
        settings.httpPort = command.values.httpPort;
        return {Prefix(command.key) + "http port " + settings.httpPort + " applied", answer};
    }
    settings.name = command.values.name;
    settings.ip = command.values.ip;
    settings.netmask = command.values.netmask;
    settings.mac = command.values.mac;
    settings.gateway = command.values.gateway;
    return {Prefix(command.key) + "network parameters applied (" + settings.name + ", " +
                settings.ip + ")",
            answer};
}
