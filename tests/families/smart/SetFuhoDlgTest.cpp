// The smart-device settings dialog driven as a user does, opened from the
// page's "参数配置" for a listed device; the records it hands to the library
// are those the fake library copied.
#include "CIPAddressCtrl.h"
#include "CReportCtrl.h"
#include "DialogItems.h"
#include "FakeNexoSdk.h"
#include "ReadingOrder.h"
#include "SmartPageFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <cstring>

using namespace Qt::StringLiterals;

namespace
{

using Dlg = CSetFuhoDlg;

// Upper limit for a posted table to show in the list. A passing test goes on as soon as the row is
// there.
constexpr int kWaitMs = 2000;

// The two devices differ in name, IP and MAC, so a value left over from one shows up when the
// other is opened.
const LumoDeviceRecord kDeviceA = fakenexo::Device("camera-a", "10.77.1.10", "00:11:22:00:00:00");
const LumoDeviceRecord kDeviceB = fakenexo::Device("camera-b", "10.77.1.11", "00:11:22:00:00:01");

// The id must belong to a line edit: for a control of another class the cast gives null.
QLineEdit *Edit(const QWidget *dialog, int id)
{
    return qobject_cast<QLineEdit *>(GetDlgItem(dialog, id));
}

CIPAddressCtrl *Address(const QWidget *dialog, int id)
{
    return qobject_cast<CIPAddressCtrl *>(GetDlgItem(dialog, id));
}

bool Enabled(const QWidget *dialog, int id)
{
    return GetDlgItem(dialog, id)->isEnabled();
}

bool Checked(const QWidget *dialog, int id)
{
    return qobject_cast<QCheckBox *>(GetDlgItem(dialog, id))->isChecked();
}

// Replaces the loaded text by key events, as a user would, so whatever limits the edit puts on
// typing apply, which setText could bypass.
void Type(QWidget *dialog, int id, const QString &text)
{
    QLineEdit *edit = Edit(dialog, id);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Types each dotted part into its own field of an IP-address control.
void TypeAddress(QWidget *dialog, int id, const QStringList &parts)
{
    CIPAddressCtrl *address = Address(dialog, id);
    for (int field = 0; field < CIPAddressCtrl::kFieldCount; ++field) {
        address->Field(field)->clear();
        // QStringList::value gives an empty string past the end of the list, so an empty list
        // leaves all the fields blank.
        QTest::keyClicks(address->Field(field), parts.value(field));
    }
}

// A text that fills its field has no terminating zero, so the length is searched for only within
// the field's width.
std::string Text(const char *field, std::size_t width)
{
    return std::string(field, strnlen(field, width));
}

// The record with its credentials cleared, to compare the device fields only.
LumoDeviceRecord WithoutCredentials(LumoDeviceRecord record)
{
    // Clears the full width and not just the first byte, because SameBytes compares what follows
    // the terminator too.
    std::memset(record.user, 0, sizeof record.user);
    std::memset(record.password, 0, sizeof record.password);
    return record;
}

// Stricter than comparing texts: a remnant of an older value behind a terminating zero counts as a
// difference.
bool SameBytes(const LumoDeviceRecord &a, const LumoDeviceRecord &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The last `count` exports called, oldest first.
std::vector<std::string> LastCalls(std::size_t count)
{
    const std::vector<std::string> &calls = fakenexo::Fake().calls;
    // The check comes before the subtraction because the sizes are unsigned. With 5 calls and a
    // count of 3 the copy starts at index 2; with 2 calls it starts at 0 and returns both.
    const std::size_t from = calls.size() < count ? 0 : calls.size() - count;
    return {calls.begin() + std::ptrdiff_t(from), calls.end()};
}

// Every test starts with kDeviceA listed and selected, which the page needs before it opens the
// dialog. OpenAndPress then runs one visit to the dialog, and the test reads the result from the
// fake's state, the messages and stillOpen.
class SetFuhoDlgTest : public SmartPageFixture
{
protected:
    void SetUp() override
    {
        // Must come before the page is created: the page registers its target window with the fake
        // as it starts, and a later reset would drop it.
        fakenexo::Reset();
        SmartPageFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before the page is used.
        ASSERT_FALSE(HasFatalFailure());
        ShowDevice(kDeviceA);
    }

    void TearDown() override
    {
        // The page goes first, so that anything it still calls on its way out is wiped by the
        // reset and does not reach the next test.
        SmartPageFixture::TearDown();
        fakenexo::Reset();
    }

    // Makes the given device the only one in the library's table and selects its row. It can be
    // called again within a test to swap devices.
    void ShowDevice(const LumoDeviceRecord &device)
    {
        // The table has to be filled before the notification, since the page reads it when the
        // notification arrives.
        fakenexo::Fake().table = {device};
        fakenexo::PostFromServiceThread(CFuhoDlg::kTableChanged);
        // The post has been queued; handling the queue delivers it.
        QCoreApplication::processEvents();
        // When one device replaces another the count is 1 all along, so this wait ends at once. It
        // is then the event processing above that brings in the new record.
        ASSERT_TRUE(WaitUntil([this] { return List().GetItemCount() == 1; }, kWaitMs));
        SelectRow(0);
    }
    // Opens the dialog for the listed device, acts, and presses a button.
    void OpenAndPress(const std::function<void(Dlg &)> &act, int button)
    {
        // WithDialog returns false when no dialog opened, so a press that never happened fails
        // here.
        ASSERT_TRUE(WithDialog([&](Dlg &dialog) {
            act(dialog);
            Click(&dialog, button);
            // Read while still inside the callback, straight after the click, to tell whether the
            // button itself closed the dialog.
            stillOpen = dialog.isVisible();
        }));
    }

    bool stillOpen = false;
};

TEST_F(SetFuhoDlgTest, LoadsBothColumnsTheCredentialsAndTheDefaultGroups)
{
    ASSERT_TRUE(WithDialog([](Dlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"智慧型设备配置"_s);
        const struct {
            int oldId, newId;
            QString text;
        } fields[] = {
            {Dlg::IDC_OLD_NAME, Dlg::IDC_NEW_NAME, u"camera-a"_s},
            {Dlg::IDC_OLD_HTTP_PORT, Dlg::IDC_NEW_HTTP_PORT, u"80"_s},
            {Dlg::IDC_OLD_MAC, Dlg::IDC_NEW_MAC, u"00:11:22:00:00:00"_s},
            {Dlg::IDC_OLD_RTSP_PORT, Dlg::IDC_NEW_RTSP_PORT, u"554"_s},
        };
        for (const auto &field : fields) {
            EXPECT_EQ(Edit(&dialog, field.oldId)->text(), field.text);
            EXPECT_EQ(Edit(&dialog, field.newId)->text(), field.text);
            // The old column shows the device as found and cannot be edited.
            EXPECT_FALSE(Enabled(&dialog, field.oldId));
        }
        const struct {
            int oldId, newId;
            QString text;
        } addresses[] = {
            {Dlg::IDC_OLD_IP, Dlg::IDC_NEW_IP, u"10.77.1.10"_s},
            {Dlg::IDC_OLD_GATEWAY, Dlg::IDC_NEW_GATEWAY, u"10.77.1.254"_s},
            {Dlg::IDC_OLD_NETMASK, Dlg::IDC_NEW_NETMASK, u"255.255.255.0"_s},
            {Dlg::IDC_OLD_DNS1, Dlg::IDC_NEW_DNS1, u"10.77.1.254"_s},
            {Dlg::IDC_OLD_DNS2, Dlg::IDC_NEW_DNS2, u"0.0.0.0"_s},
        };
        for (const auto &address : addresses) {
            EXPECT_EQ(Address(&dialog, address.oldId)->GetWindowText(), address.text);
            EXPECT_EQ(Address(&dialog, address.newId)->GetWindowText(), address.text);
            EXPECT_FALSE(Enabled(&dialog, address.oldId));
        }
        // The listed record has empty credentials, so the user and password shown cannot come from
        // it.
        EXPECT_EQ(Edit(&dialog, Dlg::IDC_USER)->text(), u"root"_s);
        EXPECT_EQ(Edit(&dialog, Dlg::IDC_PASSWORD)->text(), QString::fromUtf16(kStoredPassword));
        EXPECT_EQ(Edit(&dialog, Dlg::IDC_PASSWORD)->echoMode(), QLineEdit::Password);
        // The groups open by default are name and ports; IP and MAC have to be switched on first.
        EXPECT_TRUE(Enabled(&dialog, Dlg::IDC_NEW_NAME));
        EXPECT_TRUE(Enabled(&dialog, Dlg::IDC_NEW_HTTP_PORT));
        EXPECT_FALSE(Enabled(&dialog, Dlg::IDC_NEW_IP));
        EXPECT_FALSE(Enabled(&dialog, Dlg::IDC_NEW_MAC));
    }));
}

// Which new-data controls are editable after a series of check box clicks.
// The name stands alone; IP, port and MAC groups exclude one another.
TEST_F(SetFuhoDlgTest, CheckBoxesSwitchTheEditableGroups)
{
    // The four flags are the state expected after the clicks, for the check box and for the
    // controls of its group alike.
    struct Case {
        const char *label;
        std::vector<int> clicks;
        bool name, ip, port, mac;
    };
    // Each case starts with name and port on. One click on IP turns IP on and port off. A second
    // click turns IP off but does not bring port back, so only the name stays editable. Clicking
    // the name leaves port as it was.
    const Case cases[] = {
        {"ip once", {Dlg::IDC_CHECK_IP}, true, true, false, false},
        {"ip twice", {Dlg::IDC_CHECK_IP, Dlg::IDC_CHECK_IP}, true, false, false, false},
        {"mac after ip", {Dlg::IDC_CHECK_IP, Dlg::IDC_CHECK_MAC}, true, false, false, true},
        {"port after mac", {Dlg::IDC_CHECK_MAC, Dlg::IDC_CHECK_PORT}, true, false, true, false},
        {"port off", {Dlg::IDC_CHECK_PORT}, true, false, false, false},
        {"name alone", {Dlg::IDC_CHECK_NAME}, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The page keeps one dialog object for all openings, and its group flags survive between
        // them. Without setting them anew, each case would start from the previous one's clicks.
        Dlg &dialog = *page->settingsDialog;
        dialog.nameEnabled = 1;
        dialog.ipEnabled = 0;
        dialog.portEnabled = 1;
        dialog.macEnabled = 0;
        ASSERT_TRUE(WithDialog([&](Dlg &open) {
            for (int id : c.clicks)
                Click(&open, id);
            EXPECT_EQ(Enabled(&open, Dlg::IDC_NEW_NAME), c.name);
            EXPECT_EQ(Checked(&open, Dlg::IDC_CHECK_NAME), c.name);
            for (int id : {Dlg::IDC_NEW_IP, Dlg::IDC_NEW_GATEWAY, Dlg::IDC_NEW_NETMASK,
                           Dlg::IDC_NEW_DNS1, Dlg::IDC_NEW_DNS2})
                EXPECT_EQ(Enabled(&open, id), c.ip) << id;
            EXPECT_EQ(Checked(&open, Dlg::IDC_CHECK_IP), c.ip);
            EXPECT_EQ(Enabled(&open, Dlg::IDC_NEW_HTTP_PORT), c.port);
            EXPECT_EQ(Enabled(&open, Dlg::IDC_NEW_RTSP_PORT), c.port);
            EXPECT_EQ(Checked(&open, Dlg::IDC_CHECK_PORT), c.port);
            EXPECT_EQ(Enabled(&open, Dlg::IDC_NEW_MAC), c.mac);
            EXPECT_EQ(Checked(&open, Dlg::IDC_CHECK_MAC), c.mac);
        }));
    }
}

TEST_F(SetFuhoDlgTest, UpdateOfTheNameCarriesEveryOtherFieldUnchanged)
{
    OpenAndPress([](Dlg &dialog) { Type(&dialog, Dlg::IDC_NEW_NAME, u"lobby"_s); },
                 Dlg::IDC_UPDATE);

    const fakenexo::State &fake = fakenexo::Fake();
    // The page's verification of the update searches again at once.
    ASSERT_EQ(LastCalls(3), (std::vector<std::string>{"UpdateDevice", "ClearDevice", "Query"}));
    // The first record describes the device as found and must not pick up the typed name.
    EXPECT_TRUE(SameBytes(WithoutCredentials(fake.current), kDeviceA));
    LumoDeviceRecord expected = kDeviceA;
    // The whole field is zeroed first because the new name is shorter: copying 5 bytes over
    // "camera-a" alone would leave "lobbya-a". The match below therefore also shows that the
    // dialog leaves no tail.
    std::memset(expected.name, 0, sizeof expected.name);
    std::memcpy(expected.name, "lobby", 5);
    EXPECT_TRUE(SameBytes(WithoutCredentials(fake.desired), expected));
    // Both records carry the credentials, not just the desired one.
    for (const LumoDeviceRecord *record : {&fake.current, &fake.desired}) {
        EXPECT_EQ(Text(record->user, sizeof record->user), "root");
        EXPECT_EQ(Text(record->password, sizeof record->password), "store-secret");
    }
    EXPECT_EQ(messages, QStringList{u"提示|参数已保存！|40"_s});
    EXPECT_TRUE(stillOpen);
}

// What reaches the desired record for edited values; nothing is validated.
TEST_F(SetFuhoDlgTest, UpdateFormsEachValueIntoItsOwnField)
{
    Dlg &dialog = *page->settingsDialog;
    // Every group editable at once, which the check boxes never allow, so
    // that one update carries every kind of value.
    dialog.ipEnabled = 1;
    dialog.portEnabled = 1;
    dialog.macEnabled = 1;
    OpenAndPress(
        [](Dlg &open) {
            // 41 characters for a field of 32 bytes: the last 9, "-and-more", are cut off.
            Type(&open, Dlg::IDC_NEW_NAME, u"a-name-of-exactly-thirty-two-byt-and-more"_s);
            Type(&open, Dlg::IDC_NEW_MAC, u"AA:BB:CC:DD:EE:FF"_s);
            // The blank third part is sent as 0, giving 192.168.0.20. In the gateway below all
            // parts are blank, which gives 0.0.0.0.
            TypeAddress(&open, Dlg::IDC_NEW_IP, {u"192"_s, u"168"_s, u""_s, u"20"_s});
            TypeAddress(&open, Dlg::IDC_NEW_GATEWAY, {});
            Type(&open, Dlg::IDC_NEW_HTTP_PORT, u"70000"_s);
            // The leading space is skipped and reading stops at the letter, which leaves 81.
            Type(&open, Dlg::IDC_NEW_RTSP_PORT, u" 81x"_s);
        },
        Dlg::IDC_UPDATE);

    const LumoDeviceRecord &desired = fakenexo::Fake().desired;
    // Built from the full width, because the name fills its field and no terminating zero marks
    // its end.
    EXPECT_EQ(std::string(desired.name, sizeof desired.name), "a-name-of-exactly-thirty-two-byt");
    EXPECT_EQ(Text(desired.mac, sizeof desired.mac), "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(Text(desired.ip, sizeof desired.ip), "192.168.0.20");
    EXPECT_EQ(Text(desired.gateway, sizeof desired.gateway), "0.0.0.0");
    EXPECT_EQ(desired.httpPort, 4464); // 70000 kept in 16 bits
    EXPECT_EQ(desired.rtspPort, 81);
    // From here on come fields that this update did not edit. They must arrive as in the found
    // record.
    EXPECT_EQ(desired.value510, kDeviceA.value510);
    EXPECT_EQ(desired.kind, kDeviceA.kind);
    EXPECT_EQ(Text(desired.typeTag, sizeof desired.typeTag), "IPC");
    EXPECT_EQ(desired.inUse, 1);
    EXPECT_EQ(desired.size, uint32_t(NEXO_RECORD_SIZE));
    EXPECT_TRUE(SameBytes(WithoutCredentials(fakenexo::Fake().current), kDeviceA));
}

TEST_F(SetFuhoDlgTest, RebootAndDefaultSendTheFoundRecordWithTheTypedCredentials)
{
    struct Case {
        int button;
        const char *call;
    };
    for (const Case c :
         {Case{Dlg::IDC_RESTART, "RebootDevice"}, Case{Dlg::IDC_DEFAULT, "DefaultDevice"}}) {
        SCOPED_TRACE(c.call);
        OpenAndPress(
            [](Dlg &dialog) {
                // The name is typed only to show that it stays out: the record sent must still
                // equal kDeviceA.
                Type(&dialog, Dlg::IDC_NEW_NAME, u"not sent"_s);
                Type(&dialog, Dlg::IDC_USER, u"admin"_s);
                // An emptied password must be sent empty, not replaced by the stored one that the
                // dialog loaded.
                Edit(&dialog, Dlg::IDC_PASSWORD)->clear();
            },
            c.button);
        const LumoDeviceRecord &sent = fakenexo::Fake().current;
        // As after an update, the page starts verifying at once, so a clear and a new query follow
        // the command.
        EXPECT_EQ(LastCalls(3), (std::vector<std::string>{c.call, "ClearDevice", "Query"}));
        EXPECT_TRUE(SameBytes(WithoutCredentials(sent), kDeviceA));
        EXPECT_EQ(Text(sent.user, sizeof sent.user), "admin");
        EXPECT_EQ(Text(sent.password, sizeof sent.password), "");
        EXPECT_TRUE(stillOpen);
    }
    // Unlike an update, neither command shows a message to the user.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SetFuhoDlgTest, ChosenGroupOutlivesTheOpeningWhileTheValuesAreReloaded)
{
    ASSERT_TRUE(WithDialog([](Dlg &dialog) {
        // Turns the IP group on and, as the groups exclude one another, the port group off. This
        // choice is what has to last until the next opening.
        Click(&dialog, Dlg::IDC_CHECK_IP);
        // The counterpart: an edit that must not last. The next opening shows "root" again.
        Edit(&dialog, Dlg::IDC_USER)->clear();
    }));
    // Lists and selects another device while the dialog is closed, so the values checked below can
    // only come from a reload.
    ShowDevice(kDeviceB);

    ASSERT_TRUE(WithDialog([](Dlg &dialog) {
        EXPECT_EQ(Edit(&dialog, Dlg::IDC_OLD_NAME)->text(), u"camera-b"_s);
        EXPECT_EQ(Edit(&dialog, Dlg::IDC_NEW_NAME)->text(), u"camera-b"_s);
        EXPECT_EQ(Address(&dialog, Dlg::IDC_NEW_IP)->GetWindowText(), u"10.77.1.11"_s);
        EXPECT_EQ(Edit(&dialog, Dlg::IDC_USER)->text(), u"root"_s);
        EXPECT_TRUE(Enabled(&dialog, Dlg::IDC_NEW_IP));
        // Off although the ports are editable by default, because the earlier click on IP switched
        // them off.
        EXPECT_FALSE(Enabled(&dialog, Dlg::IDC_NEW_HTTP_PORT));
    }));
}

TEST_F(SetFuhoDlgTest, TabFollowsReadingOrder)
{
    // An empty text stands for no break in the order; otherwise the failed comparison prints what
    // TabBreak returned.
    ASSERT_TRUE(
        WithDialog([](Dlg &dialog) { EXPECT_EQ(reading_order::TabBreak(&dialog, 5), ""); }));
}

} // namespace
