#include "CommandLine.h"

#include "OptionCursor.h"
#include "TextParse.h"

const char *const kCamsimUsage =
    "usage: camsim [options]   (inside the virtual LAN only)\n"
    "  --bind A.B.C.D            address to bind (default 0.0.0.0)\n"
    "  --seed S                  seed of the chaos mode's randomness (default 1)\n"
    "  --pace N                  datagrams sent per millisecond, 0 unlimited (default 3)\n"
    "  --smart N                 play N smart devices (0 to 10000, default 0)\n"
    "  --smart-first-ip A.B.C.D  IP of device 0; device i gets it + i (default 10.77.1.10)\n"
    "  --smart-mac-prefix X:X:X  first three MAC bytes; the rest is i (default 00:11:22)\n"
    "  --smart-name PREFIX       names PREFIX1, PREFIX2, ... (default smart)\n"
    "  --smart-user U            user name of every device (default admin)\n"
    "  --smart-password P        password of every device (default camsim)\n"
    "  --smart-chaos             also send malformed datagrams and repeat each answer\n"
    "  --help                    this text\n";

namespace
{

enum class Taken { NotMine, Taken, Failed };

Taken TakeCommon(const std::string &name, OptionCursor &cursor, CamsimOptions *options,
                 std::string *error)
{
    if (name == "--help" || name == "-h") {
        options->help = true;
        return cursor.NoValue(error) ? Taken::Taken : Taken::Failed;
    }
    if (name != "--bind" && name != "--seed" && name != "--pace")
        return Taken::NotMine;
    const auto value = cursor.Value(error);
    if (!value)
        return Taken::Failed;
    std::optional<std::uint32_t> parsed;
    if (name == "--bind")
        parsed = text::ParseIpv4(*value);
    else if (name == "--seed")
        parsed = text::ParseUnsigned(*value, UINT32_MAX);
    else
        parsed = text::ParseUnsigned(*value, CommonOptions::kMaxPacePerMs);
    if (!parsed) {
        *error = "bad value for " + name + ": \"" + *value + "\"";
        return Taken::Failed;
    }
    if (name == "--bind")
        options->common.bindAddress = *parsed;
    else if (name == "--seed")
        options->common.seed = *parsed;
    else
        options->common.pacePerMs = static_cast<int>(*parsed);
    return Taken::Taken;
}

} // namespace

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
        const OptionTaken smart = TakeSmartOption(name, cursor, &options.smart, error);
        if (smart == OptionTaken::Failed)
            return std::nullopt;
        if (smart == OptionTaken::NotMine) {
            *error = "unknown option " + name;
            return std::nullopt;
        }
    }
    if (!ValidateSmartOptions(options.smart, error))
        return std::nullopt;
    return options;
}
