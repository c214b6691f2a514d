/*
 * Checks which language the program picks and that its English texts can be loaded. The choice
 * runs from the arguments through CommandLine::Parse into ProgramLanguage, together with a system
 * locale taken from the case, so the machine's own locale plays no part. The translation tests
 * call InstallTranslation and then look up Chinese source texts by their context.
 */
#include "ProgramLanguage.h"

#include "CaseName.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

using Language = CommandLine::Language;

struct LanguageCase {
    const char *name;
    QStringList arguments;
    QLocale system;
    Language expected;
};

class ProgramLanguageChoice : public testing::TestWithParam<LanguageCase>
{
};

TEST_P(ProgramLanguageChoice, FollowsTheOptionThenTheSystem)
{
    const LanguageCase &c = GetParam();
    const CommandLine line = CommandLine::Parse(QStringList{u"portico"_s} + c.arguments);
    // Arguments that failed to parse could leave the language empty, and the case might then pass
    // on its locale alone.
    ASSERT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(ProgramLanguage(line.language, c.system), c.expected);
}

// Without an option, an English locale of either country gives English, while Chinese, German and
// the C locale give Chinese. With an option the locale no longer matters, in either direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramLanguageChoice,
    testing::Values(
        LanguageCase{"english system", {}, QLocale(QLocale::English), Language::English},
        LanguageCase{"british system",
                     {},
                     QLocale(QLocale::English, QLocale::UnitedKingdom),
                     Language::English},
        LanguageCase{"chinese system", {}, QLocale(QLocale::Chinese), Language::Chinese},
        LanguageCase{"c locale", {}, QLocale::c(), Language::Chinese},
        LanguageCase{"german system", {}, QLocale(QLocale::German), Language::Chinese},
        LanguageCase{"english asked on a chinese system",
                     {u"--lang"_s, u"en"_s},
                     QLocale(QLocale::Chinese),
                     Language::English},
        LanguageCase{
            "english asked on the c locale", {u"--lang=en"_s}, QLocale::c(), Language::English},
        LanguageCase{"chinese asked on an english system",
                     {u"--lang"_s, u"zh"_s},
                     QLocale(QLocale::English),
                     Language::Chinese}),
    [](const testing::TestParamInfo<LanguageCase> &info) { return CaseName(info.param.name); });

// The build puts the English translation where the program looks for it.
TEST(ProgramLanguageTranslation, EnglishIsFoundAndTranslates)
{
    // With no translator installed, translate returns the source text. This check therefore has to
    // run before a test that leaves English installed, as the next one does.
    EXPECT_EQ(QCoreApplication::translate("CAboutDlg", "确定"), u"确定"_s);
    ASSERT_TRUE(InstallTranslation(Language::English));
    EXPECT_EQ(QCoreApplication::translate("CAboutDlg", "确定"), u"OK"_s);
    EXPECT_TRUE(InstallTranslation(Language::Chinese));
}

// The families' texts come from the translations of their own folders, loaded beside the
// program's: a family's page and a field it gives the program's passwords box.
TEST(ProgramLanguageTranslation, FamiliesTextsAreTranslatedToo)
{
    ASSERT_TRUE(InstallTranslation(Language::English));
    // A text that is not found comes back in Chinese, so a family's translation that was not
    // loaded fails these comparisons.
    EXPECT_EQ(QCoreApplication::translate("CDHDlg", "设备名称"), u"Device name"_s);
    EXPECT_EQ(QCoreApplication::translate("CPasswordsDlg", "ONVIF用户名："), u"ONVIF user name:"_s);
}

} // namespace
