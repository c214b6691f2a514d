/*
 * Checks how a list of command line arguments becomes a ScanCommand: its action, exit code, error
 * text and scan options. Argument lists go through Parse, which fixes the family registry, and two
 * tables of cases hold the single rules while three plain tests look at defaults, spellings and
 * messages. The login cases need real files and an environment variable, so their fixture writes
 * the files into a folder of its own before each case and clears the variable afterwards. Nothing
 * is scanned here; the checks end at the parsed command.
 */
#include "ScanOptions.h"
#include "CaseName.h"
#include "FourFamilies.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;
using Action = ScanCommand::Action;

namespace
{

// The registry decides which names --family accepts: with this one smart, mpeg4, dedicated and dh
// are known, and "onvif" is a usage error.
ScanCommand Parse(const QStringList &arguments)
{
    return ParseScanCommand(arguments, four_families::Table());
}

struct OptionCase {
    // Turned into the test's name by CaseName. GoogleTest needs the names within a suite to be
    // distinct, so two rows must not share a text.
    const char *what;
    QStringList arguments;
    Action action;
    // What ExitCode() gives straight after parsing: kExitFound for a scan, help or version, since
    // no search has run yet, and kExitUsage for a usage error.
    int exitCode;
};

class ScanOptionsTable : public testing::TestWithParam<OptionCase>
{
};

TEST_P(ScanOptionsTable, ActionAndExitCode)
{
    const ScanCommand command = Parse(GetParam().arguments);
    // The parser's message is printed on a mismatch, so a row that is refused unexpectedly shows
    // the reason.
    EXPECT_EQ(command.action, GetParam().action) << command.error.toStdString();
    EXPECT_EQ(command.ExitCode(), GetParam().exitCode);
    // Action and message must agree: the error text is filled exactly when the action is
    // kUsageError, so callers may test either.
    EXPECT_EQ(command.error.isEmpty(), GetParam().action != Action::kUsageError);
}

// Arguments are read from left to right and the first decisive one wins: "--help --bogus" is help,
// "--bogus --help" is an error. The time rows fix the range from both ends: 0.09 is refused, 3600
// accepted, 3601 refused. "1e3" is refused for its spelling, as 1000 seconds would lie within the
// range. Format names are case sensitive, and list items are not trimmed, so "smart, dh" fails on
// the space.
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

// The families come out in the registry's order, and an empty interface list means that no adapter
// was named.
TEST(ScanOptions, DefaultsSearchEveryFamilyForThreeSecondsAsATable)
{
    const ScanOptions options = Parse({}).options;
    EXPECT_EQ(options.format, ScanFormat::kTable);
    EXPECT_EQ(options.time, std::chrono::milliseconds(3000));
    EXPECT_EQ(options.families, (QStringList{u"smart"_s, u"mpeg4"_s, u"dedicated"_s, u"dh"_s}));
    EXPECT_TRUE(options.interfaces.isEmpty());
}

TEST(ScanOptions, ValuesAreReadInBothSpellings)
{
    // Both "--name=value" and "--name value" are used, mixed in one call. The time is given in
    // seconds and kept in milliseconds, so 1.25 becomes 1250.
    const ScanOptions options = Parse({u"--format=json"_s, u"--time"_s, u"1.25"_s, u"--family"_s,
                                       u"dh,mpeg4,dh"_s, u"--family=smart"_s, u"--interface"_s,
                                       u"eth1"_s, u"--interface=eth0"_s, u"--interface=eth1"_s})
                                    .options;
    EXPECT_EQ(options.format, ScanFormat::kJson);
    EXPECT_EQ(options.time, std::chrono::milliseconds(1250));
    // Every --family adds to the choice; the families keep their own order, each once.
    EXPECT_EQ(options.families, (QStringList{u"smart"_s, u"mpeg4"_s, u"dh"_s}));
    // Unlike families, interfaces keep the order in which they were given; a repeat is dropped, so
    // eth1, eth0, eth1 becomes eth1, eth0.
    EXPECT_EQ(options.interfaces, (QStringList{u"eth1"_s, u"eth0"_s}));
}

TEST(ScanOptions, TheErrorNamesTheOffendingText)
{
    EXPECT_EQ(Parse({u"--colour"_s}).error, u"unknown option '--colour'"_s);
    // Just the quoted value is looked for, which leaves the rest of this message free to change;
    // the other two messages are fixed word for word.
    EXPECT_TRUE(Parse({u"--time"_s, u"soon"_s}).error.contains(u"'soon'"_s));
    EXPECT_EQ(Parse({u"--format"_s}).error, u"option '--format' needs a value"_s);
}

// The login: "FILE:name" in an argument stands for the path of a file of
// the fixture's folder; `environment` is PORTICO_PASSWORD (unset when null).
struct LoginCase {
    const char *what;
    QStringList arguments;
    const char *environment;
    // An empty string is not the same as nullopt: it expects a successful scan with an empty
    // password, as for the empty file.
    std::optional<QString> password; // nullopt: a usage error
    // Looked at when password is nullopt. It is a part of the message because the full text can
    // hold the temporary folder's path, which differs from run to run.
    QString errorPart = {};
};

class ScanLogin : public testing::TestWithParam<LoginCase>
{
protected:
    // A failed ASSERT here or inside Write is a fatal failure, and GoogleTest then skips the test
    // body, so no case runs with a file missing.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The second line shows that reading stops at the first line end, and that both \r and \n
        // are cut off: the password is "s3cret".
        Write(u"crlf"_s, "s3cret\r\nsecond line\n");
        // The space inside must survive; just the line end goes.
        Write(u"lf"_s, "pass word\n");
        // The UTF-8 bytes of the two characters expected in the table, with no line end after
        // them.
        Write(u"bare"_s, "\xE5\xAF\x86\xE7\xA0\x81");
        Write(u"empty"_s, "");
    }
    // The environment belongs to the whole process, so a value left behind would reach the tests
    // that follow.
    void TearDown() override { qunsetenv(kPasswordVariable); }

