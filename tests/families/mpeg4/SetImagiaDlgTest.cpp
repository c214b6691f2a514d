// The MPEG4 settings dialog driven as a user drives it: typing, ticking,
// pressing buttons. Requests are captured at the dialog's send seam and
// compared byte for byte; message boxes are captured through the skin kit.
#include "CIPAddressCtrl.h"
#include "CSetImagiaDlg.h"
#include "DialogItems.h"
#include "ImagiaRequest.h"
#include "ReadingOrder.h"
#include "SkinKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

using Dlg = CSetImagiaDlg;

// Tests compare the flags as a whole, so any further bit set by the dialog makes them fail.
constexpr unsigned kInformation = 0x40;
constexpr unsigned kError = 0x10;

struct Message {
    QString text;
    QString caption;
    unsigned flags;
};

// Copies at most capacity - 1 units and writes no terminator, so the field must be zeroed
// beforehand. A text of 60 units in a field of 50 keeps its first 49.
void CopyText(char16_t *field, int capacity, const QString &text)
{
    const auto units = std::min<qsizetype>(text.size(), capacity - 1);
    std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), units, field);
}

ImagiaDeviceInfo Device(const QString &name)
{
    ImagiaDeviceInfo device;
    CopyText(device.name, ImagiaDeviceInfo::kNameUnits, name);
    CopyText(device.mac, ImagiaDeviceInfo::kShortUnits, u"00-11-22-33-44-55"_s);
    CopyText(device.address, ImagiaDeviceInfo::kShortUnits, u"192.168.1.20:80"_s);
    CopyText(device.netmask, ImagiaDeviceInfo::kShortUnits, u"255.255.255.0"_s);
    CopyText(device.gateway, ImagiaDeviceInfo::kShortUnits, u"192.168.1.1"_s);
    device.httpPort = 80;
    return device;
}

// The password as the devices expect it on the wire.
QByteArray Scrambled(const QByteArray &plain)
{
    // The vector starts zeroed and is one byte longer than the password, because the result is
    // read back below as a zero-terminated string.
    std::vector<unsigned char> out(static_cast<std::size_t>(plain.size()) + 1);
    imagia::ScramblePassword(static_cast<int>(plain.size()), out.data(),
                             reinterpret_cast<const unsigned char *>(plain.constData()));
    return QByteArray(reinterpret_cast<const char *>(out.data()));
}

class SetImagiaDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The hook answers OK at once, so no box waits for a user and the click that raised it
        // returns to the test.
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &caption, unsigned flags) {
                messages.push_back({text, caption, flags});
                return platform::skin::kResultOk;
            });
    }

    // The hook captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { platform::skin::SetMessageBoxHook({}); }

    // Opens the dialog on a device named `name` ("cam-front-01" by default).
    void Open(const QString &name = u"cam-front-01"_s)
    {
        // A further call replaces the dialog but leaves `messages` and `sent` as they are; tests
        // that open several dialogs rely on TakeMessage() or clear `sent` themselves. The record
        // is assigned after construction, so the boxes can only be filled from it later, and it
        // must be in place before show().
        dialog = std::make_unique<Dlg>();
        dialog->device = Device(name);
        // The sender reads sendSucceeds on each call, so a test may change it after Open(). A
        // request is recorded even when the sender then reports failure.
        dialog->SetRequestSender([this](const QByteArray &request) {
            sent.push_back(request);
            return sendSucceeds;
        });
        dialog->show();
    }

    // Gives null when no control has this id or when it is of another class. The helpers below use
    // the result unchecked, so they need an id of the matching kind.
    template <typename Control = QWidget> Control *Item(int id) const
    {
        return dynamic_cast<Control *>(GetDlgItem(dialog.get(), id));
    }

    QLineEdit *Edit(int id) const { return Item<QLineEdit>(id); }
    CIPAddressCtrl *Address(int id) const { return Item<CIPAddressCtrl>(id); }
    QCheckBox *Check(int id) const { return Item<QCheckBox>(id); }

    void Click(int id) const { QTest::mouseClick(Item(id), Qt::LeftButton); }

    void Type(int id, const QString &text) const
    {
        QLineEdit *edit = Edit(id);
        edit->clear();
        TypeInto(edit, text);
    }

    // Keys for plain ASCII; other characters come, as from an input method, committed.
    static void TypeInto(QWidget *box, const QString &text)
    {
        // An empty text counts as ASCII and types no key, so Type() with an empty string leaves
        // the box cleared.
        const bool ascii =
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            QTest::keyClicks(box, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }

    // Types each part of a dotted address into its field.
    void TypeAddress(int id, const QString &text) const
    {
        CIPAddressCtrl *control = Address(id);
        control->ClearAddress();
        const QStringList parts = text.split(u'.');
        for (int field = 0; field < parts.size(); ++field)
            QTest::keyClicks(control->Field(field), parts[field]);
    }

    // The one message shown since the last call.
    Message TakeMessage()
    {
        // A fatal assertion is not possible in a function that returns a value, so with no message
        // an empty one is returned and the caption check fails as well. Clearing the list lets the
        // next call count from zero.
        EXPECT_EQ(messages.size(), 1u);
        const Message last = messages.empty() ? Message{} : messages.back();
        messages.clear();
        EXPECT_EQ(last.caption, u"提示"_s);
        return last;
    }

    // Rejected is also the result of a dialog that has not finished yet, so the visibility is what
    // proves the closing. A successful change is expected to end with Rejected too, not with
    // Accepted.
    bool Closed() const { return !dialog->isVisible() && dialog->result() == QDialog::Rejected; }

    std::unique_ptr<Dlg> dialog;
    std::vector<Message> messages;
    std::vector<QByteArray> sent;
    bool sendSucceeds = true;
};

TEST_F(SetImagiaDlgTest, OpensWithTheDeviceAndOnlyTheNameRowEditable)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), u"MPEG4设备配置"_s);
    EXPECT_EQ(Edit(Dlg::IDC_OLD_NAME)->text(), u"cam-front-01"_s);
    EXPECT_EQ(Edit(Dlg::IDC_OLD_MAC)->text(), u"00-11-22-33-44-55"_s);
    EXPECT_EQ(Edit(Dlg::IDC_OLD_HTTP_PORT)->text(), u"80"_s);
    EXPECT_EQ(Address(Dlg::IDC_OLD_IP)->GetWindowText(), u"192.168.1.20"_s);
    EXPECT_EQ(Address(Dlg::IDC_NEW_IP)->GetWindowText(), u"192.168.1.20"_s);
    EXPECT_EQ(Address(Dlg::IDC_NEW_GATEWAY)->GetWindowText(), u"192.168.1.1"_s);
    EXPECT_EQ(Address(Dlg::IDC_NEW_NETMASK)->GetWindowText(), u"255.255.255.0"_s);
    EXPECT_EQ(Edit(Dlg::IDC_NEW_NAME)->text(), u"cam-front-01"_s);
    EXPECT_EQ(Edit(Dlg::IDC_NEW_MAC)->text(), u"00-11-22-33-44-55"_s);
    EXPECT_EQ(Edit(Dlg::IDC_USER)->text(), u"admin"_s);
    EXPECT_EQ(Edit(Dlg::IDC_PASSWORD)->echoMode(), QLineEdit::Password);

    // The list holds boxes and buttons alike; the id printed on failure tells which one was
    // enabled.
    for (int id :
         {Dlg::IDC_OLD_NAME, Dlg::IDC_OLD_MAC, Dlg::IDC_OLD_HTTP_PORT, Dlg::IDC_OLD_IP,
          Dlg::IDC_OLD_GATEWAY, Dlg::IDC_OLD_NETMASK, Dlg::IDC_NEW_MAC, Dlg::IDC_NEW_HTTP_PORT,
          Dlg::IDC_NEW_IP, Dlg::IDC_NEW_GATEWAY, Dlg::IDC_NEW_NETMASK, Dlg::IDC_CHANGE_MAC,
          Dlg::IDC_CHANGE_HTTP_PORT, Dlg::IDC_CHANGE_IP})
        EXPECT_FALSE(Item(id)->isEnabled()) << id;
    EXPECT_TRUE(Edit(Dlg::IDC_NEW_NAME)->isEnabled());
    EXPECT_TRUE(Item(Dlg::IDC_CHANGE_NAME)->isEnabled());
    EXPECT_TRUE(Check(Dlg::IDC_CHECK_NAME)->isChecked());
    EXPECT_FALSE(Item(Dlg::IDOK)->isVisible());
}

