// The dedicated settings dialog driven as a user drives it: what it loads,
// how its check boxes exclude one another, the order and texts of its
// refusals, and the accepted values as the library's configure call
// receives them.
#include "AnsiCodePage.h"
#include "CAppConfig.h"
#include "CIPAddressCtrl.h"
#include "CSetHxwsDlg.h"
#include "CredentialStore.h"
#include "DialogItems.h"
#include "HxwsCommandTarget.h"
#include "HxwsConfiguration.h"
#include "HxwsCredentials.h"
#include "HxwsRecordBuilder.h"
#include "MemoryCredentialStore.h"
#include "ReadingOrder.h"
#include "SkinKit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using Id = CSetHxwsDlg::ControlId;

namespace
{

// The usual starting record: name "lobby" and port "80" are the values that the "Unchanged" and
// "PortWithLeadingZeroIsTheSame" cases must match to be refused as no change.
HxwsDeviceInfo Lobby()
{
    HxwsRecordBuilder builder;
    builder.Key("HX000001").Name("lobby").Port("80").Ip("10.77.1.100").Mac("00-48-58-00-00-01");
    // The builder has no named setter for netmask and gateway, so the array itself goes to Set,
    // which deduces its width.
    builder.Set(builder.record.netmask, "255.255.255.0");
    builder.Set(builder.record.gateway, "10.77.1.1");
    return builder;
}

// Swaps the process-wide code page, credential store and message box for controlled ones. A test
// must call Open before the other helpers, because they use the dialog without a null check.
class SetHxwsDlgTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        platform::SetAnsiCodePage(u"936"_s);
        auto store = std::make_shared<platform::MemoryCredentialStore>();
        // The store is filled before any dialog exists, so that the password box can show "preset"
        // on opening.
        store->write(QString::fromUtf16(platform::kDefaultHxwsPasswordKey), u"preset"_s);
        platform::SetCredentialStore(store);
        // Answers each message box at once, so a click on OK returns to the test instead of
        // waiting for someone to close the box.
        platform::skin::SetMessageBoxHook(
            [this](QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
                // The flags are written in hexadecimal: caption 提示, text 参数已保存 and flags 0x40
                // become "提示|参数已保存|40".
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                // One box with another owner turns this false for the rest of the test. The dialog
                // pointer is read when the box appears, not when the hook is installed.
                ownedByDialog = ownedByDialog && owner == dialog.get();
                return platform::skin::kResultOk;
            });
    }

    void TearDown() override
    {
        // The dialog goes first, while the hook, store and configuration are still in place. The
        // hook captures this fixture, so it must be removed before the fixture dies.
        dialog.reset();
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        CAppConfig::ReleaseInstance();
    }

    // The record is assigned between construction and show, so the dialog already has it when it
    // first appears.
    void Open(const HxwsDeviceInfo &device = Lobby())
    {
        dialog = std::make_unique<CSetHxwsDlg>();
        dialog->device = device;
        dialog->show();
    }

    // The cast gives null when the control is of another class, and the callers use the result
    // unchecked, so Control has to fit the id.
    template <typename Control = QWidget> Control *Item(int id) const
    {
        return qobject_cast<Control *>(GetDlgItem(dialog.get(), id));
    }

    void Click(int id) { QTest::mouseClick(Item(id), Qt::LeftButton); }

    // Select-all and Delete empty the field first, so typing an empty string leaves it empty.
    // Single key events also pass through any validator the field has, which setText would bypass.
    void Type(int id, const QString &text)
    {
        auto *edit = Item<QLineEdit>(id);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar key : text)
            TypeKey(edit, key);
    }

    // Keys beyond ASCII (a Chinese name) arrive as text, like an input method's.
    static void TypeKey(QWidget *widget, QChar key)
    {
        // toLatin1 turns a character outside Latin-1, such as 大, into zero, so such a character
        // travels as the text of an unknown key instead.
        if (key.unicode() < 0x80)
            QTest::keyClick(widget, key.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(key),
                                Qt::NoModifier);
    }

    void TypeAddress(int id, const QString &address)
    {
        // A dot moves the focus to the next field, so each key goes where the focus is.
        auto *control = Item<CIPAddressCtrl>(id);
        control->ClearAddress();
        // Without this the first digits would go to whichever control had the focus, for instance
        // the check box just clicked.
        control->Field(0)->setFocus();
        for (const QChar key : address)
            TypeKey(dialog->focusWidget(), key);
    }

    bool Editable(int id) const { return Item(id)->isEnabled(); }
    bool Ticked(int id) const { return Item<QCheckBox>(id)->isChecked(); }

    // The boxes shown since the test began, oldest first, each as "caption|text|flags".
    QStringList messages;
    bool ownedByDialog = true;
    std::unique_ptr<CSetHxwsDlg> dialog;
};

