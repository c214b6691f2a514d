/*
 * Turns the --dedicated options into the first settings of each device. TakeDedicatedOption
 * recognises a name and TakeKnown stores its value; once all options are read,
 * ValidateDedicatedOptions checks the combinations. DedicatedFactorySettings relies on that check,
 * because prefix keys take as many letters of the alphabet as the device's index.
 */
#include "DedicatedOptions.h"

#include "OptionValues.h"
#include "TextParse.h"

#include <cstdio>

namespace
{

constexpr std::size_t kMaxNamePrefix = 30; // name field: 40 bytes with the number
constexpr std::size_t kMaxKeyPrefix = 24;  // key field: 32 bytes with the six digits
constexpr std::size_t kMaxCredentialText = 31;
constexpr char kMacSeparator = '-';
constexpr const char *kHttpPort = "80";
constexpr const char *kNetmask = "255.255.255.0";
constexpr const char *kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Index 0 with prefix "HX" gives "HX000001". The buffer holds seven digits and the terminator,
// enough for the six digits that kMaxDevices allows.
std::string SerialKey(const std::string &prefix, std::uint32_t index)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06u", index + 1);
    return prefix + digits;
}

// The flag is set before the cursor is asked, so it stays true even when NoValue fails; the caller
// then learns of the failure from the result.
bool TakeFlag(OptionCursor &cursor, bool *flag, std::string *error)
{
    *flag = true;
    return cursor.NoValue(error);
}

// Expects a name from the list in TakeDedicatedOption. The last return tests no name: whatever
// matched no branch above counts as --dedicated-malformed, so a new option needs both a list entry
// and a branch here.
bool TakeKnown(const std::string &name, OptionCursor &cursor, DedicatedOptions *options,
               std::string *error)
{
    if (name == "--dedicated")
        return TakeParsed(
            name, cursor, "a device count up to 1024",
            [](const std::string &v) {
                return text::ParseUnsigned(v, DedicatedOptions::kMaxDevices);
            },
            &options->count, error);
    if (name == "--dedicated-repeat")
        return TakeParsed(
            name, cursor, "a count 1 to 100",
            [](const std::string &v) -> std::optional<std::uint32_t> {
                // The parser gets only an upper bound, so 0 is ruled out here. A repeat of 0 would
                // not silence the devices, as DedicatedFamily::AnswerSearch queues one reply in
                // any case.
                const auto n = text::ParseUnsigned(v, DedicatedOptions::kMaxRepeat);
                return n && *n > 0 ? n : std::nullopt;
            },
            &options->repeat, error);
    if (name == "--dedicated-first-ip")
        return TakeFirstIp(name, cursor, &options->firstIp, error);
    if (name == "--dedicated-mac-prefix")
        return TakeParsed(
            name, cursor, "three hex bytes XX-XX-XX",
            [](const std::string &v) { return ParseMacPrefix(v, kMacSeparator); },
            &options->macPrefix, error);
    if (name == "--dedicated-name")
        return TakeText(name, cursor, 1, kMaxNamePrefix, &options->namePrefix, error);
    if (name == "--dedicated-key")
        return TakeText(name, cursor, 0, kMaxKeyPrefix, &options->keyPrefix, error);
    if (name == "--dedicated-user")
        return TakeText(name, cursor, 1, kMaxCredentialText, &options->user, error);
    if (name == "--dedicated-password")
        return TakeText(name, cursor, 0, kMaxCredentialText, &options->password, error);
    if (name == "--dedicated-prefix-keys")
        return TakeFlag(cursor, &options->prefixKeys, error);
    if (name == "--dedicated-empty-key")
        return TakeFlag(cursor, &options->emptyKey, error);
    if (name == "--dedicated-twins")
        return TakeFlag(cursor, &options->twins, error);
    return TakeFlag(cursor, &options->malformed, error);
}

} // namespace

OptionTaken TakeDedicatedOption(const std::string &name, OptionCursor &cursor,
                                DedicatedOptions *options, std::string *error)
{
    static const char *const kNames[] = {"--dedicated",
                                         "--dedicated-repeat",
                                         "--dedicated-first-ip",
                                         "--dedicated-mac-prefix",
                                         "--dedicated-name",
                                         "--dedicated-key",
                                         "--dedicated-user",
                                         "--dedicated-password",
                                         "--dedicated-prefix-keys",
                                         "--dedicated-empty-key",
                                         "--dedicated-twins",
                                         "--dedicated-malformed"};
    // Names are compared whole, so "--dedicated" does not catch the longer options that begin with
    // it. For an unknown name the cursor and the options stay untouched.
    for (const char *known : kNames) {
        if (name == known)
            return TakeKnown(name, cursor, options, error) ? OptionTaken::Taken
                                                           : OptionTaken::Failed;
    }
    return OptionTaken::NotMine;
}

bool ValidateDedicatedOptions(const DedicatedOptions &options, std::string *error)
{
    // Without devices neither the first address nor the key length matters. This also keeps count
    // - 1 below from wrapping around.
    if (options.count == 0)
        return true;
    if (!DeviceRangeFits("--dedicated-first-ip", options.firstIp, options.count, error))
        return false;
    // The last device, with index count - 1, has the longest key. With the prefix "HX", 31 devices
    // reach 2 + 30 = 32 bytes and pass, while 32 devices reach 33 and fail.
    const std::size_t longestKey = options.keyPrefix.size() + options.count - 1;
    if (options.prefixKeys && longestKey > DedicatedOptions::kMaxKeyLength) {
        *error = "--dedicated-prefix-keys: keys longer than 32 bytes; use fewer devices";
        return false;
    }
    return true;
}

DedicatedDeviceSettings DedicatedFactorySettings(const DedicatedOptions &options,
                                                 std::uint32_t index)
{
    // Rounds down to the even index of the pair: 4 and 5 both give 4. Only the addresses and the
    // MAC use it; key and name keep the device's own index, so twins can still be told apart.
    const std::uint32_t twinOf = options.twins ? index - index % 2 : index;
    const std::uint32_t ip = DeviceAddress(options.firstIp, twinOf);
    DedicatedDeviceSettings device;
    // Each prefix key is the beginning of the next one: with "HX", devices 0, 1 and 2 get "HX",
    // "HXA" and "HXAB". The length check in ValidateDedicatedOptions keeps index within the 52
    // letters.
    if (options.prefixKeys)
        device.key = options.keyPrefix + std::string(kAlphabet, index);
    else
        device.key = SerialKey(options.keyPrefix, index);
    // Comes after both key forms, so it overrides either one for device 0.
    if (options.emptyKey && index == 0)
        device.key.clear();
    device.name = options.namePrefix + std::to_string(index + 1);
    device.httpPort = kHttpPort;
    device.ip = text::FormatIpv4(ip);
    device.netmask = kNetmask;
    device.mac = FormatMac(options.macPrefix, twinOf, kMacSeparator);
    device.gateway = text::FormatIpv4(GatewayOf(ip));
    return device;
}

// The position in the list is the device's index, which DedicatedDeviceSet goes on using.
std::vector<DedicatedDeviceSettings> DedicatedFactorySettings(const DedicatedOptions &options)
{
    std::vector<DedicatedDeviceSettings> devices;
    for (std::uint32_t i = 0; i < options.count; ++i)
        devices.push_back(DedicatedFactorySettings(options, i));
    return devices;
}
