// The program in English: with the English translation installed, the main window with every
// page and navigation item, every settings dialog, the About box, the default passwords, the
// batch address dialog, the search by IP and a message box show no Chinese text. The list
// pages start their families' searches, so this runs in the virtual LAN.
#include "CAboutDlg.h"
#include "CAppConfig.h"
#include "CBatchAddressDlg.h"
#include "COutloolItem.h"
#include "CPasswordsDlg.h"
#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "CSearchAddressesDlg.h"
#include "CSetDh.h"
#include "CSetFuhoDlg.h"
#include "CSetHxwsDlg.h"
#include "CSetImagiaDlg.h"
#include "CSetOnvifDlg.h"
#include "CredentialStore.h"
#include "MemoryCredentialStore.h"
#include "ProgramApplication.h"
#include "ProgramFamilies.h"
#include "ProgramLanguage.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace
{

// The program's application object, with the English translation installed.
class EnglishApplication : public ProgramApplication
{
public:
    EnglishApplication() : ProgramApplication("english_text_lan_test") {}
    // The base class sets up first, because a translator is installed on the application object.
    void SetUp() override
    {
        ProgramApplication::SetUp();
        ASSERT_TRUE(InstallTranslation(CommandLine::Language::English));
    }
};

// Only the environment object is made during static initialisation; the translation waits for
// SetUp, which gtest calls before the first test.
[[maybe_unused]] testing::Environment *const applicationEnvironment =
    testing::AddGlobalTestEnvironment(new EnglishApplication);

// Looks for CJK ideographs, CJK punctuation and full-width forms. A full-width colon (U+FF1A) left
// in an otherwise English label is therefore found as well.
bool HasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t code = c.unicode();
        return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3000 && code <= 0x303F) ||
               (code >= 0xFF00 && code <= 0xFFEF);
    });
}

// Collects what a user reads of `window`, each named by where it was found.
class ShownTexts
{
public:
    // Takes a snapshot when constructed; later changes to the window are not seen. Visibility is
    // not checked, so texts of hidden child widgets at any depth count too.
    explicit ShownTexts(const QWidget *window)
    {
        Add(u"title"_s, window->windowTitle());
        AddActions(window);
        for (const QWidget *widget : window->findChildren<QWidget *>()) {
            Add(u"tooltip"_s, widget->toolTip());
            AddActions(widget);
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                Add(u"label"_s, label->text());
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
                Add(u"button"_s, button->text());
            if (const auto *group = qobject_cast<const QGroupBox *>(widget))
                Add(u"group"_s, group->title());
            if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
                Add(u"placeholder"_s, edit->placeholderText());
            if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
                for (int tab = 0; tab < tabs->count(); ++tab)
                    Add(u"tab"_s, tabs->tabText(tab));
            }
            // The checks are independent and not an else chain: a QHeaderView is itself a
            // QAbstractItemView, so its model is read here and again below. Chinese() drops the
            // repeats this causes.
            if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
                AddModel(view->model());
            if (const auto *header = qobject_cast<const QHeaderView *>(widget))
                AddModel(header->model());
        }
    }

    // The texts that still hold Chinese characters, one a line.
    std::string Chinese() const
    {
        // An empty result means that nothing was found, so the tests compare with "" and a failure
        // prints the offending texts themselves.
        QStringList chinese;
        for (const QString &text : texts) {
            if (HasChinese(text) && !chinese.contains(text))
                chinese.append(text);
        }
        return chinese.join(u'\n').toStdString();
    }

    qsizetype Count() const { return texts.size(); }

private:
    void Add(const QString &where, const QString &text)
    {
        // Empty texts are left out, so Count() tells whether there was anything to read. The
        // prefix is plain English and cannot trip HasChinese.
        if (!text.isEmpty())
            texts.append(where + u": "_s + text);
    }

    void AddActions(const QWidget *widget)
    {
        for (const QAction *action : widget->actions()) {
            Add(u"action"_s, action->text());
            // QAction derives a tooltip from its text when none is set, so a single untranslated
            // action can be reported under both names.
            Add(u"action tooltip"_s, action->toolTip());
        }
    }

    // The headings, and the cells of a table the dialog fills itself.
    void AddModel(const QAbstractItemModel *model)
    {
        if (!model)
            return;
        for (int column = 0; column < model->columnCount(); ++column)
            Add(u"heading"_s, model->headerData(column, Qt::Horizontal).toString());
        // The built-in model of a QTableWidget has the table as its parent. For other models only
        // the headings are read, which keeps the values of devices found in the LAN out of the
        // check.
        if (!qobject_cast<const QTableWidget *>(model->parent()))
            return;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                Add(u"cell"_s, model->index(row, column).data().toString());
        }
    }

    QStringList texts;
};

class EnglishTextLanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // An empty store in memory, so the test neither reads nor changes stored passwords.
        platform::SetCredentialStore(std::make_shared<platform::MemoryCredentialStore>());
        // Keeps caption and text together, so that both are checked for Chinese, and answers at
        // once so that no box blocks the test.
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &caption, unsigned) {
                messages.append(caption + u": "_s + text);
                return platform::skin::kResultOk;
            });
        ASSERT_TRUE(CAppConfig::GetInstance()->Load());
    }

    // The hook holds a pointer to this fixture and has to be removed before the fixture is
    // destroyed.
    void TearDown() override
    {
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        CPorticoApp::Instance()->ExitInstance();
    }

    // Shows the dialog and lets pending events run before reading, so that texts set on showing
    // are included. The count guards against a pass with nothing collected.
    template <typename Dialog> void ExpectEnglish(Dialog &dialog, const char *name)
    {
        dialog.show();
        QCoreApplication::processEvents();
        const ShownTexts shown(&dialog);
        EXPECT_GT(shown.Count(), 0) << name;
        EXPECT_EQ(shown.Chinese(), "") << name;
        dialog.hide();
    }

    // For dialogs that need no constructor arguments; the others are built by the test and handed
    // to the overload above.
    template <typename Dialog> void ExpectEnglish(const char *name)
    {
        Dialog dialog;
        ExpectEnglish(dialog, name);
    }

    QStringList messages;
};

TEST_F(EnglishTextLanTest, TheMainWindowShowsEveryPageInEnglish)
{
    auto window = std::make_unique<CPorticoDlg>(NavigationPages(ProgramFamilies()));
    CPorticoApp::Instance()->mainDialog = window.get();
    window->show();
    // Selects the navigation items in turn and reads the whole window after each, so a failure
    // names the item that was selected at that moment.
    for (size_t index = 0; index < window->navBar.Items().size(); ++index) {
        window->navBar.SelectIndex(int(index));
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownTexts(window.get()).Chinese(), "")
            << window->navBar.Items()[index]->caption.toStdString();
    }
    // Provokes message boxes from the page the loop left selected. The button is looked up by its
    // English text, so an untranslated one is not clicked.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->text() == u"Setup")
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // Without a message the loop below would check nothing and pass.
    ASSERT_FALSE(messages.isEmpty());
    for (const QString &message : messages)
        EXPECT_FALSE(HasChinese(message)) << message.toStdString();
    window.reset();
    CPorticoApp::Instance()->mainDialog = nullptr;
}

TEST_F(EnglishTextLanTest, EveryDialogShowsEnglish)
{
    ExpectEnglish<CSetImagiaDlg>("mpeg4");
    ExpectEnglish<CSetFuhoDlg>("smart");
    ExpectEnglish<CSetHxwsDlg>("dedicated");
    ExpectEnglish<CSetDh>("dh");
    ExpectEnglish<CSetOnvifDlg>("onvif");
    CPasswordsDlg passwords(CredentialFieldsOf(NavigationPages(ProgramFamilies())));
    ExpectEnglish(passwords, "passwords");
    ExpectEnglish<CSearchAddressesDlg>("search by address");
    ExpectEnglish<CAboutDlg>("about");
    // One invented device gives the dialog's table a row, so its cells are read as well as its
    // headings.
    CBatchAddressDlg batch({AllDeviceItem{u"cam"_s, u"00:1A:2B:00:00:20"_s, u"192.168.1.20"_s,
                                          u"255.255.255.0"_s, u"192.168.1.1"_s, 80, u"00"_s}},
                           {}, {});
    ExpectEnglish(batch, "batch address");
}

// The skin kit's own box, with its buttons, as the user meets it.
TEST_F(EnglishTextLanTest, AMessageBoxShowsEnglish)
{
    // Removes the hook SetUp installed, which would otherwise answer in place of the real box.
    platform::skin::SetMessageBoxHook({});
    for (const unsigned buttons : {0u, platform::skin::kButtonsYesNo}) {
        // Stays empty if no box ever opened, which an empty string could not tell apart from a box
        // without Chinese text.
        std::optional<std::string> chinese;
        QString text;
        // Has to be registered before dsMessageBox, which returns only when the box is closed;
        // reject() closes it after the texts are copied.
        WhenModalOpens<QMessageBox>([&chinese, &text](QMessageBox *box) {
            chinese = ShownTexts(box).Chinese();
            text = box->text();
            box->reject();
        });
        // The Chinese source texts are the lookup keys, within the context CImagiaDlg. The English
        // text expected below shows that the translation was really found and not just that the
        // box was empty.
        dsMessageBox(nullptr, QCoreApplication::translate("CImagiaDlg", "请选择需要配置的设备"),
                     QCoreApplication::translate("CImagiaDlg", "提示"),
                     platform::skin::kIconInformation | buttons);
        ASSERT_TRUE(chinese.has_value());
        EXPECT_EQ(*chinese, "");
        EXPECT_EQ(text, u"Select the device to configure"_s);
    }
}

} // namespace
