/*
 * Turns the command line into a ScanCommand: the options of a scan, a request for help or the
 * version, or a usage error with its text. Reader walks the arguments once, and each step either
 * fills in an option or changes the action, which ends the walk. ReadOne picks the handler by
 * option name, and the handlers fetch their values through Value, whether written after '=' or as
 * the next argument. Families are gathered apart and put in order at the end.
 */
#include "ScanOptions.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// The order here is also the order of the families in the finished options, whatever order the
// user typed.
constexpr std::array<ScanFamily, 4> kAllFamilies{ScanFamily::kSmart, ScanFamily::kMpeg4,
                                                 ScanFamily::kDedicated, ScanFamily::kDh};
constexpr double kMsPerSecond = 1000.0;

// The match is exact and case-sensitive, so "DH" or " dh" is no family.
std::optional<ScanFamily> FamilyNamed(QStringView name)
{
    for (const ScanFamily family : kAllFamilies) {
        if (ScanFamilyName(family) == name)
            return family;
    }
    return std::nullopt;
}

std::optional<ScanFormat> FormatNamed(QStringView name)
{
    if (name == u"table")
        return ScanFormat::kTable;
    if (name == u"csv")
        return ScanFormat::kCsv;
    if (name == u"json")
        return ScanFormat::kJson;
    return std::nullopt;
}

// Decimal seconds without sign or exponent, so "1e3" or "-1" never pass as a time.
std::optional<std::chrono::milliseconds> TimeFrom(const QString &text)
{
    // At most seven digits before the point keep the product below 10^10 ms, far inside the
    // integer's range; three after it are whole milliseconds.
    static const QRegularExpression kDecimal(u"^[0-9]{1,7}(\\.[0-9]{1,3})?$"_s);
    if (!kDecimal.match(text).hasMatch())
        return std::nullopt;
    // Rounded rather than cut, since decimal fractions are inexact in binary: "1.005" times 1000
    // comes out just under 1005, and cutting would give 1004.
    const std::chrono::milliseconds time{std::llround(text.toDouble() * kMsPerSecond)};
    if (time < ScanOptions::kShortestTime || time > ScanOptions::kLongestTime)
        return std::nullopt;
    return time;
}

// Holds the state of one pass: the position of the next unread argument, the value attached to the
// current option, and the command being built. The argument list is only referenced and has to
// outlive the reader.
class Reader
{
public:
    explicit Reader(const QStringList &arguments) : arguments(arguments) {}

    ScanCommand Read()
    {
        std::vector<ScanFamily> chosen;
        // Help, version or an error changes the action and stops the loop, so the first of them
        // wins: in "--help --bogus" the second argument is never looked at.
        while (at < arguments.size() && command.action == ScanCommand::Action::kScan) {
            const QString argument = arguments[at++];
            // Only the first '=' splits, and only after "--": "--format=csv" gives the name
            // "--format" and the value "csv", "--interface=a=b" keeps "a=b" as its value, and
            // "-h=1" stays whole and is rejected as unknown.
            const qsizetype equals = argument.indexOf(u'=');
            const QString name =
                argument.startsWith(u"--"_s) && equals > 0 ? argument.left(equals) : argument;
            if (name != argument)
                inlineValue = argument.mid(equals + 1);
            else
                inlineValue.reset();
            // The index already points past this argument, so a handler that needs a separate
            // value takes the next one.
            ReadOne(name, &chosen);
        }
        // Without a --family option the default families stay. Otherwise going through
        // kAllFamilies sorts the choice and drops repeats: "--family dh --family smart,dh" gathers
        // dh, smart, dh and ends as smart, dh.
        if (command.action == ScanCommand::Action::kScan && !chosen.empty()) {
            command.options.families.clear();
            for (const ScanFamily family : kAllFamilies) {
                if (std::find(chosen.begin(), chosen.end(), family) != chosen.end())
                    command.options.families.push_back(family);
            }
        }
        return command;
    }

private:
    void ReadOne(const QString &name, std::vector<ScanFamily> *chosen)
    {
        if (name == u"--help" || name == u"-h")
            return Flag(name, ScanCommand::Action::kHelp);
        if (name == u"--version")
            return Flag(name, ScanCommand::Action::kVersion);
        if (name == u"--format")
            return ReadFormat();
        if (name == u"--time")
            return ReadTime();
        if (name == u"--family")
            return ReadFamilies(chosen);
        if (name == u"--interface")
            return ReadInterface();
        if (name.startsWith(u'-'))
            return Fail(u"unknown option '%1'"_s.arg(name));
        Fail(u"unexpected argument '%1'"_s.arg(name));
    }

