/*
 * Turns command-line options into the settings the simulated devices start with. TakeDhOption
 * recognises a name and lets TakeKnown parse its value into DhOptions; ValidateDhOptions then
 * checks first address and count together, so it belongs after the last option is taken.
 * DhFactorySettings expands the result into one entry per device.
 */
#include "DhOptions.h"

#include "TextParse.h"

namespace
{

constexpr std::size_t kMaxNamePrefix = 56; // name field: 63 bytes with the number
// A change carries the user name in 32 bytes including its terminator, which leaves 31 for text.
constexpr std::size_t kMaxCredentialText = 31;
constexpr char kMacSeparator = ':';
constexpr std::uint16_t kHttpPort = 80;
constexpr const char *kNetmask = "255.255.255.0";

bool TakeKnown(const std::string &name, OptionCursor &cursor, DhOptions *options,
               std::string *error)
{
    if (name == "--dh")
        return TakeParsed(
            name, cursor, "a device count up to 1024",
            [](const std::string &v) { return text::ParseUnsigned(v, DhOptions::kMaxDevices); },
            &options->count, error);
    if (name == "--dh-first-ip")
        return TakeFirstIp(name, cursor, &options->firstIp, error);
    if (name == "--dh-mac-prefix")
        return TakeParsed(
            name, cursor, "three hex bytes XX:XX:XX",
            [](const std::string &v) { return ParseMacPrefix(v, kMacSeparator); },
            &options->macPrefix, error);
    if (name == "--dh-name")
        return TakeText(name, cursor, 1, kMaxNamePrefix, &options->namePrefix, error);
    if (name == "--dh-user")
        return TakeText(name, cursor, 1, kMaxCredentialText, &options->user, error);
    if (name == "--dh-password")
        return TakeText(name, cursor, 1, kMaxCredentialText, &options->password, error);
    // Reached only for --dh-malformed, the one name in kNames without a branch above. A name added
    // to kNames without its own branch would also end here and switch malformed mode on.
    options->malformed = true;
    return cursor.NoValue(error);
}

} // namespace

OptionTaken TakeDhOption(const std::string &name, OptionCursor &cursor, DhOptions *options,
                         std::string *error)
{
    static const char *const kNames[] = {"--dh",          "--dh-first-ip", "--dh-mac-prefix",
                                         "--dh-name",     "--dh-user",     "--dh-password",
                                         "--dh-malformed"};
    for (const char *known : kNames) {
        if (name == known)
            return TakeKnown(name, cursor, options, error) ? OptionTaken::Taken
                                                           : OptionTaken::Failed;
    }
    // NotMine leaves the cursor untouched, whereas Failed means the name was known but its value
    // was not accepted.
    return OptionTaken::NotMine;
}

bool ValidateDhOptions(const DhOptions &options, std::string *error)
{
    return DeviceRangeFits("--dh-first-ip", options.firstIp, options.count, error);
}

std::vector<DhDeviceSettings> DhFactorySettings(const DhOptions &options)
{
    std::vector<DhDeviceSettings> devices;
    for (std::uint32_t i = 0; i < options.count; ++i) {
        const std::uint32_t ip = DeviceAddress(options.firstIp, i);
        // Values follow the member order of DhDeviceSettings; five of them are strings, so a
        // swapped pair would still compile. With the defaults, device 0 is named dh1 and has
        // gateway 10.84.1.254.
        devices.push_back({FormatMac(options.macPrefix, i, kMacSeparator), text::FormatIpv4(ip),
                           kNetmask, text::FormatIpv4(GatewayOf(ip)),
                           options.namePrefix + std::to_string(i + 1), kHttpPort});
    }
    return devices;
}
