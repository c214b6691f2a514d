#include "SmartOptions.h"

#include "TextParse.h"

#include <cstdio>

namespace
{

constexpr std::size_t kMaxNamePrefix = 200;
constexpr std::size_t kMaxCredentialText = 100;
constexpr std::size_t kMacPrefixLength = 8; // "XX:XX:XX"
constexpr std::uint32_t kMaxIpv4 = 0xFFFFFFFF;
constexpr std::uint32_t kHostMask = 0xFFFFFF00;
constexpr std::uint32_t kServiceHost = 254;
constexpr std::uint16_t kHttpPort = 80;
constexpr std::uint16_t kRtspPort = 554;
constexpr const char *kNetmask = "255.255.255.0";
constexpr const char *kNoDns = "0.0.0.0";
constexpr std::int32_t kValue510 = 1;
constexpr const char *kTypeTag = "IPC";
constexpr std::int32_t kKind = 1;

bool PlainText(const std::string &text)
{
    for (unsigned char c : text) {
        if (c < ' ' || c == 0x7F)
            return false;
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> ParseMacPrefix(const std::string &text)
{
    if (text.size() != kMacPrefixLength)
        return std::nullopt;
    std::uint32_t prefix = 0;
    for (std::size_t at = 0; at < kMacPrefixLength; at += 3) {
        const int high = HexDigit(text[at]);
        const int low = HexDigit(text[at + 1]);
        const bool separatorOk = at + 2 == kMacPrefixLength || text[at + 2] == ':';
        if (high < 0 || low < 0 || !separatorOk)
            return std::nullopt;
        prefix = (prefix << 8) | static_cast<std::uint32_t>(high * 16 + low);
    }
    return prefix;
}

std::string FormatMac(std::uint32_t prefix, std::uint32_t index)
{
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", (prefix >> 16) & 0xFF,
                  (prefix >> 8) & 0xFF, prefix & 0xFF, (index >> 16) & 0xFF, (index >> 8) & 0xFF,
                  index & 0xFF);
    return text;
}

bool TakeText(const std::string &name, OptionCursor &cursor, std::size_t minLength,
              std::size_t maxLength, std::string *out, std::string *error)
{
    const auto value = cursor.Value(error);
    if (!value)
        return false;
    if (value->size() < minLength || value->size() > maxLength || !PlainText(*value)) {
        *error = name + " takes " + std::to_string(minLength) + " to " + std::to_string(maxLength) +
                 " printable characters";
        return false;
    }
    *out = *value;
    return true;
}

template <typename Parse>
bool TakeParsed(const std::string &name, OptionCursor &cursor, const char *what, Parse parse,
                std::uint32_t *out, std::string *error)
{
    const auto value = cursor.Value(error);
    if (!value)
        return false;
    const auto parsed = parse(*value);
    if (!parsed) {
        *error = name + " takes " + what + ", not \"" + *value + "\"";
        return false;
    }
    *out = *parsed;
    return true;
}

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

bool TakeKnown(const std::string &name, OptionCursor &cursor, SmartOptions *options,
               std::string *error)
{
    if (name == "--smart")
        return TakeParsed(
            name, cursor, "a device count up to 10000",
            [](const std::string &v) { return text::ParseUnsigned(v, SmartOptions::kMaxDevices); },
            &options->count, error);
    if (name == "--smart-first-ip")
        return TakeParsed(name, cursor, "an address A.B.C.D", text::ParseIpv4, &options->firstIp,
                          error);
    if (name == "--smart-mac-prefix")
        return TakeParsed(name, cursor, "three hex bytes XX:XX:XX", ParseMacPrefix,
                          &options->macPrefix, error);
    if (name == "--smart-name")
        return TakeText(name, cursor, 1, kMaxNamePrefix, &options->namePrefix, error);
    if (name == "--smart-password")
        return TakeText(name, cursor, 0, kMaxCredentialText, &options->password, error);
    if (name == "--smart-user")
        return TakeUser(name, cursor, options, error);
    options->chaos = true;
    return cursor.NoValue(error);
}

} // namespace

OptionTaken TakeSmartOption(const std::string &name, OptionCursor &cursor, SmartOptions *options,
                            std::string *error)
{
    static const char *const kNames[] = {"--smart",      "--smart-first-ip", "--smart-mac-prefix",
                                         "--smart-name", "--smart-user",     "--smart-password",
                                         "--smart-chaos"};
    for (const char *known : kNames) {
        if (name == known)
            return TakeKnown(name, cursor, options, error) ? OptionTaken::Taken
                                                           : OptionTaken::Failed;
    }
    return OptionTaken::NotMine;
}

bool ValidateSmartOptions(const SmartOptions &options, std::string *error)
{
    if (options.count == 0 || kMaxIpv4 - options.firstIp >= options.count - 1)
        return true;
    *error = "--smart-first-ip leaves no room for " + std::to_string(options.count) + " devices";
    return false;
}

SmartDeviceSettings FactorySettings(const SmartOptions &options, std::uint32_t index)
{
    const std::uint32_t ip = options.firstIp + index;
    const std::string service = text::FormatIpv4((ip & kHostMask) | kServiceHost);
    SmartDeviceSettings device;
    device.name = options.namePrefix + std::to_string(index + 1);
    device.ip = text::FormatIpv4(ip);
    device.httpPort = kHttpPort;
    device.rtspPort = kRtspPort;
    device.gateway = service;
    device.netmask = kNetmask;
    device.dns1 = service;
    device.dns2 = kNoDns;
    device.mac = FormatMac(options.macPrefix, index);
    device.value510 = kValue510;
    device.typeTag = kTypeTag;
    device.kind = kKind;
    return device;
}

std::vector<SmartDeviceSettings> FactorySettings(const SmartOptions &options)
{
    std::vector<SmartDeviceSettings> devices;
    for (std::uint32_t i = 0; i < options.count; ++i)
        devices.push_back(FactorySettings(options, i));
    return devices;
}
