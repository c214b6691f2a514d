/*
 * Turns the argument list into one command: a scan with its options, the help, the version, or a
 * usage error with its text. A reader walks the arguments once, and each option's method checks
 * its value and stores it; the loop goes on only while the action is still to scan, so help,
 * version or the first error ends it. Families and login are settled after the loop, since they
 * depend on options that may come in any order. The usage text takes its stems from the same
 * registry that the arguments are checked against.
 */
#include "ScanOptions.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

constexpr double kMsPerSecond = 1000.0;
// The --help column where the explanations start, and the line width they wrap at.
constexpr qsizetype kHelpIndent = 22;
constexpr qsizetype kHelpWidth = 80;

// "a, b, c and d": the stems as a sentence names them.
QString StemSentence(const QStringList &stems)
{
    // One stem comes back as it is and an empty list gives an empty text, which also keeps last()
    // away from an empty list.
    if (stems.size() < 2)
        return stems.join(QString());
    return stems.mid(0, stems.size() - 1).join(u", "_s) + u" and "_s + stems.last();
}

// The words on lines of the --help column, each after the indent.
QString HelpColumn(const QString &text)
{
    const QString indent(kHelpIndent, u' ');
    QString out;
    QString line;
    for (const QString &word : text.split(u' ')) {
        // Counts the indent, the line so far, a space and the next word, so 58 of the 80 columns
        // are left for words. An empty line accepts a word of whatever length, so a longer word is
        // never split.
        if (!line.isEmpty() && kHelpIndent + line.size() + 1 + word.size() > kHelpWidth) {
            out += indent + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : u" "_s) + word;
    }
    // The last line is still pending when the words run out.
    return out + indent + line + u'\n';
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
    // The limits on digits keep the number small, and the range is checked afterwards in
    // milliseconds: "2.5" gives 2500, while "0.05" fits the pattern but gives 50, below the
    // shortest time of 100, and is refused.
    static const QRegularExpression kDecimal(u"^[0-9]{1,7}(\\.[0-9]{1,3})?$"_s);
    if (!kDecimal.match(text).hasMatch())
        return std::nullopt;
    // Rounded and not cut off, because most decimal fractions have no exact double and a product
    // just under a whole millisecond would lose one.
    const std::chrono::milliseconds time{std::llround(text.toDouble() * kMsPerSecond)};
    if (time < ScanOptions::kShortestTime || time > ScanOptions::kLongestTime)
        return std::nullopt;
    return time;
}

