/*
 * Plays the device side of a change: Reply hands out a nonce, and Apply later checks a change
 * against that nonce, the user name, the signature and the sequence. A change can succeed only
 * after a Reply of the same device. The two share each device's nonce list, where every nonce
 * keeps the highest sequence taken under it.
 */
#include "DhDeviceSet.h"

#include "TextParse.h"

DhDeviceSet::DhDeviceSet(std::vector<DhDeviceSettings> settings, std::string user,
                         std::string password)
    : user(std::move(user)), password(std::move(password))
{
    // In this body user and password mean the parameters, already moved into the members, so they
    // must not be read here.
    for (DhDeviceSettings &device : settings)
        devices.push_back({std::move(device), secrets::RandomSalt(), std::nullopt, {}});
}

const secrets::DeviceKey &DhDeviceSet::KeyOf(Device &device)
{
    if (!device.key)
        device.key = secrets::DeriveKey(password, device.salt);
    return *device.key;
}

std::string DhDeviceSet::Reply(std::size_t index, Clock::time_point now)
{
    Device &device = devices[index];
    const dh::Nonce nonce = secrets::RandomNonce();
    if (device.nonces.size() == kNoncesKept)
        device.nonces.pop_front();
    device.nonces.push_back({nonce, now});
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(kNonceLifetime);
    return dh::EncodeReply(device.settings, nonce, device.salt,
                           static_cast<std::uint32_t>(lifetime.count()));
}

DhDeviceSet::IssuedNonce *DhDeviceSet::FindNonce(Device &device, const dh::Nonce &nonce,
                                                 Clock::time_point now)
{
    for (IssuedNonce &issued : device.nonces) {
        // Age is tested here because expired nonces stay listed until newer ones push them out.
        if (issued.nonce == nonce && now - issued.issued <= kNonceLifetime)
            return &issued;
    }
    return nullptr;
}

std::optional<DhDeviceSet::Outcome> DhDeviceSet::Apply(const dh::Change &change,
                                                       Clock::time_point now)
{
    for (Device &device : devices) {
        if (device.settings.mac != change.mac)
            continue;
        const secrets::DeviceKey &key = KeyOf(device);
        const auto refuse = [&](dh::Status status, const char *why) {
            return Outcome{"dh " + change.mac + ": " + why + ", ignored",
                           dh::EncodeAnswer(change, status, key)};
        };
        IssuedNonce *issued = FindNonce(device, change.nonce, now);
        if (!issued)
            return refuse(dh::Status::UnknownNonce, "unknown nonce");
        if (change.user != user || !dh::SignatureMatches(change, key))
            return refuse(dh::Status::WrongLogin, "wrong credentials");
        // Once 5 is taken, 5 is refused and 6 passes; 0 is refused even under a fresh nonce, as
        // lastSequence starts at 0.
        if (change.sequence <= issued->lastSequence)
            return refuse(dh::Status::Replayed, "replayed change");
        if (!text::ParseIpv4(change.newIp))
            return refuse(dh::Status::Malformed, "malformed change");
        // Raised only after every check, so a refused change does not use up its sequence.
        issued->lastSequence = change.sequence;
        device.settings.ip = change.newIp;
        return Outcome{"dh " + change.mac + ": ip changed to " + change.newIp,
                       dh::EncodeAnswer(change, dh::Status::Applied, key)};
    }
    return std::nullopt;
}
