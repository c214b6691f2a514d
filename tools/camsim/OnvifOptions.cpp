/*
 * Turns command-line options into an OnvifOptions, and that into one settings record per simulated
 * device. TakeOnvifOption() answers NotMine for names outside its list and lets TakeKnown() parse
 * the rest into their fields. ValidateOnvifOptions() looks at options in combination, so it
 * belongs after the last option is taken and before OnvifFactorySettings(), which computes ports
 * and addresses without checking them again.
 */
#include "OnvifOptions.h"

#include "TextParse.h"

#include <cstdio>

namespace
{

// A prefix of 56 characters plus the four digits of device 1024 makes 60, within the 63 that a DNS
// label allows; the name is also used as the host name.
constexpr std::size_t kMaxNamePrefix = 56;
constexpr std::size_t kMaxText = 64;
constexpr std::size_t kMaxCredentialText = 64;
constexpr char kMacSeparator = ':';
constexpr std::uint32_t kMaxPort = 65535;
constexpr int kPrefixLength = 24;
constexpr const char *kEndpointStem = "urn:uuid:6f6e7669-6600-4000-8000-";
constexpr std::uint32_t kMacIndexMask = 0xFFFFFF;

bool TakeClockOffset(const std::string &name, OptionCursor &cursor, std::int32_t *out,
                     std::string *error)
{
    const auto value = cursor.Value(error);
    if (!value)
        return false;
    const auto parsed = text::ParseSigned(*value);
    // The limit is 315,360,000 seconds. It is widened to a signed type because negating the
    // unsigned constant would wrap to a large positive number, and -limit below would be wrong. A
    // value inside the limit also fits the 32-bit result.
    const auto limit = static_cast<std::int64_t>(OnvifOptions::kMaxClockOffsetSeconds);
    if (!parsed || *parsed > limit || *parsed < -limit) {
        *error = name + " takes seconds within ten years either way, not \"" + *value + "\"";
        return false;
    }
    *out = *parsed;
    return true;
}

// Expects a name from the list in TakeOnvifOption(). The last branch takes whatever no earlier
// test matched as the chaos flag, so a name added to that list needs its own branch here.
bool TakeKnown(const std::string &name, OptionCursor &cursor, OnvifOptions *options,
               std::string *error)
{
    if (name == "--onvif")
        return TakeParsed(
            name, cursor, "a device count up to 1024",
            [](const std::string &v) { return text::ParseUnsigned(v, OnvifOptions::kMaxDevices); },
            &options->count, error);
    if (name == "--onvif-first-ip")
        return TakeFirstIp(name, cursor, &options->firstIp, error);
    if (name == "--onvif-mac-prefix")
        return TakeParsed(
            name, cursor, "three hex bytes XX:XX:XX",
            [](const std::string &v) { return ParseMacPrefix(v, kMacSeparator); },
            &options->macPrefix, error);
    if (name == "--onvif-first-port")
        return TakeParsed(
            name, cursor, "a port 1 to 65535",
            [](const std::string &v) {
                const auto port = text::ParseUnsigned(v, kMaxPort);
                // The parser is given only an upper bound, so port 0 is turned away here and
                // reported like any malformed value.
                return port && *port > 0 ? port : std::nullopt;
            },
            &options->firstPort, error);
    if (name == "--onvif-name")
        return TakeText(name, cursor, 1, kMaxNamePrefix, &options->namePrefix, error);
    if (name == "--onvif-model")
        return TakeText(name, cursor, 1, kMaxText, &options->model, error);
    if (name == "--onvif-location")
        return TakeText(name, cursor, 1, kMaxText, &options->location, error);
    if (name == "--onvif-user")
        return TakeText(name, cursor, 1, kMaxCredentialText, &options->user, error);
    if (name == "--onvif-password")
        return TakeText(name, cursor, 1, kMaxCredentialText, &options->password, error);
    if (name == "--onvif-clock-offset")
        return TakeClockOffset(name, cursor, &options->clockOffsetSeconds, error);
    if (name == "--onvif-reboot-seconds")
        return TakeParsed(
            name, cursor, "seconds 0 to 60",
            [](const std::string &v) {
                return text::ParseUnsigned(v, OnvifOptions::kMaxRebootSeconds);
            },
            &options->rebootSeconds, error);
    if (name == "--onvif-http-digest")
        options->httpDigest = true;
    else
        options->chaos = true;
    // Reached by the two flags alone. The field is already set by now, so on failure the caller
    // must go by the result and not by the options.
    return cursor.NoValue(error);
}

} // namespace

OptionTaken TakeOnvifOption(const std::string &name, OptionCursor &cursor, OnvifOptions *options,
                            std::string *error)
{
    static const char *const kNames[] = {
        "--onvif",          "--onvif-first-ip",     "--onvif-mac-prefix",     "--onvif-first-port",
        "--onvif-name",     "--onvif-model",        "--onvif-location",       "--onvif-user",
        "--onvif-password", "--onvif-clock-offset", "--onvif-reboot-seconds", "--onvif-http-digest",
        "--onvif-chaos"};
    for (const char *known : kNames) {
        if (name == known)
            return TakeKnown(name, cursor, options, error) ? OptionTaken::Taken
                                                           : OptionTaken::Failed;
    }
    return OptionTaken::NotMine;
}

bool ValidateOnvifOptions(const OnvifOptions &options, std::string *error)
{
    // The last device listens on first port + count - 1: 8000 with 1024 devices ends at 9023,
    // while 65535 leaves room for one device only. With no devices there is no port to check.
    if (options.count > 0 && options.firstPort + options.count - 1 > kMaxPort) {
        *error = "--onvif-first-port " + std::to_string(options.firstPort) +
                 " leaves no port for " + std::to_string(options.count) + " devices";
        return false;
    }
    return DeviceRangeFits("--onvif-first-ip", options.firstIp, options.count, error);
}

std::vector<OnvifDeviceSettings> OnvifFactorySettings(const OnvifOptions &options)
{
    std::vector<OnvifDeviceSettings> devices;
    for (std::uint32_t i = 0; i < options.count; ++i) {
        const std::uint32_t ip = DeviceAddress(options.firstIp, i);
        // Twelve hex digits and the terminating zero. The masks hold both halves to six digits
        // each: prefix 0x005588 and i = 10 give "00558800000a".
        char tail[13];
        std::snprintf(tail, sizeof tail, "%06x%06x", options.macPrefix & kMacIndexMask,
                      i & kMacIndexMask);
        OnvifDeviceSettings device;
        // The stem ends just before the last group of the UUID, which the twelve digits fill.
        // Endpoint and serial thus stay the same from run to run for the same prefix and index.
        device.endpoint = std::string(kEndpointStem) + tail;
        // Names count from 1 while addresses, MACs and ports count from 0, so device 0 is "onvif1"
        // by default.
        device.name = options.namePrefix + std::to_string(i + 1);
        device.model = options.model;
        device.location = options.location;
        device.serial = "CS" + std::string(tail);
        device.mac = FormatMac(options.macPrefix, i, kMacSeparator);
        device.ip = text::FormatIpv4(ip);
        device.prefixLength = kPrefixLength;
        device.gateway = text::FormatIpv4(GatewayOf(ip));
        // The gateway doubles as the only DNS server, so it has to be set before this line.
        device.dns = {device.gateway};
        device.hostname = device.name;
        // The cast loses nothing as long as ValidateOnvifOptions() accepted these options.
        device.httpPort = static_cast<std::uint16_t>(options.firstPort + i);
        devices.push_back(std::move(device));
    }
    return devices;
}
