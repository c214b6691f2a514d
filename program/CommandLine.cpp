#include "CommandLine.h"

#include <QCommandLineParser>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

constexpr QStringView kLanguageOption = u"lang";
constexpr QStringView kChinese = u"zh";
constexpr QStringView kEnglish = u"en";

// Qt's own command-line options: the application object reads and removes them.
constexpr std::array kQtValueOptions = {u"platform",        u"platformpluginpath",
                                        u"platformtheme",   u"plugin",
                                        u"qwindowgeometry", u"qwindowicon",
                                        u"qwindowtitle",    u"style",
                                        u"stylesheet",      u"session",
                                        u"display",         u"geometry"};
constexpr std::array kQtFlagOptions = {u"reverse", u"widgetcount", u"nograb", u"dograb", u"sync"};

void AddHidden(QCommandLineParser &parser, QStringView name, const QString &valueName = {})
{
    QCommandLineOption option(name.toString(), QString(), valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

CommandLine Failure(const QString &why, const QString &usage)
{
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.text = why + u'\n' + usage;
    return result;
}

} // namespace

CommandLine CommandLine::Parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Finds the network video cameras on the LAN and "
                                     "configures them."_s);
    // Qt's options are written with one dash: "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption({u"screenshot"_s,
                      u"Runs offscreen and writes a picture of the main window per "
                      "navigation item into <dir>."_s,
                      u"dir"_s});
    parser.addOption({u"after"_s, u"Seconds from the first show of the window to the pictures."_s,
                      u"seconds"_s});
    parser.addOption({kLanguageOption.toString(),
                      u"The language of the program: zh or en (default: the system's)."_s,
                      u"language"_s});
    for (const char16_t *name : kQtValueOptions)
        AddHidden(parser, QStringView(name), u"value"_s);
    for (const char16_t *name : kQtFlagOptions)
        AddHidden(parser, QStringView(name));

    const QString usage = QString::fromLatin1(kScreenshotUsage);
    // The screenshot options are read by their own rules, which know no "--name=value".
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(u"--screenshot="_s) || argument.startsWith(u"--after="_s))
            return Failure(argument.section(u'=', 0, 0) + u" takes its value after a space"_s,
                           usage);
    }
    QString screenshotError;
    std::optional<ScreenshotOptions> screenshot =
        ParseScreenshotOptions(arguments, &screenshotError);
    if (!screenshotError.isEmpty())
        return Failure(screenshotError, usage);
    if (!parser.parse(arguments))
        return Failure(parser.errorText(), usage);
    if (!parser.positionalArguments().isEmpty())
        return Failure(u"unexpected argument: "_s + parser.positionalArguments().constFirst(),
                       usage);

    CommandLine result;
    if (parser.isSet(help) || parser.isSet(u"help-all"_s)) {
        result.action = Action::ShowHelp;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::ShowVersion;
        result.text = u"portico "_s + QString::fromLatin1(PORTICO_VERSION) + u'\n';
        return result;
    }
    if (parser.isSet(kLanguageOption.toString())) {
        const QString language = parser.value(kLanguageOption.toString());
        if (language == kChinese)
            result.language = Language::Chinese;
        else if (language == kEnglish)
            result.language = Language::English;
        else
            return Failure(u"--lang needs zh or en, not "_s + language, usage);
    }
    result.screenshot = std::move(screenshot);
    return result;
}