    void Flag(const QString &name, ScanCommand::Action action)
    {
        // An attached value is an error even when empty, so "--help=" does not show the help.
        if (inlineValue)
            return Fail(u"option '%1' takes no value"_s.arg(name));
        command.action = action;
    }

    // An attached value wins over the next argument and may be empty, which each caller has to
    // judge. The next argument is taken even if it looks like an option: "--format --help" tries
    // "--help" as a format. When nothing is left, the error is already set and the caller just
    // returns.
    std::optional<QString> Value(const QString &name)
    {
        if (inlineValue)
            return *inlineValue;
        if (at < arguments.size())
            return arguments[at++];
        Fail(u"option '%1' needs a value"_s.arg(name));
        return std::nullopt;
    }

    void ReadFormat()
    {
        const std::optional<QString> value = Value(u"--format"_s);
        if (!value)
            return;
        const std::optional<ScanFormat> format = FormatNamed(*value);
        if (!format)
            return Fail(u"--format must be table, csv or json, not '%1'"_s.arg(*value));
        command.options.format = *format;
    }

    void ReadTime()
    {
        const std::optional<QString> value = Value(u"--time"_s);
        if (!value)
            return;
        const std::optional<std::chrono::milliseconds> time = TimeFrom(*value);
        if (!time)
            return Fail(
                u"--time must be a number of seconds from 0.1 to 3600, not '%1'"_s.arg(*value));
        command.options.time = *time;
    }

    void ReadFamilies(std::vector<ScanFamily> *chosen)
    {
        const std::optional<QString> value = Value(u"--family"_s);
        if (!value)
            return;
        // Empty parts are kept by the split, so "smart,,dh" is refused. Families added before a
        // bad name do no harm, because Read ignores the gathered list after an error.
        for (const QString &name : value->split(u',')) {
            const std::optional<ScanFamily> family = FamilyNamed(name);
            if (!family)
                return Fail(u"--family takes smart, mpeg4, dedicated and dh, separated by commas, "
                            u"not '%1'"_s.arg(*value));
            chosen->push_back(*family);
        }
    }

    void ReadInterface()
    {
        const std::optional<QString> value = Value(u"--interface"_s);
        if (!value)
            return;
        if (value->isEmpty())
            return Fail(u"--interface needs an adapter name"_s);
        // A repeated name is kept once, in the place where it was first given.
        if (!command.options.interfaces.contains(*value))
            command.options.interfaces.append(*value);
    }

    // Setting the action is what ends the loop in Read, so the first error is the one reported.
    void Fail(const QString &error)
    {
        command.action = ScanCommand::Action::kUsageError;
        command.error = error;
    }

    const QStringList &arguments;
    qsizetype at = 0;
    std::optional<QString> inlineValue;
    ScanCommand command;
};

} // namespace

bool ScanOptions::Searches(ScanFamily family) const
{
    return std::find(families.begin(), families.end(), family) != families.end();
}

ScanCommand ParseScanCommand(const QStringList &arguments)
{
    // The reader lives only for this statement; the command is returned by value and keeps no
    // reference to the arguments.
    return Reader(arguments).Read();
}

// The limits, defaults and family names in this text are written out by hand, so a change to the
// parser or to the option defaults has to be repeated here.
QString ScanUsage()
{
    return u"Usage: portico-scan [OPTION]...\n"
           u"Searches the network cameras of the smart, MPEG4, dedicated and DH families\n"
           u"on the local network and prints every device found, with its family and the\n"
           u"local adapter its answer came in on.\n"
           u"\n"
           u"  --format FORMAT     table (the default), csv or json\n"
           u"  --time SECONDS      how long to listen for answers, 0.1 to 3600 (default 3)\n"
           u"  --family LIST       the families to search, separated by commas:\n"
           u"                      smart, mpeg4, dedicated, dh (default all four)\n"
           u"  --interface NAME    keep only devices whose answers came in on this adapter;\n"
           u"                      the dedicated family's search leaves only from the given\n"
           u"                      adapters (repeatable)\n"
           u"  --help              show this text and exit\n"
           u"  --version           show the version and exit\n"
           u"\n"
           u"Exit status: 0 when devices were found, 1 when none were, 2 for a usage error.\n"_s;
}