TEST_F(SetHxwsDlgTest, LoadsTheDeviceOnBothSidesWithNameAndPortEditable)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), u"专业型设备配置"_s);
    for (int id : {Id::IDC_OLD_NAME, Id::IDC_NEW_NAME})
        EXPECT_EQ(Item<QLineEdit>(id)->text(), u"lobby"_s);
    for (int id : {Id::IDC_OLD_MAC, Id::IDC_NEW_MAC})
        EXPECT_EQ(Item<QLineEdit>(id)->text(), u"00-48-58-00-00-01"_s);
    for (int id : {Id::IDC_OLD_HTTP_PORT, Id::IDC_NEW_HTTP_PORT})
        EXPECT_EQ(Item<QLineEdit>(id)->text(), u"80"_s);
    for (int id : {Id::IDC_OLD_IP, Id::IDC_NEW_IP})
        EXPECT_EQ(Item<CIPAddressCtrl>(id)->GetWindowText(), u"10.77.1.100"_s);
    for (int id : {Id::IDC_OLD_GATEWAY, Id::IDC_NEW_GATEWAY})
        EXPECT_EQ(Item<CIPAddressCtrl>(id)->GetWindowText(), u"10.77.1.1"_s);
    for (int id : {Id::IDC_OLD_NETMASK, Id::IDC_NEW_NETMASK})
        EXPECT_EQ(Item<CIPAddressCtrl>(id)->GetWindowText(), u"255.255.255.0"_s);
    // The fixture stores a password but no user name, so "user" is what the dialog offers by
    // itself.
    EXPECT_EQ(Item<QLineEdit>(Id::IDC_USER)->text(), u"user"_s);
    EXPECT_EQ(Item<QLineEdit>(Id::IDC_PASSWORD)->text(), u"preset"_s);
    EXPECT_EQ(Item<QLineEdit>(Id::IDC_PASSWORD)->echoMode(), QLineEdit::Password);

    // All the old-side fields are locked, and so are the new MAC and the new IP group, whose check
    // boxes start unticked.
    for (int id : {Id::IDC_OLD_NAME, Id::IDC_OLD_MAC, Id::IDC_OLD_HTTP_PORT, Id::IDC_OLD_IP,
                   Id::IDC_OLD_GATEWAY, Id::IDC_OLD_NETMASK, Id::IDC_NEW_MAC, Id::IDC_NEW_IP,
                   Id::IDC_NEW_GATEWAY, Id::IDC_NEW_NETMASK})
        EXPECT_FALSE(Editable(id)) << id;
    EXPECT_TRUE(Editable(Id::IDC_NEW_NAME));
    EXPECT_TRUE(Editable(Id::IDC_NEW_HTTP_PORT));
    EXPECT_TRUE(Ticked(Id::IDC_CHECK_NAME));
    EXPECT_TRUE(Ticked(Id::IDC_CHECK_HTTP_PORT));
    EXPECT_FALSE(Ticked(Id::IDC_CHECK_MAC));
    EXPECT_FALSE(Ticked(Id::IDC_CHECK_IP));
}

