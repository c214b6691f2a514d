// Every list page of the main window as the program composes it, and every settings dialog,
// rendered offscreen at the scale factor the test is run with (QT_SCALE_FACTOR): no label's
// text may be wider than its label. The list pages start their families' searches, so this
// runs in the virtual LAN.
#include "CAboutDlg.h"
#include "CAppConfig.h"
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
#include "SkinKit.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

[[maybe_unused]] testing::Environment *const applicationEnvironment =
    testing::AddGlobalTestEnvironment(new ProgramApplication("label_fit_lan_test"));

// The shown labels of `window` whose text does not fit, each as "text (needs N, has M)".
QStringList ClippedLabels(const QWidget *window)
{
    QStringList clipped;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
            continue;
        int needed = 0;
        for (const QString &line : label->text().split(u'\n'))
            needed = std::max(needed, label->fontMetrics().horizontalAdvance(line));
        const int room = label->contentsRect().width();
        if (needed > room)
            clipped.append(u"%1 (needs %2, has %3)"_s.arg(label->text()).arg(needed).arg(room));
    }
    return clipped;
}

class LabelFitLanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetCredentialStore(std::make_shared<platform::MemoryCredentialStore>());
        platform::skin::SetMessageBoxHook([](QWidget *, const QString &, const QString &,
                                             unsigned) { return platform::skin::kResultOk; });
        ASSERT_TRUE(CAppConfig::GetInstance()->Load());
    }

    void TearDown() override
    {
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        CPorticoApp::Instance()->ExitInstance();
    }

    template <typename Dialog> void ExpectLabelsFit(Dialog &dialog, const char *name)
    {
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedLabels(&dialog), QStringList()) << name;
        dialog.reject();
    }

    template <typename Dialog> void ExpectLabelsFit(const char *name)
    {
        Dialog dialog;
        ExpectLabelsFit(dialog, name);
    }
};

TEST_F(LabelFitLanTest, EveryListPageShowsItsLabelsWhole)
{
    auto window = std::make_unique<CPorticoDlg>(NavigationPages(ProgramFamilies()));
    CPorticoApp::Instance()->mainDialog = window.get();
    window->show();
    for (size_t index = 0; index < window->navBar.Items().size(); ++index) {
        window->navBar.SelectIndex(int(index));
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedLabels(window.get()), QStringList())
            << window->navBar.Items()[index]->caption.toStdString();
    }
    window.reset();
    CPorticoApp::Instance()->mainDialog = nullptr;
}

TEST_F(LabelFitLanTest, EverySettingsDialogShowsItsLabelsWhole)
{
    ExpectLabelsFit<CSetImagiaDlg>("mpeg4");
    ExpectLabelsFit<CSetFuhoDlg>("smart");
    ExpectLabelsFit<CSetHxwsDlg>("dedicated");
    ExpectLabelsFit<CSetDh>("dh");
    ExpectLabelsFit<CSetOnvifDlg>("onvif");
    CPasswordsDlg passwords(CredentialFieldsOf(NavigationPages(ProgramFamilies())));
    ExpectLabelsFit(passwords, "passwords");
    ExpectLabelsFit<CSearchAddressesDlg>("search by address");
    ExpectLabelsFit<CAboutDlg>("about");
}

} // namespace
