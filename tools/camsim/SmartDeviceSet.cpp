/*
 * Keeps two parallel lists of settings, the first ones and the present ones, and changes the
 * present ones by command. Apply finds the device by MAC, and Carry checks the credentials before
 * it looks at the kind of command. An index found in one list fits the other, because neither
 * changes length after construction.
 */
#include "SmartDeviceSet.h"

#include "SmartCodec.h"

// In the initializers `factory` is the parameter: copied first, moved from second, in the order
// the members are declared. With the two declarations swapped, the list that restore reads would
// be empty.
SmartDeviceSet::SmartDeviceSet(std::vector<SmartDeviceSettings> factory, const std::string &user,
                               const std::string &password)
    : factory(factory), current(std::move(factory)), expectedCredentials(user + ":" + password)
{
}

std::optional<std::size_t> SmartDeviceSet::Find(const std::string &mac) const
{
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (current[i].mac == mac)
            return i;
    }
    return std::nullopt;
}

bool SmartDeviceSet::CredentialsMatch(const std::string &credentials) const
{
    const auto decoded = smart::DecodeBase64(credentials);
    return decoded && *decoded == expectedCredentials;
}

std::string SmartDeviceSet::Apply(const SmartRequest &request)
{
    if (request.kind == SmartRequestKind::Search)
        return {};
    const auto index = Find(request.mac);
    if (!index)
        return {};
    return "smart " + request.mac + ": " + Carry(*index, request);
}

std::string SmartDeviceSet::Carry(std::size_t index, const SmartRequest &request)
{
    if (!CredentialsMatch(request.credentials))
        return "wrong credentials, ignored";
    switch (request.kind) {
    case SmartRequestKind::Update: {
        // The new settings come back whole or not at all, so one bad field leaves the device as it
        // was.
        const auto next = smart::ApplyUpdate(current[index], request);
        if (!next)
            return "malformed update, ignored";
        current[index] = *next;
        return "update applied";
    }
    case SmartRequestKind::Reboot:
        // SmartFamily::Handle compares this exact word to learn that a reboot was carried out.
        return "reboot";
    case SmartRequestKind::Restore:
        current[index] = factory[index];
        return "restore";
    case SmartRequestKind::Default:
        current[index] = factory[index];
        return "default";
    case SmartRequestKind::Search:
        break;
    }
    return {};
}
