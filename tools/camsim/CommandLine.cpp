/*
 * Turns camsim's argument list into one CamsimOptions, or into an error text. ParseCommandLine
 * takes option names one by one from an OptionCursor and offers each to the shared options first,
 * then to the smart, MPEG4, dedicated, DH and ONVIF families, until one claims it. The claimant
 * reads its value from the same cursor, so the position in the list is shared by all handlers.
 * Once the list is used up, the options of each family are validated as a whole. The usage text is
 * separate from the parser, so a new option needs both a line there and a handler.
 */
#include "CommandLine.h"

#include "OptionCursor.h"
#include "TextParse.h"

const char *const kCamsimUsage =
    "usage: camsim [options]   (inside the virtual LAN only)\n"
    "  --bind A.B.C.D            address to bind (default 0.0.0.0)\n"
    "  --seed S                  seed of the chaos mode's randomness (default 1)\n"
    "  --pace N                  datagrams sent per millisecond, 0 unlimited (default 3)\n"
    "  --smart N                 play N smart devices (0 to 10000, default 0)\n"
    "  --smart-first-ip A.B.C.D  IP of device 0, D 1 to 253; see below (default 10.81.1.10)\n"
    "  --smart-mac-prefix X:X:X  first three MAC bytes; the rest is i (default 00:11:22)\n"
    "  --smart-name PREFIX       names PREFIX1, PREFIX2, ... (default smart)\n"
    "  --smart-user U            user name of every device (default admin)\n"
    "  --smart-password P        password of every device (default camsim)\n"
    "  --smart-chaos             also send malformed datagrams and repeat each answer\n"
    "  --smart-flood RATE        after a search, re-send the descriptions to that searcher\n"
    "                            RATE times per second (0 off, up to 20000, default 0)\n"
    "  --smart-flood-seconds S   flood until S s after the last search (1 to 60, default 10)\n"
    "  --smart-reboot-seconds S  a rebooted device answers no search for S s (0 to 60, default 8)\n"
    "  --mpeg4 N                 play N MPEG4 devices (0 to 10000, default 0)\n"
    "  --mpeg4-first-ip A.B.C.D  IP of device 0, D 1 to 253; see below (default 10.82.1.160)\n"
    "  --mpeg4-mac-prefix X-X-X  first three MAC bytes; the rest is i (default 00-22-44)\n"
    "  --mpeg4-name PREFIX       names PREFIX1, PREFIX2, ... (default imagia)\n"
    "  --mpeg4-user U            user name of every device (default admin)\n"
    "  --mpeg4-password P        password of every device (default camsim)\n"
    "  --mpeg4-chaos             also send odd answers that searchers must read right\n"
    "  --dedicated N             play N dedicated devices (0 to 1024, default 0)\n"
    "  --dedicated-first-ip A.B.C.D  IP of device 0, D 1 to 253; see below (default 10.83.1.100)\n"
    "  --dedicated-mac-prefix X-X-X  first three MAC bytes; the rest is i (default 00-48-58)\n"
    "  --dedicated-name PREFIX   names PREFIX1, PREFIX2, ... (default dedicated)\n"
    "  --dedicated-key PREFIX    keys PREFIX000001, ... (default HX)\n"
    "  --dedicated-user U        user name of every device (default admin)\n"
    "  --dedicated-password P    password of every device (default camsim)\n"
    "  --dedicated-repeat R      send every reply R times (1 to 100, default 1)\n"
    "  --dedicated-prefix-keys   keys PREFIX, PREFIXA, PREFIXAB, ...: each a prefix of the next\n"
    "  --dedicated-empty-key     device 0 has an empty key\n"
    "  --dedicated-twins         device 2k+1 has the IP and MAC of device 2k\n"
    "  --dedicated-malformed     also send one malformed reply of each kind per search\n"
    "  --dh N                    play N DH devices (0 to 1024, default 0)\n"
    "  --dh-first-ip A.B.C.D     IP of device 0, D 1 to 253; see below (default 10.84.1.200)\n"
    "  --dh-mac-prefix X:X:X     first three MAC bytes; the rest is i (default 00:44:66)\n"
    "  --dh-name PREFIX          names PREFIX1, PREFIX2, ... (default dh)\n"
    "  --dh-user U               user name of every device (default admin)\n"
    "  --dh-password P           password of every device (default camsim)\n"
    "  --dh-malformed            also send one malformed reply of each kind per search\n"
    "  --onvif N                 play N ONVIF devices (0 to 1024, default 0)\n"
    "  --onvif-first-ip A.B.C.D  IP of device 0, D 1 to 253; see below (default 10.85.1.10)\n"
    "  --onvif-mac-prefix X:X:X  first three MAC bytes; the rest is i (default 00:55:88)\n"
    "  --onvif-first-port P      device i serves HTTP on port P + i (default 8000)\n"
    "  --onvif-name PREFIX       names PREFIX1, PREFIX2, ... (default onvif)\n"
    "  --onvif-model M           model of every device (default camsim-nvt)\n"
    "  --onvif-location L        location scope of every device (default lab)\n"
    "  --onvif-user U            user name of every device (default admin)\n"
    "  --onvif-password P        password of every device (default camsim)\n"
    "  --onvif-clock-offset S    the devices' clock runs S seconds ahead (default 0)\n"
    "  --onvif-reboot-seconds S  a rebooted device is silent for S s (0 to 60, default 3)\n"
    "  --onvif-http-digest       devices also take, and without WS-Security ask for, HTTP Digest\n"
    "  --onvif-chaos             also send odd discovery answers; devices 1 to 5 answer oddly\n"
    "  --help                    this text\n"
    "Device i of a family gets first-ip + i, except that host numbers 0, 254 and 255 of\n"
    "every /24 are skipped: after A.B.C.253 comes A.B.(C+1).1. Every device's gateway is\n"
    "A.B.C.254 of its own address.\n";

