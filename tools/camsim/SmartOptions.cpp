/*
 * Reads the smart module's command-line options into SmartOptions and derives each device's first
 * settings from them. TakeSmartOption checks the name against its list and leaves the value to
 * TakeKnown, which stores it or fails with an error text. ValidateSmartOptions belongs after the
 * last option, because the first address and the count may come in either order. FactorySettings
 * then builds the device list from the finished options.
 */
#include "SmartOptions.h"

#include "TextParse.h"

namespace
{

// A prefix of 200 bytes and the highest device number, 10000, make a name of 205 bytes, which fits
// the 255-byte text of an item uncut.
constexpr std::size_t kMaxNamePrefix = 200;
constexpr std::size_t kMaxCredentialText = 100;
constexpr char kMacSeparator = ':';
constexpr std::uint16_t kHttpPort = 80;
constexpr std::uint16_t kRtspPort = 554;
constexpr const char *kNetmask = "255.255.255.0";
constexpr const char *kNoDns = "0.0.0.0";
constexpr std::int32_t kValue510 = 1;
// An update carries items 501 to 510 only, so the type tag (511) and the kind (512) have no item
// that could change them.
constexpr const char *kTypeTag = "IPC";
constexpr std::int32_t kKind = 1;

// The text is already stored in options->user when the colon is looked for, so a caller must go by
// the false result and not use the options. With a colon allowed, user "a:b" with password "c" and
// user "a" with password "b:c" would both give "a:b:c".
bool TakeUser(const std::string &name, OptionCursor &cursor, SmartOptions *options,
              std::string *error)
{
    if (!TakeText(name, cursor, 1, kMaxCredentialText, &options->user, error))
        return false;
    // The user name ends at the first colon of "user:password".
    if (options->user.find(':') == std::string::npos)
        return true;
    *error = name + " must not contain a colon";
    return false;
}

// Expects a name from the list in TakeSmartOption and does not report an unknown one. Each branch
// returns the result of its reader, so a false comes from a missing or unfit value.
bool TakeKnown(const std::string &name, OptionCursor &cursor, SmartOptions *options,
               std::string *error)
{
    if (name == "--smart")
        return TakeParsed(
            name, cursor, "a device count up to 10000",
            [](const std::string &v) { return text::ParseUnsigned(v, SmartOptions::kMaxDevices); },
            &options->count, error);
    if (name == "--smart-first-ip")
        return TakeFirstIp(name, cursor, &options->firstIp, error);
    if (name == "--smart-mac-prefix")
        return TakeParsed(
            name, cursor, "three hex bytes XX:XX:XX",
            [](const std::string &v) { return ParseMacPrefix(v, kMacSeparator); },
            &options->macPrefix, error);
    if (name == "--smart-name")
        return TakeText(name, cursor, 1, kMaxNamePrefix, &options->namePrefix, error);
    // The least length is 0, so an empty password is accepted; with user "admin" the text to match
    // is then "admin:". A colon is fine here, as only the first one separates.
    if (name == "--smart-password")
        return TakeText(name, cursor, 0, kMaxCredentialText, &options->password, error);
    if (name == "--smart-user")
        return TakeUser(name, cursor, options, error);
    if (name == "--smart-flood")
        return TakeParsed(
            name, cursor, "datagrams per second up to 20000",
            [](const std::string &v) {
                return text::ParseUnsigned(v, SmartOptions::kMaxFloodPerSecond);
            },
            &options->floodPerSecond, error);
    if (name == "--smart-flood-seconds")
        return TakeParsed(
            name, cursor, "seconds 1 to 60",
            [](const std::string &v) -> std::optional<std::uint32_t> {
                const auto n = text::ParseUnsigned(v, SmartOptions::kMaxFloodSeconds);
                // ParseUnsigned checks just the upper bound, so 0 is refused here. A window of 0
                // seconds would end before any credit had accrued.
                return n && *n > 0 ? n : std::nullopt;
            },
            &options->floodSeconds, error);
    if (name == "--smart-reboot-seconds")
        return TakeParsed(
            name, cursor, "seconds 0 to 60",
            [](const std::string &v) {
                // Here 0 is a valid value: StartReboot then records nothing and a rebooted device
                // keeps answering.
                return text::ParseUnsigned(v, SmartOptions::kMaxRebootSeconds);
            },
            &options->rebootSeconds, error);
    // Only --smart-chaos is left at this point. A name added to the list in TakeSmartOption
    // without a branch above would end up here and switch chaos on.
    options->chaos = true;
    return cursor.NoValue(error);
}

} // namespace

OptionTaken TakeSmartOption(const std::string &name, OptionCursor &cursor, SmartOptions *options,
                            std::string *error)
{
    static const char *const kNames[] = {"--smart",
                                         "--smart-first-ip",
                                         "--smart-mac-prefix",
                                         "--smart-name",
                                         "--smart-user",
                                         "--smart-password",
                                         "--smart-chaos",
                                         "--smart-flood",
                                         "--smart-flood-seconds",
                                         "--smart-reboot-seconds"};
    for (const char *known : kNames) {
        // Whole names are compared, so --smart-flood-seconds is not mistaken for --smart-flood.
        // For a name not in the list, options and cursor stay untouched.
        if (name == known)
            return TakeKnown(name, cursor, options, error) ? OptionTaken::Taken
                                                           : OptionTaken::Failed;
    }
    return OptionTaken::NotMine;
}

bool ValidateSmartOptions(const SmartOptions &options, std::string *error)
{
    return DeviceRangeFits("--smart-first-ip", options.firstIp, options.count, error);
}

SmartDeviceSettings FactorySettings(const SmartOptions &options, std::uint32_t index)
{
    const std::uint32_t ip = DeviceAddress(options.firstIp, index);
    const std::string service = text::FormatIpv4(GatewayOf(ip));
    SmartDeviceSettings device;
    // Names count from 1 while indexes count from 0, so with the default prefix device 0 is
    // "smart1".
    device.name = options.namePrefix + std::to_string(index + 1);
    device.ip = text::FormatIpv4(ip);
    device.httpPort = kHttpPort;
    device.rtspPort = kRtspPort;
    device.gateway = service;
    device.netmask = kNetmask;
    device.dns1 = service;
    device.dns2 = kNoDns;
    device.mac = FormatMac(options.macPrefix, index, kMacSeparator);
    device.value510 = kValue510;
    device.typeTag = kTypeTag;
    device.kind = kKind;
    return device;
}

// The position in the list is the device's index, and a count of 0 gives an empty list.
std::vector<SmartDeviceSettings> FactorySettings(const SmartOptions &options)
{
    std::vector<SmartDeviceSettings> devices;
    for (std::uint32_t i = 0; i < options.count; ++i)
        devices.push_back(FactorySettings(options, i));
    return devices;
}
