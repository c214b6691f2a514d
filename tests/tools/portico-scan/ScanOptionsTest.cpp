/*
 * Checks how an argument list becomes a ScanCommand. A table of lists pins the action, the exit
 * code and the presence of an error text; three separate tests then look at option values and at
 * the wording of errors. Each test parses its own list, so they share no state and may run in any
 * order. The lists hold options only, without a program name in front, because a bare word such as
 * eth0 counts as a usage error.
 */
#include "ScanOptions.h"
#include "CaseName.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Action = ScanCommand::Action;

namespace
{

// The text in `what` becomes the test's name through CaseName. googletest demands distinct names,
// so no two rows may have texts that CaseName turns into the same one.
struct OptionCase {
    const char *what;
    QStringList arguments;
    Action action;
    int exitCode;
};

class ScanOptionsTable : public testing::TestWithParam<OptionCase>
{
};

TEST_P(ScanOptionsTable, ActionAndExitCode)
{
    const ScanCommand command = ParseScanCommand(GetParam().arguments);
    // The parser's own error text is added to a failure, which shows why a list that should pass
    // was refused.
    EXPECT_EQ(command.action, GetParam().action) << command.error.toStdString();
    EXPECT_EQ(command.ExitCode(), GetParam().exitCode);
    // Comparing two booleans covers both directions: a usage error must carry a text, and any
    // other action must leave it empty.
    EXPECT_EQ(command.error.isEmpty(), GetParam().action != Action::kUsageError);
}

// Order matters: --help before --bogus gives help, the reverse gives a usage error. The time rows
// put the upper limit at 3600 seconds inclusive, as 3601 is refused, and refuse 0.09 at the lower
// end. 1e3 fails for its form, since 1000 would be in range. A family list may have neither an
// empty item nor a space after the comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanOptionsTable,
    testing::Values(
        OptionCase{"no options", {}, Action::kScan, kExitFound},
        OptionCase{"every option",
                   {u"--format"_s, u"csv"_s, u"--time=0.5"_s, u"--family"_s, u"dh,smart"_s,
                    u"--interface"_s, u"eth0"_s},
                   Action::kScan,
                   kExitFound},
        OptionCase{"help", {u"--help"_s}, Action::kHelp, kExitFound},
        OptionCase{"short help", {u"-h"_s}, Action::kHelp, kExitFound},
        OptionCase{"version", {u"--version"_s}, Action::kVersion, kExitFound},
        OptionCase{"help ends the reading", {u"--help"_s, u"--bogus"_s}, Action::kHelp, kExitFound},
        OptionCase{
            "error before help", {u"--bogus"_s, u"--help"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"help with a value", {u"--help=1"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"unknown option", {u"--colour"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"single dash option", {u"-f"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"positional argument", {u"eth0"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"format missing", {u"--format"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"format unknown", {u"--format"_s, u"xml"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"format upper case", {u"--format=JSON"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"format empty", {u"--format="_s}, Action::kUsageError, kExitUsage},
        OptionCase{"time missing", {u"--time"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"time zero", {u"--time=0"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"time below 0.1", {u"--time=0.09"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"time above an hour", {u"--time=3601"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"time negative", {u"--time"_s, u"-1"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"time exponent", {u"--time=1e3"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"time with unit", {u"--time=3s"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"time an hour", {u"--time=3600"_s}, Action::kScan, kExitFound},
        OptionCase{"family unknown", {u"--family=onvif"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"family empty item", {u"--family=smart,"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"family with space", {u"--family=smart, dh"_s}, Action::kUsageError, kExitUsage},
        OptionCase{"interface empty", {u"--interface="_s}, Action::kUsageError, kExitUsage},
        OptionCase{"interface missing", {u"--interface"_s}, Action::kUsageError, kExitUsage}),
    [](const testing::TestParamInfo<OptionCase> &info) { return CaseName(info.param.what); });

TEST(ScanOptions, DefaultsSearchEveryFamilyForThreeSecondsAsATable)
{
    const ScanOptions options = ParseScanCommand({}).options;
    EXPECT_EQ(options.format, ScanFormat::kTable);
    EXPECT_EQ(options.time, std::chrono::milliseconds(3000));
    // The comparison includes the order, the same one in which the next test expects the chosen
    // families.
    EXPECT_EQ(options.families, (std::vector<ScanFamily>{ScanFamily::kSmart, ScanFamily::kMpeg4,
                                                         ScanFamily::kDedicated, ScanFamily::kDh}));
    EXPECT_TRUE(options.interfaces.isEmpty());
}

TEST(ScanOptions, ValuesAreReadInBothSpellings)
{
    const ScanOptions options =
        ParseScanCommand({u"--format=json"_s, u"--time"_s, u"1.25"_s, u"--family"_s,
                          u"dh,mpeg4,dh"_s, u"--family=smart"_s, u"--interface"_s, u"eth1"_s,
                          u"--interface=eth0"_s, u"--interface=eth1"_s})
            .options;
    EXPECT_EQ(options.format, ScanFormat::kJson);
    // Fractions of a second are kept as milliseconds: 1.25 becomes 1250.
    EXPECT_EQ(options.time, std::chrono::milliseconds(1250));
    // Every --family adds to the choice; the families keep their own order, each once.
    EXPECT_EQ(options.families,
              (std::vector<ScanFamily>{ScanFamily::kSmart, ScanFamily::kMpeg4, ScanFamily::kDh}));
    // Interfaces, unlike families, stay in the order given: eth1 comes before eth0, and the second
    // eth1 adds nothing.
    EXPECT_EQ(options.interfaces, (QStringList{u"eth1"_s, u"eth0"_s}));
}

TEST(ScanOptions, TheErrorNamesTheOffendingText)
{
    EXPECT_EQ(ParseScanCommand({u"--colour"_s}).error, u"unknown option '--colour'"_s);
    // Only the quoted value is required here, so the rest of this message may change freely; the
    // other two are compared whole.
    EXPECT_TRUE(ParseScanCommand({u"--time"_s, u"soon"_s}).error.contains(u"'soon'"_s));
    EXPECT_EQ(ParseScanCommand({u"--format"_s}).error, u"option '--format' needs a value"_s);
}

} // namespace
