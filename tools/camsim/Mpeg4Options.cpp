/*
 * Reads the MPEG4 command-line options and builds the devices' first settings from them.
 * TakeMpeg4Option checks whether a name belongs to this module and lets TakeKnown store its value.
 * ValidateMpeg4Options weighs two options together, so it belongs after the reading, and the
 * FactorySettings functions turn the finished options into one entry per device.
 */
#include "Mpeg4Options.h"

#include "Mpeg4Codec.h"
#include "TextParse.h"

namespace
{

// A name must leave room for the rest of a 250-byte answer.
constexpr std::size_t kMaxNamePrefix = 80;
constexpr std::size_t kMaxCredentialText = mpeg4::kMaxFieldBytes;
constexpr char kMacSeparator = '-';
constexpr std::uint16_t kHttpPort = 80;
constexpr const char *kNetmask = "255.255.255.0";

// Answers and requests are split at commas: a comma inside a name or user
// name would move the fields after it.
bool TakeCommaFreeText(const std::string &name, OptionCursor &cursor, std::size_t minLength,
                       std::size_t maxLength, std::string *out, std::string *error)
{
    if (!TakeText(name, cursor, minLength, maxLength, out, error))
        return false;
    // TakeText has already stored the value, so after a failure here out holds the refused text.
    if (out->find(',') == std::string::npos)
        return true;
    *error = name + " must not contain a comma";
    return false;
}

// Expects a name from kNames in TakeMpeg4Option. A name added there needs its own branch here, or
// it falls through to the chaos flag at the end.
bool TakeKnown(const std::string &name, OptionCursor &cursor, Mpeg4Options *options,
               std::string *error)
{
    if (name == "--mpeg4")
        return TakeParsed(
            name, cursor, "a device count up to 10000",
            [](const std::string &v) { return text::ParseUnsigned(v, Mpeg4Options::kMaxDevices); },
            &options->count, error);
    if (name == "--mpeg4-first-ip")
        return TakeFirstIp(name, cursor, &options->firstIp, error);
    if (name == "--mpeg4-mac-prefix")
        return TakeParsed(
            name, cursor, "three hex bytes XX-XX-XX",
            [](const std::string &v) { return ParseMacPrefix(v, kMacSeparator); },
            &options->macPrefix, error);
    if (name == "--mpeg4-name")
        return TakeCommaFreeText(name, cursor, 1, kMaxNamePrefix, &options->namePrefix, error);
    if (name == "--mpeg4-user")
        return TakeCommaFreeText(name, cursor, 1, kMaxCredentialText, &options->user, error);
    // The password may be empty and may hold commas: it is the last field of a request, so a comma
    // in it moves nothing.
    if (name == "--mpeg4-password")
        return TakeText(name, cursor, 0, kMaxCredentialText, &options->password, error);
    options->chaos = true;
    return cursor.NoValue(error);
}

} // namespace

OptionTaken TakeMpeg4Option(const std::string &name, OptionCursor &cursor, Mpeg4Options *options,
                            std::string *error)
{
    static const char *const kNames[] = {"--mpeg4",      "--mpeg4-first-ip", "--mpeg4-mac-prefix",
                                         "--mpeg4-name", "--mpeg4-user",     "--mpeg4-password",
                                         "--mpeg4-chaos"};
    for (const char *known : kNames) {
        if (name == known)
            return TakeKnown(name, cursor, options, error) ? OptionTaken::Taken
                                                           : OptionTaken::Failed;
    }
    // The cursor is still untouched here, so the caller can offer the same option elsewhere.
    return OptionTaken::NotMine;
}

bool ValidateMpeg4Options(const Mpeg4Options &options, std::string *error)
{
    // The first address and the count can come in either order, so neither can be checked against
    // the other while it is being read.
    return DeviceRangeFits("--mpeg4-first-ip", options.firstIp, options.count, error);
}

Mpeg4DeviceSettings FactorySettings(const Mpeg4Options &options, std::uint32_t index)
{
    const std::uint32_t ip = DeviceAddress(options.firstIp, index);
    Mpeg4DeviceSettings device;
    device.mac = FormatMac(options.macPrefix, index, kMacSeparator);
    device.ip = text::FormatIpv4(ip);
    device.httpPort = kHttpPort;
    device.netmask = kNetmask;
    // Taken from the device's own address, not from firstIp, because a long range can run into
    // another a.b.c block.
    device.gateway = text::FormatIpv4(GatewayOf(ip));
    // Names count from 1: with the default prefix, index 0 gives imagia1 and index 9999 gives
    // imagia10000.
    device.name = options.namePrefix + std::to_string(index + 1);
    return device;
}

std::vector<Mpeg4DeviceSettings> FactorySettings(const Mpeg4Options &options)
{
    std::vector<Mpeg4DeviceSettings> devices;
    for (std::uint32_t i = 0; i < options.count; ++i)
        devices.push_back(FactorySettings(options, i));
    return devices;
}