    // Returns void because ASSERT_TRUE needs it. The file is closed when the function ends, so the
    // bytes are on disk before the parser opens it.
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The cases are built before any fixture and its folder exist, so the path is filled in here,
    // on a copy. The replacement works inside an argument too: "--password-file=FILE:lf" gets the
    // folder's path after the equals sign.
    QStringList Arguments() const
    {
        QStringList arguments = GetParam().arguments;
        for (QString &argument : arguments)
            argument.replace(u"FILE:"_s, folder.path() + u'/');
        return arguments;
    }

    QTemporaryDir folder;
};

TEST_P(ScanLogin, PasswordComesFromTheFileOrTheEnvironmentNeverTheCommandLine)
{
    // The variable is set or removed in each case, so a value inherited from the shell that
    // started the tests cannot change a result.
    if (GetParam().environment)
        qputenv(kPasswordVariable, GetParam().environment);
    else
        qunsetenv(kPasswordVariable);
    const ScanCommand command = Parse(Arguments());
    if (!GetParam().password) {
        EXPECT_EQ(command.action, Action::kUsageError);
        EXPECT_TRUE(command.error.contains(GetParam().errorPart)) << command.error.toStdString();
        return;
    }
    ASSERT_EQ(command.action, Action::kScan) << command.error.toStdString();
    // filter() matches parts of strings, so it finds both "--user" and "--user=admin".
    const bool given = !GetParam().arguments.filter(u"--user"_s).isEmpty();
    EXPECT_EQ(command.options.loginGiven, given);
    EXPECT_EQ(command.options.user, given ? u"admin"_s : QString());
    EXPECT_EQ(command.options.password, *GetParam().password);
}

// The rows fix the precedence. A file beats the variable ("other" is ignored), and a file that
// cannot be read is an error even when the variable is set, with no falling back. Without --user
// the variable has no effect: the password stays empty and loginGiven is false. "--password=x" is
// refused with a hint to the two accepted sources.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanLogin,
    testing::Values(LoginCase{"no user: the credential store", {}, "ignored", QString()},
                    LoginCase{"file with crlf",
                              {u"--user=admin"_s, u"--password-file=FILE:crlf"_s},
                              nullptr,
                              u"s3cret"_s},
                    LoginCase{"file with lf, before user",
                              {u"--password-file"_s, u"FILE:lf"_s, u"--user"_s, u"admin"_s},
                              nullptr,
                              u"pass word"_s},
                    LoginCase{"file without line end",
                              {u"--user=admin"_s, u"--password-file=FILE:bare"_s},
                              nullptr,
                              u"密码"_s},
                    LoginCase{"empty file",
                              {u"--user=admin"_s, u"--password-file=FILE:empty"_s},
                              nullptr,
                              QString()},
                    LoginCase{"file before environment",
                              {u"--user=admin"_s, u"--password-file=FILE:lf"_s},
                              "other",
                              u"pass word"_s},
                    LoginCase{"environment", {u"--user=admin"_s}, "env pw", u"env pw"_s},
                    LoginCase{"user without password",
                              {u"--user=admin"_s},
                              nullptr,
                              std::nullopt,
                              u"--user needs --password-file or PORTICO_PASSWORD"_s},
                    LoginCase{"missing file",
                              {u"--user=admin"_s, u"--password-file=FILE:nosuch"_s},
                              "ignored",
                              std::nullopt,
                              u"nosuch' cannot be read"_s},
                    LoginCase{"file without user",
                              {u"--password-file=FILE:lf"_s},
                              nullptr,
                              std::nullopt,
                              u"--password-file needs --user"_s},
                    LoginCase{"empty user", {u"--user="_s}, "pw", std::nullopt, u"--user needs"_s},
                    LoginCase{"password option",
                              {u"--user=admin"_s, u"--password=x"_s},
                              nullptr,
                              std::nullopt,
                              u"use --password-file or PORTICO_PASSWORD"_s}),
    [](const testing::TestParamInfo<LoginCase> &info) { return CaseName(info.param.what); });

} // namespace