TEST_F(SetHxwsDlgTest, MacPortAndIpGroupExcludeOneAnotherWhileTheNameStandsAlone)
{
    Open();
    // The port box starts ticked, so this one click must both enable the MAC and switch the port
    // off.
    Click(Id::IDC_CHECK_MAC);
    EXPECT_TRUE(Editable(Id::IDC_NEW_MAC) && Ticked(Id::IDC_CHECK_MAC));
    EXPECT_FALSE(Editable(Id::IDC_NEW_HTTP_PORT) || Ticked(Id::IDC_CHECK_HTTP_PORT));
    EXPECT_TRUE(Editable(Id::IDC_NEW_NAME) && Ticked(Id::IDC_CHECK_NAME));

    Click(Id::IDC_CHECK_IP);
    for (int id : {Id::IDC_NEW_IP, Id::IDC_NEW_GATEWAY, Id::IDC_NEW_NETMASK})
        EXPECT_TRUE(Editable(id)) << id;
    EXPECT_TRUE(Ticked(Id::IDC_CHECK_IP));
    EXPECT_FALSE(Editable(Id::IDC_NEW_MAC) || Ticked(Id::IDC_CHECK_MAC));

    Click(Id::IDC_CHECK_IP); // a second click flips the group back
    EXPECT_FALSE(Editable(Id::IDC_NEW_IP) || Ticked(Id::IDC_CHECK_IP));
    Click(Id::IDC_CHECK_MAC);
    Click(Id::IDC_CHECK_MAC);
    EXPECT_FALSE(Editable(Id::IDC_NEW_MAC) || Ticked(Id::IDC_CHECK_MAC));

    Click(Id::IDC_CHECK_NAME);
    EXPECT_FALSE(Editable(Id::IDC_NEW_NAME) || Ticked(Id::IDC_CHECK_NAME));
    EXPECT_EQ(dialog->nameEnabled, 0);
    // The three exclusive settings may all be off at once, unlike radio buttons: the port,
    // switched off by the first MAC click, does not come back when the others are cleared.
    EXPECT_EQ(dialog->macEnabled + dialog->ipEnabled + dialog->portEnabled, 0);
}

// Declared ahead because OkCase holds a callback on the fixture, while the fixture is itself
// parameterised by OkCase.
class SetHxwsDlgOkTest;

