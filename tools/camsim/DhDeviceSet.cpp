#include "DhDeviceSet.h"

#include "TextParse.h"

DhDeviceSet::DhDeviceSet(std::vector<DhDeviceSettings> settings, std::string user,
                         std::string password, std::uint32_t seed)
    : user(std::move(user)), password(std::move(password)), random(seed)
{
    for (DhDeviceSettings &device : settings)
        devices.push_back({std::move(device), {}});
}

dh::Nonce DhDeviceSet::NewNonce()
{
    dh::Nonce nonce;
    std::uniform_int_distribution<int> byte(0, 255);
    for (unsigned char &b : nonce)
        b = static_cast<unsigned char>(byte(random));
    return nonce;
}

std::string DhDeviceSet::Reply(std::size_t index, Clock::time_point now)
{
    Device &device = devices[index];
    const dh::Nonce nonce = NewNonce();
    if (device.nonces.size() == kNoncesKept)
        device.nonces.pop_front();
    device.nonces.push_back({nonce, now});
    return dh::EncodeReply(device.settings, nonce);
}

DhDeviceSet::IssuedNonce *DhDeviceSet::FindNonce(Device &device, const dh::Nonce &nonce,
                                                 Clock::time_point now)
{
    for (IssuedNonce &issued : device.nonces) {
        if (issued.nonce == nonce && now - issued.issued <= kNonceLifetime)
            return &issued;
    }
    return nullptr;
}

DhDeviceSet::Outcome DhDeviceSet::Refuse(const dh::Change &change, dh::Status status,
                                         const char *why) const
{
    return {"dh " + change.mac + ": " + why + ", ignored",
            dh::EncodeAnswer(change, status, password)};
}

std::optional<DhDeviceSet::Outcome> DhDeviceSet::Apply(const dh::Change &change,
                                                       Clock::time_point now)
{
    for (Device &device : devices) {
        if (device.settings.mac != change.mac)
            continue;
        IssuedNonce *issued = FindNonce(device, change.nonce, now);
        if (!issued)
            return Refuse(change, dh::Status::UnknownNonce, "unknown nonce");
        if (change.user != user || !dh::SignatureMatches(change, password))
            return Refuse(change, dh::Status::WrongLogin, "wrong credentials");
        if (change.sequence <= issued->lastSequence)
            return Refuse(change, dh::Status::Replayed, "replayed change");
        if (!text::ParseIpv4(change.newIp))
            return Refuse(change, dh::Status::Malformed, "malformed change");
        issued->lastSequence = change.sequence;
        device.settings.ip = change.newIp;
        return Outcome{"dh " + change.mac + ": ip changed to " + change.newIp,
                       dh::EncodeAnswer(change, dh::Status::Applied, password)};
    }
    return std::nullopt;
}
