// The DH settings dialog driven as a user drives it, without a network: what
// it loads, which fields the check box enables, and that OK neither ends the
// dialog nor reports success unless the SDK confirmed the change.
#include "AnsiCodePage.h"
#include "CAppConfig.h"
#include "CIPAddressCtrl.h"
#include "CSetDh.h"
#include "CredentialStore.h"
#include "DhRecord.h"
#include "DialogItems.h"
#include "MemoryCredentialStore.h"
#include "ReadingOrder.h"
#include "SkinKit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Id = CSetDh::ControlId;

namespace
{

// The credential store, the message box hook and the CAppConfig instance are shared by the whole
// process, so TearDown clears them before the next test.
class SetDhTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The record's name is held as bytes of code page 936, where C2 A5 CC DD reads 楼梯, so the
        // page is set before the dialog loads the device.
        platform::SetAnsiCodePage(u"936"_s);
        platform::SetCredentialStore(std::make_shared<platform::MemoryCredentialStore>());
        // Stands in for the real message box: it notes caption, text and hexadecimal flags, then
        // answers OK at once, so no test waits for a click.
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &caption, unsigned flags) {
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                return platform::skin::kResultOk;
            });
        // The device must be in place before show(), so that the dialog has something to load.
        dialog.device = std::make_unique<DhDeviceInfo>(
            DhRecord("00:44:66:00:00:01", "10.77.1.200", "\xC2\xA5\xCC\xDD", 8080));
        dialog.show();
    }

    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does.
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        CAppConfig::ReleaseInstance();
    }

    // Gives null when the control is missing or of another class; the callers use the result
    // unchecked.
    template <typename Control = QWidget> Control *Item(int id) const
    {
        return dynamic_cast<Control *>(GetDlgItem(&dialog, id));
    }

    void Click(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }

    CSetDh dialog;
    QStringList messages;
};

TEST_F(SetDhTest, ShowsTheDeviceWithEveryFieldGreyed)
{
    EXPECT_EQ(dialog.windowTitle(), u"大华设备"_s);
    for (int id : {Id::IDC_OLD_NAME, Id::IDC_NEW_NAME})
        EXPECT_EQ(Item<QLineEdit>(id)->text(), u"楼梯"_s);
    for (int id : {Id::IDC_OLD_MAC, Id::IDC_NEW_MAC})
        EXPECT_EQ(Item<QLineEdit>(id)->text(), u"00:44:66:00:00:01"_s);
    for (int id : {Id::IDC_OLD_HTTP_PORT, Id::IDC_NEW_HTTP_PORT})
        EXPECT_EQ(Item<QLineEdit>(id)->text(), u"8080"_s);
    for (int id : {Id::IDC_OLD_IP, Id::IDC_NEW_IP})
        EXPECT_EQ(Item<CIPAddressCtrl>(id)->GetWindowText(), u"10.77.1.200"_s);
    // Relies on the ids from IDC_NEW_NAME to IDC_OLD_IP being consecutive; a control added between
    // them is checked too.
    for (int id = Id::IDC_NEW_NAME; id <= Id::IDC_OLD_IP; ++id)
        EXPECT_FALSE(Item(id)->isEnabled()) << id;
    EXPECT_FALSE(Item<QCheckBox>(Id::IDC_CHECK_IP)->isChecked());
    EXPECT_EQ(Item<QCheckBox>(Id::IDC_CHECK_IP)->text(), u"IP地址"_s);
}

TEST_F(SetDhTest, TheCheckBoxEnablesOnlyTheNewAddress)
{
    Click(Id::IDC_CHECK_IP);
    for (int id = Id::IDC_NEW_NAME; id <= Id::IDC_OLD_IP; ++id)
        EXPECT_EQ(Item(id)->isEnabled(), id == Id::IDC_NEW_IP) << id;
    Click(Id::IDC_CHECK_IP);
    EXPECT_FALSE(Item(Id::IDC_NEW_IP)->isEnabled());
}

TEST_F(SetDhTest, OkWithoutConfirmationShowsNothingAndStaysOpen)
{
    // The first OK comes with the box unchecked, the second with a new address entered; the checks
    // below cover both.
    Click(Id::IDOK);
    Click(Id::IDC_CHECK_IP);
    Item<CIPAddressCtrl>(Id::IDC_NEW_IP)->SetWindowText(u"10.77.1.50"_s);
    // dhnetsdk is not started here, so the change cannot be confirmed.
    Click(Id::IDOK);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(dialog.isVisible());
    // result() is 0 before the dialog ends and also after Rejected, so isVisible() is what tells
    // an open dialog from a cancelled one.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_STREQ(dialog.device->ip, "10.77.1.200");
}

TEST_F(SetDhTest, CancelEndsTheDialog)
{
    Click(Id::IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SetDhTest, TabFollowsReadingOrder)
{
    EXPECT_EQ(reading_order::TabBreak(&dialog, 3), "");
}

} // namespace