// The default name of Open() falls under this rule: "cam-front-01" gives "cam-front", the password
// that later tests expect, scrambled, in their requests.
TEST_F(SetImagiaDlgTest, PasswordIsTheNameUpToItsLastDash)
{
    const struct {
        QString name;
        QString password;
    } cases[] = {
        {u"cam-front"_s, u"cam"_s},
        {u"camfront"_s, QString()},
        {u"cam-front-01"_s, u"cam-front"_s},
    };
    for (const auto &c : cases) {
        Open(c.name);
        EXPECT_EQ(Edit(Dlg::IDC_PASSWORD)->text(), c.password) << c.name.toStdString();
    }
}

TEST_F(SetImagiaDlgTest, MacPortAndIpRowsExcludeOneAnotherButKeepTheirButtons)
{
    Open();
    Click(Dlg::IDC_CHECK_MAC);
    EXPECT_TRUE(Edit(Dlg::IDC_NEW_MAC)->isEnabled());
    EXPECT_TRUE(Item(Dlg::IDC_CHANGE_MAC)->isEnabled());
    // The text must be typed now, while the row is ticked. The end of the test expects it to
    // outlast the disabling of its box.
    Type(Dlg::IDC_NEW_MAC, u"00-11-22-33-44-66"_s);

    Click(Dlg::IDC_CHECK_HTTP_PORT);
    EXPECT_FALSE(Edit(Dlg::IDC_NEW_MAC)->isEnabled());
    EXPECT_FALSE(Check(Dlg::IDC_CHECK_MAC)->isChecked());
    EXPECT_TRUE(Edit(Dlg::IDC_NEW_HTTP_PORT)->isEnabled());
    EXPECT_TRUE(Item(Dlg::IDC_CHANGE_HTTP_PORT)->isEnabled());
    // Ticking the port row unticks the MAC row and disables its box but not its button. A button
    // goes dark only when its own row is unticked by hand, as the IP and name rows show below.
    EXPECT_TRUE(Item(Dlg::IDC_CHANGE_MAC)->isEnabled());

    Click(Dlg::IDC_CHECK_IP);
    EXPECT_FALSE(Edit(Dlg::IDC_NEW_HTTP_PORT)->isEnabled());
    for (int id : {Dlg::IDC_NEW_IP, Dlg::IDC_NEW_GATEWAY, Dlg::IDC_NEW_NETMASK})
        EXPECT_TRUE(Item(id)->isEnabled()) << id;
    Click(Dlg::IDC_CHECK_IP);
    EXPECT_FALSE(Address(Dlg::IDC_NEW_IP)->isEnabled());
    EXPECT_FALSE(Item(Dlg::IDC_CHANGE_IP)->isEnabled());

    // The name row is independent of the others.
    Click(Dlg::IDC_CHECK_NAME);
    EXPECT_FALSE(Edit(Dlg::IDC_NEW_NAME)->isEnabled());
    EXPECT_FALSE(Item(Dlg::IDC_CHANGE_NAME)->isEnabled());
    EXPECT_TRUE(Item(Dlg::IDC_CHANGE_HTTP_PORT)->isEnabled());

    // The MAC button, left enabled, still sends what its disabled box holds.
    Click(Dlg::IDC_CHANGE_MAC);
    // The device's own MAC comes first as the target, then the text typed before the rows changed.
    // The comparison stops at the user name, ahead of the scrambled password.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].startsWith("IMAGIAQUERY,2,00-11-22-33-44-55,00-11-22-33-44-66,admin,"));
}

