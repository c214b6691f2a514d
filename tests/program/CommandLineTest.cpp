/*
 * Checks the command line at two levels: CommandLine::Parse called directly, and the built program
 * started as a child process. Each level has a struct for one case and a table of such cases,
 * which a single parameterized test body works through, so a new case is a new row. The parse
 * cases compare the action, the start of a failure's message, the screenshot folder and the
 * language. The program cases compare the exit code and what reaches standard output and standard
 * error.
 */
#include "CommandLine.h"

#include "CaseName.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

using Action = CommandLine::Action;
using Language = CommandLine::Language;

struct ParseCase {
    const char *name;
    QStringList arguments;
    Action action;
    // For a failure: the start of its message.
    QString text = {};
    // Empty means that the parsed line must hold no screenshot request, not that the folder goes
    // unchecked.
    std::optional<QString> screenshotFolder = {};
    // Compared as an optional, so a row that leaves it out fails if the parser reports a language
    // nobody asked for.
    std::optional<Language> language = {};
};

class CommandLineParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(CommandLineParse, ReadsTheArguments)
{
    const ParseCase &c = GetParam();
    // Parse gets the program's name as its first argument, as in argv, so the rows hold only what
    // follows it.
    const CommandLine line = CommandLine::Parse(QStringList{u"portico"_s} + c.arguments);
    EXPECT_EQ(line.action, c.action);
    // A failure's text is matched at both ends: the row's message opens it and the usage text
    // closes it. For the other actions the text is not looked at.
    if (c.action == Action::Fail) {
        EXPECT_TRUE(line.text.startsWith(c.text)) << line.text.toStdString();
        EXPECT_TRUE(line.text.endsWith(QString::fromLatin1(kScreenshotUsage)));
    }
    // Asserted rather than expected: past this line either both folders are set or neither is, so
    // reading c.screenshotFolder below never touches an empty optional.
    ASSERT_EQ(line.screenshot.has_value(), c.screenshotFolder.has_value());
    if (line.screenshot) {
        EXPECT_EQ(line.screenshot->folder, *c.screenshotFolder);
    }
    EXPECT_EQ(line.language, c.language);
}

// Trailing members left out of a row take the defaults of ParseCase: "nothing" expects no text, no
// folder and no language. GoogleTest accepts only letters, digits and underscores in the name of a
// parameterized case and refuses duplicates, so the spaced names go through CaseName and have to
// stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    testing::Values(
        ParseCase{"nothing", {}, Action::Run},
        ParseCase{"long help", {u"--help"_s}, Action::ShowHelp},
        ParseCase{"short help", {u"-h"_s}, Action::ShowHelp},
        ParseCase{"help with qt options", {u"--help-all"_s}, Action::ShowHelp},
        ParseCase{"long version", {u"--version"_s}, Action::ShowVersion},
        ParseCase{"short version", {u"-v"_s}, Action::ShowVersion},
        ParseCase{"help wins over a screenshot",
                  {u"--screenshot"_s, u"s"_s, u"--help"_s},
                  Action::ShowHelp},
        ParseCase{"unknown option", {u"--bogus"_s}, Action::Fail, u"Unknown option 'bogus'"_s},
        ParseCase{"unknown short option", {u"-x"_s}, Action::Fail, u"Unknown option 'x'"_s},
        ParseCase{"stray argument", {u"camera"_s}, Action::Fail, u"unexpected argument: camera"_s},
        ParseCase{"qt platform option", {u"-platform"_s, u"offscreen"_s}, Action::Run},
        ParseCase{"qt flag option", {u"-reverse"_s}, Action::Run},
        ParseCase{"screenshot", {u"--screenshot"_s, u"shots"_s}, Action::Run, {}, u"shots"_s},
        ParseCase{"screenshot with delay",
                  {u"--screenshot"_s, u"shots"_s, u"--after"_s, u"2"_s},
                  Action::Run,
                  {},
                  u"shots"_s},
        ParseCase{"screenshot without folder",
                  {u"--screenshot"_s},
                  Action::Fail,
                  u"--screenshot needs a value"_s},
        ParseCase{"delay not a number",
                  {u"--screenshot"_s, u"s"_s, u"--after"_s, u"soon"_s},
                  Action::Fail,
                  u"--after needs a number of seconds, not soon"_s},
        ParseCase{"delay without screenshot",
                  {u"--after"_s, u"3"_s},
                  Action::Fail,
                  u"--after needs --screenshot"_s},
        ParseCase{"screenshot folder after equals",
                  {u"--screenshot=shots"_s},
                  Action::Fail,
                  u"--screenshot takes its value after a space"_s},
        ParseCase{"english", {u"--lang"_s, u"en"_s}, Action::Run, {}, {}, Language::English},
        ParseCase{"chinese", {u"--lang=zh"_s}, Action::Run, {}, {}, Language::Chinese},
        ParseCase{"other language",
                  {u"--lang"_s, u"fr"_s},
                  Action::Fail,
                  u"--lang needs zh or en, not fr"_s},
        ParseCase{"language without value",
                  {u"--lang"_s},
                  Action::Fail,
                  u"Missing value after '--lang'"_s}),
    [](const testing::TestParamInfo<ParseCase> &info) { return CaseName(info.param.name); });