// One user's input, what OK answers, and whether the dialog then ends.
struct OkCase {
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char *label;
    // Runs on the open dialog, just before OK is clicked.
    std::function<void(SetHxwsDlgOkTest *)> input;
    QString message;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the bytes of
// the struct.
void PrintTo(const OkCase &okCase, std::ostream *out)
{
    *out << okCase.label;
}

class SetHxwsDlgOkTest : public SetHxwsDlgTest, public ::testing::WithParamInterface<OkCase>
{
public:
    // The new MAC field is disabled until its box is ticked, and ticking it also disables the
    // port. Call it once per dialog, since a second click unticks the box, and type any port
    // before it.
    void TypeMac(const QString &mac)
    {
        Click(Id::IDC_CHECK_MAC);
        Type(Id::IDC_NEW_MAC, mac);
    }
    void TypePort(const QString &port) { Type(Id::IDC_NEW_HTTP_PORT, port); }
    void TypeName(const QString &name) { Type(Id::IDC_NEW_NAME, name); }
    // Both values differ from the "user" and "preset" shown on opening, so the case using them
    // proves that new credentials alone do not count as a change.
    void TypeCredentials()
    {
        Type(Id::IDC_USER, u"admin"_s);
        Type(Id::IDC_PASSWORD, u"other"_s);
    }
};

// The last part is the box's flags in hexadecimal: the two MAC refusals carry 0x10, the other
// messages 0x40.
const QString kMacLength = u"提示|Mac format error, should be XX-XX-XX-XX-XX-XX|10"_s;
const QString kMacDigit = u"提示|Mac format error, some is not number !|10"_s;
const QString kNameEmpty = u"提示|新名字为空|40"_s;
const QString kPortRange = u"提示|Port should be from 1 to 65535|40"_s;
const QString kUnchanged = u"提示|参数未更改|40"_s;
const QString kSaved = u"提示|参数已保存|40"_s;

using T = SetHxwsDlgOkTest;

// Together the cases fix the order of the checks as MAC, name, port, then whether anything
// changed. A MAC must have 17 characters, so 12 or 18 give the length message, while a wrong digit
// or a dot as separator within 17 gives the other one.
const OkCase kOkCases[] = {
    {"DashedMac", [](T *t) { t->TypeMac(u"00-11-22-33-44-55"_s); }, kSaved, true},
    {"ColonMac", [](T *t) { t->TypeMac(u"00:11:22:33:44:55"_s); }, kSaved, true},
    {"MixedMac", [](T *t) { t->TypeMac(u"00-11:22-33:44-5f"_s); }, kSaved, true},
    {"BareMac", [](T *t) { t->TypeMac(u"001122334455"_s); }, kMacLength, false},
    {"LongMac", [](T *t) { t->TypeMac(u"00-11-22-33-44-55-"_s); }, kMacLength, false},
    {"LetterG", [](T *t) { t->TypeMac(u"00-11-22-33-44-5G"_s); }, kMacDigit, false},
    {"DotSeparator", [](T *t) { t->TypeMac(u"00.11-22-33-44-55"_s); }, kMacDigit, false},
    {"MacBeforeName",
     [](T *t) {
         // Both entries are wrong, an empty name and a five-character MAC, and only the MAC is
         // reported.
         t->TypeName(QString());
         t->TypeMac(u"00-11"_s);
     },
     kMacLength, false},
    {"EmptyName", [](T *t) { t->TypeName(QString()); }, kNameEmpty, false},
    {"NameBeforePort",
     [](T *t) {
         t->TypeName(QString());
         t->TypePort(u"0"_s);
     },
     kNameEmpty, false},
    {"Port65535", [](T *t) { t->TypePort(u"65535"_s); }, kSaved, true},
    {"Port65536", [](T *t) { t->TypePort(u"65536"_s); }, kPortRange, false},
    {"Port0", [](T *t) { t->TypePort(u"0"_s); }, kPortRange, false},
    {"NegativePort", [](T *t) { t->TypePort(u"-80"_s); }, kPortRange, false},
    {"PortText", [](T *t) { t->TypePort(u"abc"_s); }, kPortRange, false},
    {"Unchanged", [](T *) {}, kUnchanged, false},
    {"OnlyCredentials", [](T *t) { t->TypeCredentials(); }, kUnchanged, false},
    {"PortWithLeadingZeroIsTheSame", [](T *t) { t->TypePort(u"080"_s); }, kUnchanged, false},
    {"NewGateway",
     [](T *t) {
         // The gateway is disabled until the IP box is ticked. Changing it alone, with the IP and
         // netmask left as they were, is enough to save.
         t->Click(Id::IDC_CHECK_IP);
         t->TypeAddress(Id::IDC_NEW_GATEWAY, u"10.77.1.254"_s);
     },
     kSaved, true},
};

TEST_P(SetHxwsDlgOkTest, AnswersOkWithOneMessage)
{
    Open();
    GetParam().input(this);
    Click(Id::IDOK);
    // Comparing the whole list also fails on a second message or on none.
    EXPECT_EQ(messages, QStringList{GetParam().message});
    EXPECT_TRUE(ownedByDialog);
    EXPECT_EQ(dialog->result() == QDialog::Accepted, GetParam().accepted);
    // QDialog's result is Rejected even before the dialog ends, so visibility is what tells a
    // refused OK from a closed dialog.
    EXPECT_EQ(dialog->isVisible(), !GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetHxwsDlgOkTest, ::testing::ValuesIn(kOkCases),
                         [](const auto &info) { return std::string(info.param.label); });

// A device that reports a MAC not in the checked form cannot be saved until
// the user ticks the MAC box and corrects it.
TEST_F(SetHxwsDlgTest, AMalformedReportedMacBlocksOkUntilCorrected)
{
    HxwsDeviceInfo device = Lobby();
    // The braces start the builder from a copy of the lobby record, and only the MAC is replaced,
    // by ten characters without separators.
    Open(HxwsRecordBuilder{device}.Mac("0048580001"));
    Type(Id::IDC_NEW_NAME, u"hall"_s);
    Click(Id::IDOK);
    // The MAC is checked although its box is not ticked and only the name was changed.
    EXPECT_EQ(messages, QStringList{kMacLength});
    Click(Id::IDC_CHECK_MAC);
    Type(Id::IDC_NEW_MAC, u"00-48-58-00-00-01"_s);
    Click(Id::IDOK);
    // The earlier refusal is still first in the list, so only the last entry is compared.
    EXPECT_EQ(messages.last(), kSaved);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(SetHxwsDlgTest, CancelEndsWithoutAMessage)
{
    Open();
    Type(Id::IDC_NEW_NAME, u"hall"_s);
    Click(Id::IDCANCEL);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(messages.isEmpty());
}

// What the library's configure call reads, copied while the buffers exist.
struct Received {
    std::string user, password, name, ip, netmask, mac, gateway, port;
    // Kept to compare addresses: the call must get the dialog's own record, not a copy of it.
    const void *device = nullptr;
};

// Receive is passed as a plain function with no pointer to the test, so it leaves its findings
// here.
Received received;

// A field filled to its full width has no terminator, so the search for one stops at the width.
std::string Text(const char *bytes, std::size_t width)
{
    return std::string(bytes, strnlen(bytes, width));
}

// Takes the place of the library's configure call. The port and the other settings come under
// different codes, so the results of several calls add up in `received`.
int SEARCHLIB_CALL Receive(SearchLibHandle, const SearchLibCommandTarget *target, int code,
                           const void *data)
{
    received.device = target->device;
    received.user = Text(target->user, kHxwsTextBufferSize);
    received.password = Text(target->password, kHxwsTextBufferSize);
    const char *bytes = static_cast<const char *>(data);
    // Here the data is the port's text and not part of a device record, so the record arithmetic
    // below must not be reached.
    if (code == SEARCHLIB_COMMAND_HTTP_PORT) {
        received.port = Text(bytes, kHxwsTextBufferSize);
        return 0;
    }
    // The other data points at the ip member inside a record; stepping back by that member's
    // offset gives the start of the record, from which name, MAC and the rest can be read.
    const auto *block =
        reinterpret_cast<const HxwsDeviceInfo *>(bytes - offsetof(HxwsDeviceInfo, ip));
    received.name = HxwsFieldText(block->name);
    received.ip = HxwsFieldText(block->ip);
    received.netmask = HxwsFieldText(block->netmask);
    received.mac = HxwsFieldText(block->mac);
    received.gateway = HxwsFieldText(block->gateway);
    return 0;
}

// Every new field is sent, also one greyed after it was typed; user and
// password are cut to 31 characters.
TEST_F(SetHxwsDlgTest, OkHandsBackTheTypedValuesAsTheConfigureCallReceivesThem)
{
    Open();
    Type(Id::IDC_NEW_NAME, u"大厅"_s);
    Click(Id::IDC_CHECK_IP);
    TypeAddress(Id::IDC_NEW_IP, u"10.77.1.150"_s);
    TypeAddress(Id::IDC_NEW_NETMASK, u"255.255.0.0"_s);
    TypeAddress(Id::IDC_NEW_GATEWAY, u"10.77.1.254"_s);
    // Greys the three addresses just typed, which must still arrive.
    Click(Id::IDC_CHECK_MAC);
    Type(Id::IDC_NEW_MAC, u"00:48:58:00:00:99"_s);
    Click(Id::IDC_CHECK_HTTP_PORT); // greys the MAC just typed
    Type(Id::IDC_NEW_HTTP_PORT, u"8081"_s);
    Type(Id::IDC_USER, u"admin"_s);
    // Four characters more than the 31 that are expected to arrive.
    Type(Id::IDC_PASSWORD, QString(35, u'p'));
    Click(Id::IDOK);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    // Receive stands where the library's function would, so the buffers are read as the library
    // would get them.
    SendHxwsConfiguration(nullptr, dialog->device, dialog->AcceptedValues(), &Receive);
    EXPECT_EQ(received.device, &dialog->device);
    EXPECT_EQ(received.user, "admin");
    EXPECT_EQ(received.password, std::string(31, 'p'));
    EXPECT_EQ(received.name, "\xB4\xF3\xCC\xFC"); // 大厅 in code page 936
    EXPECT_EQ(received.ip, "10.77.1.150");
    EXPECT_EQ(received.netmask, "255.255.0.0");
    EXPECT_EQ(received.gateway, "10.77.1.254");
    // The colons arrive as typed; they are not turned into dashes.
    EXPECT_EQ(received.mac, "00:48:58:00:00:99");
    EXPECT_EQ(received.port, "8081");
}

TEST_F(SetHxwsDlgTest, TabFollowsReadingOrder)
{
    Open();
    EXPECT_EQ(reading_order::TabBreak(dialog.get(), 5), "");
}

} // namespace