// The first line of the file without its line end (LF or CR LF), or
// nullopt when the file cannot be read.
std::optional<QString> FirstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = file.readLine();
    // An empty line alone is no failure: an empty file gives one too, without an error, and then
    // yields an empty text.
    if (line.isEmpty() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    // LF has to go first, since CR is at the end only after that: "abc\r\n" becomes "abc\r" and
    // then "abc". Other trailing characters, spaces included, stay part of the text.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// Good for a single Read(): the position, the chosen stems and the parts of the login build up
// over the arguments and are not reset. The arguments are held by reference and must outlive the
// reader.
class Reader
{
public:
    Reader(const QStringList &arguments, const Families &families)
        : arguments(arguments), stems(Stems(families))
    {
    }

    ScanCommand Read()
    {
        while (at < arguments.size() && command.action == ScanCommand::Action::kScan) {
            const QString argument = arguments[at++];
            const qsizetype equals = argument.indexOf(u'=');
            // Only an argument that begins with two dashes is split, and at its first equals sign:
            // "--user=a=b" gives the name "--user" and the value "a=b", while "-h=x" stays whole
            // and ends as an unknown option.
            const QString name =
                argument.startsWith(u"--"_s) && equals > 0 ? argument.left(equals) : argument;
            // Set or reset for each option, so that a value written inline is not taken for a
            // later one. "--user=" gives an empty value, which is not the same as no value.
            if (name != argument)
                inlineValue = argument.mid(equals + 1);
            else
                inlineValue.reset();
            ReadOne(name);
        }
        // Help, version and usage errors leave here, before the password file is opened.
        if (command.action != ScanCommand::Action::kScan)
            return command;
        // The registry's order, each once, whatever the order of the arguments.
        for (const QString &stem : stems) {
            // "--family dh,smart,dh" gives smart, dh; without --family nothing was chosen and
            // every stem is taken.
            if (chosen.isEmpty() || chosen.contains(stem))
                command.options.families.append(stem);
        }
        // Can still turn the command into a usage error, so the action has to be checked even when
        // each option was read without one.
        ReadLogin();
        return command;
    }

private:
    static QStringList Stems(const Families &families)
    {
        QStringList names;
        for (const Family &family : families)
            names.append(family.stem);
        return names;
    }

    void ReadOne(const QString &name)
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
            return ReadFamilies();
        if (name == u"--interface")
            return ReadInterface();
        if (name == u"--user")
            return ReadUser();
        if (name == u"--password-file")
            return ReadPasswordFile();
        // Tested before the general dash case so that the message can name what does work. It is a
        // fixed text, so a password written after the option is not echoed.
        if (name == u"--password")
            return Fail(
                u"there is no option '--password' (a command line is visible to every "
                u"user): use --password-file or %1"_s.arg(QLatin1StringView(kPasswordVariable)));
        if (name.startsWith(u'-'))
            return Fail(u"unknown option '%1'"_s.arg(name));
        // A text without a dash gets here only if no option before it took it as its value.
        Fail(u"unexpected argument '%1'"_s.arg(name));
    }

    void Flag(const QString &name, ScanCommand::Action action)
    {
        if (inlineValue)
            return Fail(u"option '%1' takes no value"_s.arg(name));
        command.action = action;
    }

    // An inline value leaves the next argument unread. Otherwise the next argument is consumed
    // whatever it looks like, so "--user --help" makes "--help" the user name. On nullopt the
    // error is already recorded and the caller only has to return.
    std::optional<QString> Value(const QString &name)
    {
        if (inlineValue)
            return *inlineValue;
        if (at < arguments.size())
            return arguments[at++];
        Fail(u"option '%1' needs a value"_s.arg(name));
        return std::nullopt;
    }

    // A repeated option replaces the earlier value, as with --time, --user and --password-file;
    // --family and --interface add to theirs instead.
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

    void ReadFamilies()
    {
        const std::optional<QString> value = Value(u"--family"_s);
        if (!value)
            return;
        // Empty parts are kept by the split, so "smart," or an empty value fails like an unknown
        // stem. Stems are compared exactly, case included.
        for (const QString &name : value->split(u',')) {
            if (!stems.contains(name))
                return Fail(u"--family takes %1, separated by commas, not '%2'"_s.arg(
                    StemSentence(stems), *value));
            chosen.append(name);
        }
    }

    void ReadInterface()
    {
        const std::optional<QString> value = Value(u"--interface"_s);
        if (!value)
            return;
        // An empty name would select the records whose adapter is not known, as those carry an
        // empty adapter name.
        if (value->isEmpty())
            return Fail(u"--interface needs an adapter name"_s);
        if (!command.options.interfaces.contains(*value))
            command.options.interfaces.append(*value);
    }

    void ReadUser()
    {
        const std::optional<QString> value = Value(u"--user"_s);
        if (!value)
            return;
        if (value->isEmpty())
            return Fail(u"--user needs a user name"_s);
        user = *value;
    }

    void ReadPasswordFile()
    {
        const std::optional<QString> value = Value(u"--password-file"_s);
        if (!value)
            return;
        if (value->isEmpty())
            return Fail(u"--password-file needs a file name"_s);
        passwordFile = *value;
    }

    // After every option: the password comes from the file, else from the
    // environment, and only with a user name.
    void ReadLogin()
    {
        // Without --user the environment variable is not looked at, and the login stays marked as
        // not given.
        if (!user) {
            if (passwordFile)
                Fail(u"--password-file needs --user"_s);
            return;
        }
        std::optional<QString> password;
        // A given file decides alone: if it cannot be read, the environment is not tried in its
        // place.
        if (passwordFile) {
            password = FirstLineOf(*passwordFile);
            if (!password)
                return Fail(u"the password file '%1' cannot be read"_s.arg(*passwordFile));
        } else if (qEnvironmentVariableIsSet(kPasswordVariable)) {
            password = qEnvironmentVariable(kPasswordVariable);
        } else {
            return Fail(
                u"--user needs --password-file or %1"_s.arg(QLatin1StringView(kPasswordVariable)));
        }
        command.options.user = *user;
        command.options.password = *password;
        // This flag, and not a filled password, tells that there is a login: the password may be
        // empty, from an empty first line or a variable set to nothing.
        command.options.loginGiven = true;
    }

    // Changing the action is what stops the loop in Read(). Callers return right after it, so the
    // first error is the one reported.
    void Fail(const QString &error)
    {
        command.action = ScanCommand::Action::kUsageError;
        command.error = error;
    }

    const QStringList &arguments;
    const QStringList stems;
    qsizetype at = 0;
    std::optional<QString> inlineValue;
    QStringList chosen;
    std::optional<QString> user;
    std::optional<QString> passwordFile;
    ScanCommand command;
};

} // namespace

ScanCommand ParseScanCommand(const QStringList &arguments, const Families &families)
{
    return Reader(arguments, families).Read();
}

QString ScanUsage(const Families &families)
{
    QStringList stems;
    for (const Family &family : families)
        stems.append(family.stem);
    // HelpColumn ends its text with a line end, so the fixed text can go on with the next option.
    // The other lines are wrapped by hand to the same indent and must follow kHelpIndent if it
    // changes.
    return u"Usage: portico-scan [OPTION]...\n"
           u"Searches the network cameras of every device family on the local network and\n"
           u"prints every device found, with its family and the local adapter its answer\n"
           u"came in on.\n"
           u"\n"
           u"  --format FORMAT     table (the default), csv or json\n"
           u"  --time SECONDS      how long to listen for answers, 0.1 to 3600 (default 3)\n"
           u"  --family LIST       the families to search, separated by commas:\n"_s +
           HelpColumn(stems.join(u", "_s) + u" (default all)"_s) +
           u"  --interface NAME    keep only devices whose answers came in on this adapter;\n"
           u"                      the dedicated family's search leaves only from the given\n"
           u"                      adapters (repeatable)\n"
           u"  --user NAME         log in as NAME to the families that log in, with the\n"
           u"                      password of --password-file or of PORTICO_PASSWORD;\n"
           u"                      without it, the logins of the credential store\n"
           u"  --password-file FILE\n"
           u"                      the password of --user: the first line of FILE\n"
           u"  --help              show this text and exit\n"
           u"  --version           show the version and exit\n"
           u"\n"
           u"There is no --password option: a password on the command line is visible to\n"
           u"every user of this machine.\n"
           u"\n"
           u"Exit status: 0 when devices were found, 1 when none were, 2 for a usage error.\n"_s;
}