namespace
{

// NotMine promises that the cursor was not touched, so the next handler can still read the value.
// Failed means the name was recognised but used wrongly, and parsing must stop.
enum class Taken { NotMine, Taken, Failed };

// Claims the name, parses the value and only then stores it, so a bad value leaves options->common
// as it was. A repeated option overwrites the earlier one: --seed 1 --seed 2 leaves 2.
Taken TakeCommon(const std::string &name, OptionCursor &cursor, CamsimOptions *options,
                 std::string *error)
{
    if (name == "--help" || name == "-h") {
        // Help does not end the parse. Later arguments are still read and the validation still
        // runs, so a bad option after --help gives an error instead of the help flag.
        options->help = true;
        return cursor.NoValue(error) ? Taken::Taken : Taken::Failed;
    }
    // This test comes before the cursor is asked for a value, because the value of another
    // family's option must stay unread.
    if (name != "--bind" && name != "--seed" && name != "--pace")
        return Taken::NotMine;
    const auto value = cursor.Value(error);
    if (!value)
        return Taken::Failed;
    // An address and both numbers fit in 32 bits, so one variable serves all three and a single
    // check covers their failures.
    std::optional<std::uint32_t> parsed;
    if (name == "--bind")
        parsed = text::ParseIpv4(*value);
    else if (name == "--seed")
        parsed = text::ParseUnsigned(*value, UINT32_MAX);
    else
        parsed = text::ParseUnsigned(*value, CommonOptions::kMaxPacePerMs);
    // For example, --pace x gives: bad value for --pace: "x".
    if (!parsed) {
        *error = "bad value for " + name + ": \"" + *value + "\"";
        return Taken::Failed;
    }
    // The cast to int below loses nothing, as the pace was parsed with kMaxPacePerMs, 1000, as its
    // limit.
    if (name == "--bind")
        options->common.bindAddress = *parsed;
    else if (name == "--seed")
        options->common.seed = *parsed;
    else
        options->common.pacePerMs = static_cast<int>(*parsed);
    return Taken::Taken;
}

} // namespace

// The first error ends the parse, and the partly filled options are dropped. Help counts as a
// success, so the caller has to look at `help` before using the other options.
std::optional<CamsimOptions> ParseCommandLine(std::vector<std::string> args, std::string *error)
{
    CamsimOptions options;
    OptionCursor cursor(std::move(args));
    std::string name;
    while (cursor.Next(&name)) {
        const Taken common = TakeCommon(name, cursor, &options, error);
        if (common == Taken::Failed)
            return std::nullopt;
        if (common == Taken::Taken)
            continue;
        // Despite its name, `smart` carries the result through all five families. Only NotMine
        // lets the next one look; Taken and Failed both skip the remaining calls, so an option is
        // consumed once. If two families knew the same name, the earlier one would get it.
        OptionTaken smart = TakeSmartOption(name, cursor, &options.smart, error);
        if (smart == OptionTaken::NotMine)
            smart = TakeMpeg4Option(name, cursor, &options.mpeg4, error);
        if (smart == OptionTaken::NotMine)
            smart = TakeDedicatedOption(name, cursor, &options.dedicated, error);
        if (smart == OptionTaken::NotMine)
            smart = TakeDhOption(name, cursor, &options.dh, error);
        if (smart == OptionTaken::NotMine)
            smart = TakeOnvifOption(name, cursor, &options.onvif, error);
        // One check after the chain is enough, because Failed passes through the NotMine tests
        // unchanged. No text is added here, so the family must have set `error` itself.
        if (smart == OptionTaken::Failed)
            return std::nullopt;
        if (smart == OptionTaken::NotMine) {
            *error = "unknown option " + name;
            return std::nullopt;
        }
    }
    // Validation waits until all arguments are read, so it sees the final values whatever order
    // the options came in. The families are checked in a fixed order, and the first failure is the
    // one reported.
    if (!ValidateSmartOptions(options.smart, error))
        return std::nullopt;
    if (!ValidateMpeg4Options(options.mpeg4, error))
        return std::nullopt;
    if (!ValidateDedicatedOptions(options.dedicated, error))
        return std::nullopt;
    if (!ValidateDhOptions(options.dh, error))
        return std::nullopt;
    if (!ValidateOnvifOptions(options.onvif, error))
        return std::nullopt;
    return options;
}
