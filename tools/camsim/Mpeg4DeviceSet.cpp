/*
 * Keeps two lists of device settings side by side, the first ones and those in force, and changes
 * the latter as requests ask. Apply drops searches and unknown MAC texts, then passes the found
 * index to Carry, which checks the credentials before it touches the device. An index means the
 * same device in both lists.
 */
#include "Mpeg4DeviceSet.h"

// In the initializers, factory is the parameter, so it must be copied into the member before it is
// moved into current; the declaration order of the members ensures that.
Mpeg4DeviceSet::Mpeg4DeviceSet(std::vector<Mpeg4DeviceSettings> factory, std::string user,
                               std::string password)
    : factory(factory), current(std::move(factory)), user(std::move(user)),
      password(std::move(password))
{
}

std::optional<std::size_t> Mpeg4DeviceSet::Find(const std::string &mac) const
{
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (current[i].mac == mac)
            return i;
    }
    return std::nullopt;
}

std::string Mpeg4DeviceSet::Apply(const Mpeg4Request &request)
{
    if (request.command == Mpeg4Command::Search)
        return {};
    const auto index = Find(request.mac);
    if (!index)
        return {};
    return "mpeg4 " + request.mac + ": " + Carry(*index, request);
}

std::string Mpeg4DeviceSet::Carry(std::size_t index, const Mpeg4Request &request)
{
    if (request.user != user || request.password != password)
        return "wrong credentials, ignored";
    Mpeg4DeviceSettings &device = current[index];
    switch (request.command) {
    case Mpeg4Command::Network:
        device.ip = request.ip;
        device.netmask = request.netmask;
        device.gateway = request.gateway;
        return "network changed";
    case Mpeg4Command::Mac:
        device.mac = request.newMac;
        return "MAC changed";
    case Mpeg4Command::Name:
        device.name = request.newName;
        return "name changed";
    case Mpeg4Command::HttpPort:
        device.httpPort = request.httpPort;
        return "HTTP port changed";
    case Mpeg4Command::Factory:
        // This also undoes a MAC change, so the device answers to its first MAC text again.
        device = factory[index];
        return "factory settings restored";
    case Mpeg4Command::Search:
        break;
    }
    return {};
}