// The built program, run as a user would. A GUI application object on the platform below
// fails to start, and the preloaded library ends the program at its first socket: a zero
// status proves that neither a window nor a socket was made.
struct ProgramCase {
    const char *name;
    QStringList arguments;
    int exitCode;
    // An empty start, here or for stderr, means that the stream must stay empty altogether; the
    // end of the test sees to that.
    QString stdoutStart;
    QString stderrStart;
};

// Limit in milliseconds for one run, so that a program that keeps running fails its case instead
// of blocking the test.
constexpr int kQuickExitMs = 20000;

class ProgramRun : public testing::TestWithParam<ProgramCase>
{
};

TEST_P(ProgramRun, ExitsBeforeAnyWindowOrSocket)
{
    const ProgramCase &c = GetParam();
    QProcess program;
    // The child gets a changed copy of the environment; the test's own variables stay as they are.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt aborts the process when it finds no plugin for the platform, which the check for
    // NormalExit below reports.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"no-such-platform"_s);
    // The library leaves through _exit with status 86. That still counts as a normal exit, so it
    // is the comparison of exit codes that shows a socket was asked for.
    environment.insert(u"LD_PRELOAD"_s, QString::fromUtf8(NO_SOCKETS_LIBRARY));
    // In a tree built with AddressSanitizer the preloaded library comes before the
    // sanitizer's runtime, which the runtime allows only when told so.
    const QString sanitizer = environment.value(u"ASAN_OPTIONS"_s);
    // Options already set are kept: "detect_leaks=0" becomes
    // "detect_leaks=0:verify_asan_link_order=0", while an unset or empty variable gives the second
    // part alone, with no leading colon.
    environment.insert(u"ASAN_OPTIONS"_s, (sanitizer.isEmpty() ? QString() : sanitizer + u':') +
                                              u"verify_asan_link_order=0"_s);
    program.setProcessEnvironment(environment);
    program.start(QString::fromUtf8(PORTICO_PROGRAM), c.arguments);
    // Also false when the program could not be started. The exit code and the output mean nothing
    // before the process has ended, so the case stops here.
    ASSERT_TRUE(program.waitForFinished(kQuickExitMs));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exitCode) << err.toStdString();
    EXPECT_TRUE(out.startsWith(c.stdoutStart)) << out.toStdString();
    EXPECT_TRUE(err.startsWith(c.stderrStart)) << err.toStdString();
    // Every text starts with the empty string, so the comparisons above would accept any output
    // for an empty start; these two checks turn it into "no output at all".
    if (c.stdoutStart.isEmpty()) {
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
    if (c.stderrStart.isEmpty()) {
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    }
}

// Help and version write to standard output and succeed; wrong usage writes to standard error and
// returns kExitUsage. The newline that closes the version row pins the whole number: if the
// version were 1.2, an output of "portico 1.20" would not pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramRun,
    testing::Values(ProgramCase{"help", {u"--help"_s}, EXIT_SUCCESS, u"Usage: "_s, {}},
                    ProgramCase{"version",
                                {u"--version"_s},
                                EXIT_SUCCESS,
                                u"portico "_s + QString::fromLatin1(PORTICO_VERSION) + u'\n',
                                {}},
                    ProgramCase{"unknown option",
                                {u"--bogus"_s},
                                kExitUsage,
                                {},
                                u"portico: Unknown option 'bogus'."_s},
                    ProgramCase{
                        "wrong language", {u"--lang"_s, u"xx"_s}, kExitUsage, {}, u"portico: "_s},
                    ProgramCase{"screenshot without folder",
                                {u"--screenshot"_s},
                                kExitUsage,
                                {},
                                u"portico: --screenshot needs a value\n"_s}),
    [](const testing::TestParamInfo<ProgramCase> &info) { return CaseName(info.param.name); });

} // namespace

int main(int argc, char **argv)
{
    // A core application is enough here, as the tests make no widgets and
    // QProcess::waitForFinished blocks without a running event loop.
    const QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