// Every refusal leaves the dialog open, sends nothing and names the fault.
TEST_F(SetImagiaDlgTest, InvalidOrUnchangedInputIsRefusedWithItsMessage)
{
    // A check of 0 means no click, since the name row starts ticked and a click would untick it; a
    // box of 0 leaves the values as loaded. MAC texts of 16 and 18 characters get the format
    // message, while those of 17 with a wrong character or a misplaced dash get the other one. "
    // 80" is read as 80 and so counts as unchanged. The 51 name characters take two bytes each in
    // GBK, 102 in all, whereas 99 plain letters pass this check in a later test.
    const struct {
        int check;
        int box;
        QString text;
        int button;
        QString message;
        unsigned flags;
    } cases[] = {
        {0, Dlg::IDC_NEW_NAME, QString(), Dlg::IDC_CHANGE_NAME, u"新名字为空"_s, kInformation},
        {0, Dlg::IDC_NEW_NAME, u"cam-front-01"_s, Dlg::IDC_CHANGE_NAME, u"名字未更改"_s,
         kInformation},
        {0, Dlg::IDC_NEW_NAME, QString(51, u'名'), Dlg::IDC_CHANGE_NAME, u"新名字过长"_s,
         kInformation},
        {Dlg::IDC_CHECK_MAC, Dlg::IDC_NEW_MAC, u"00-11-22-33-44-5"_s, Dlg::IDC_CHANGE_MAC,
         u"Mac format error, should be XX-XX-XX-XX-XX-XX"_s, kError},
        {Dlg::IDC_CHECK_MAC, Dlg::IDC_NEW_MAC, u"00-11-22-33-44-555"_s, Dlg::IDC_CHANGE_MAC,
         u"Mac format error, should be XX-XX-XX-XX-XX-XX"_s, kError},
        {Dlg::IDC_CHECK_MAC, Dlg::IDC_NEW_MAC, u"00-11-22-33-44-5G"_s, Dlg::IDC_CHANGE_MAC,
         u"Mac format error, some is not number !"_s, kError},
        {Dlg::IDC_CHECK_MAC, Dlg::IDC_NEW_MAC, u"00:11:22:33:44:55"_s, Dlg::IDC_CHANGE_MAC,
         u"Mac format error, some is not number !"_s, kError},
        {Dlg::IDC_CHECK_MAC, Dlg::IDC_NEW_MAC, u"0-011-22-33-44-55"_s, Dlg::IDC_CHANGE_MAC,
         u"Mac format error, some is not number !"_s, kError},
        {Dlg::IDC_CHECK_MAC, Dlg::IDC_NEW_MAC, u"00-11-22-33-44-55"_s, Dlg::IDC_CHANGE_MAC,
         u" MAC地址未更改"_s, kInformation},
        {Dlg::IDC_CHECK_HTTP_PORT, Dlg::IDC_NEW_HTTP_PORT, u"0"_s, Dlg::IDC_CHANGE_HTTP_PORT,
         u"Port should be from 1 to 65535"_s, kInformation},
        {Dlg::IDC_CHECK_HTTP_PORT, Dlg::IDC_NEW_HTTP_PORT, u"65536"_s, Dlg::IDC_CHANGE_HTTP_PORT,
         u"Port should be from 1 to 65535"_s, kInformation},
        {Dlg::IDC_CHECK_HTTP_PORT, Dlg::IDC_NEW_HTTP_PORT, QString(), Dlg::IDC_CHANGE_HTTP_PORT,
         u"Port should be from 1 to 65535"_s, kInformation},
        {Dlg::IDC_CHECK_HTTP_PORT, Dlg::IDC_NEW_HTTP_PORT, u"80x"_s, Dlg::IDC_CHANGE_HTTP_PORT,
         u"Port should be from 1 to 65535"_s, kInformation},
        {Dlg::IDC_CHECK_HTTP_PORT, Dlg::IDC_NEW_HTTP_PORT, u" 80"_s, Dlg::IDC_CHANGE_HTTP_PORT,
         u"端口未更改"_s, kInformation},
        {Dlg::IDC_CHECK_IP, 0, QString(), Dlg::IDC_CHANGE_IP, u"IP未更改"_s, kInformation},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " -> " + c.message.toStdString());
        // A new dialog for each case keeps ticks and typed text from leaking into the next. `sent`
        // needs no clearing, because it must stay empty through the whole loop.
        Open();
        if (c.check)
            Click(c.check);
        if (c.box)
            Type(c.box, c.text);
        Click(c.button);
        const Message shown = TakeMessage();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.flags, c.flags);
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(SetImagiaDlgTest, EachChangeSendsItsRequestReportsAndCloses)
{
    // Built once for all cases, as each opens the same default device: user "admin" and the
    // password taken from its name.
    const QByteArray credentials = "admin," + Scrambled("cam-front");
    const QByteArray target = "00-11-22-33-44-55,";
    // The entry step is a function because the address row is typed field by field and the others
    // as one text. It runs after the tick, since these boxes are disabled until then. The expected
    // name is 大门 in GBK, two bytes a character. The IP case types only a gateway, yet its request
    // carries address, netmask and gateway together.
    const struct {
        int check;
        std::function<void()> enter;
        int button;
        QByteArray request;
        QString message;
    } cases[] = {
        {0, [this] { Type(Dlg::IDC_NEW_NAME, u"大门"_s); }, Dlg::IDC_CHANGE_NAME,
         "IMAGIAQUERY,3," + target + "\xb4\xf3\xc3\xc5," + credentials,
         u"已设置新名称,摄像头开始重启，请稍等！"_s},
        {Dlg::IDC_CHECK_MAC, [this] { Type(Dlg::IDC_NEW_MAC, u"00-11-22-33-44-5a"_s); },
         Dlg::IDC_CHANGE_MAC, "IMAGIAQUERY,2," + target + "00-11-22-33-44-5a," + credentials,
         u"已设置新的MAC地址,摄像头开始重启，请稍等！"_s},
        {Dlg::IDC_CHECK_HTTP_PORT, [this] { Type(Dlg::IDC_NEW_HTTP_PORT, u"65535"_s); },
         Dlg::IDC_CHANGE_HTTP_PORT, "IMAGIAQUERY,4," + target + "65535," + credentials,
         u"新端口已设置,摄像头开始重启，请稍等！"_s},
        {Dlg::IDC_CHECK_IP, [this] { TypeAddress(Dlg::IDC_NEW_GATEWAY, u"192.168.1.254"_s); },
         Dlg::IDC_CHANGE_IP,
         "IMAGIAQUERY,1," + target + "192.168.1.20,255.255.255.0,192.168.1.254," + credentials,
         u"已设置新IP，摄像头开始重启，请稍等！"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Open();
        // Drops the request of the previous case, so the count below is that of this case alone.
        sent.clear();
        if (c.check)
            Click(c.check);
        c.enter();
        Click(c.button);
        // This check is fatal because the next line reads the first element, which an empty vector
        // does not have.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.request);
        const Message shown = TakeMessage();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.flags, kInformation);
        EXPECT_TRUE(Closed());
    }
}

TEST_F(SetImagiaDlgTest, CredentialsTypedByTheUserGoWithTheRequest)
{
    Open();
    Type(Dlg::IDC_USER, u"operator"_s);
    // The password contains a comma, which also separates the fields of the request. It is
    // expected to reach the scrambler whole, with no escaping.
    Type(Dlg::IDC_PASSWORD, u"pa,ss"_s);
    Type(Dlg::IDC_NEW_NAME, u"gate"_s);
    Click(Dlg::IDC_CHANGE_NAME);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "IMAGIAQUERY,3,00-11-22-33-44-55,gate,operator," + Scrambled("pa,ss"));
}

TEST_F(SetImagiaDlgTest, RestoreDefaultsSendsTheNewMacBoxAndStaysOpen)
{
    Open();
    Click(Dlg::IDC_CHECK_MAC);
    Type(Dlg::IDC_NEW_MAC, u"AA-BB"_s);
    // The second click unticks the row, which disables the box but keeps its text. "AA-BB" would
    // fail the checks behind the MAC button, so its arrival in the request shows that restoring
    // takes the box as it stands.
    Click(Dlg::IDC_CHECK_MAC);
    ASSERT_FALSE(Edit(Dlg::IDC_NEW_MAC)->isEnabled());

    Click(Dlg::IDC_RESTORE_DEFAULTS);
    ASSERT_EQ(sent.size(), 1u);
    // This request has a single MAC field, filled from the new MAC box. The device's own MAC does
    // not appear in it.
    EXPECT_EQ(sent[0], "IMAGIAQUERY,6,AA-BB,admin," + Scrambled("cam-front"));
    const Message shown = TakeMessage();
    EXPECT_EQ(shown.text, u"已将设备恢复默认设置！"_s);
    EXPECT_EQ(shown.flags, kInformation);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SetImagiaDlgTest, EnterInAnyBoxNeitherClosesNorSends)
{
    Open();
    // The name is valid and changed, so if Enter pressed the change button a request would go out
    // and the test would notice.
    Type(Dlg::IDC_NEW_NAME, u"gate"_s);
    for (QWidget *box : {static_cast<QWidget *>(Edit(Dlg::IDC_NEW_NAME)),
                         static_cast<QWidget *>(Edit(Dlg::IDC_PASSWORD)),
                         static_cast<QWidget *>(Address(Dlg::IDC_OLD_IP)->Field(0))}) {
        // Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both are tried
        // in each box.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialog->isVisible());

    // Escape from the same box does close the dialog, which shows that keys given to a box are
    // able to reach it.
    QTest::keyClick(Edit(Dlg::IDC_NEW_NAME), Qt::Key_Escape);
    EXPECT_TRUE(Closed());
}

TEST_F(SetImagiaDlgTest, RequestThatDidNotLeaveIsReportedAsAnError)
{
    // Too long for one datagram: the longest name the box gives, with long credentials.
    Open();
    const QString user(31, u'用');
    const QString password(31, u'密');
    // Confirms the premise first: the builder itself gives no request for these values, so the
    // refusal seen below comes from the length and not from another check.
    ASSERT_FALSE(imagia::NameRequest(u"00-11-22-33-44-55"_s, QString(99, u'n'), {user, password}));
    Type(Dlg::IDC_USER, user);
    Type(Dlg::IDC_PASSWORD, password);
    Type(Dlg::IDC_NEW_NAME, QString(99, u'n'));
    Click(Dlg::IDC_CHANGE_NAME);
    // No request could be built, so the sender is not called at all. In the second half it is
    // called and refuses, which leaves one entry in `sent` and a different message.
    EXPECT_TRUE(sent.empty());
    Message shown = TakeMessage();
    EXPECT_EQ(shown.text, u"请求过长，未发送！"_s);
    EXPECT_EQ(shown.flags, kError);
    EXPECT_TRUE(dialog->isVisible());

    // The network refused the datagram.
    Open();
    sendSucceeds = false;
    Click(Dlg::IDC_RESTORE_DEFAULTS);
    EXPECT_EQ(sent.size(), 1u);
    shown = TakeMessage();
    EXPECT_EQ(shown.text, u"请求发送失败！"_s);
    EXPECT_EQ(shown.flags, kError);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SetImagiaDlgTest, TabFollowsReadingOrder)
{
    Open();
    EXPECT_EQ(reading_order::TabBreak(dialog.get(), 10), "");
}

} // namespace
