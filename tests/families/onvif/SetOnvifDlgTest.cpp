// The ONVIF settings dialog driven as a user drives it, sending to
// FakeOnvifDevice on loopback through the real client; message boxes are
// captured through the skin kit, confirmations answered as they open.
#include "CIPAddressCtrl.h"
#include "CSetOnvifDlg.h"
#include "DialogItems.h"
#include "FakeOnvifDevice.h"
#include "OnvifDeviceClient.h"
#include "ReadingOrder.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kWaitMs = 5000;

class SetOnvifDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The member answer is read when the box opens, not when the hook is set, so a test can
        // change it between two clicks.
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &, unsigned flags) {
                messages.append(text);
                if (flags & platform::skin::kButtonsYesNo)
                    return answer;
                return platform::skin::kResultOk;
            });
        // The record copies the fake's state, so the dialog starts from what the device holds and
        // a test changes just the fields it types into.
        device.endpoint = u"urn:uuid:00000000-0000-4000-8000-000000000001"_s;
        device.xaddr = fake.XAddr();
        device.described = true;
        device.interfaceToken = u"eth0"_s;
        device.ip = fake.state.ip;
        device.prefixLength = fake.state.prefixLength;
        device.gateway = fake.state.gateway;
        device.dns = fake.state.dns;
        device.hostname = fake.state.hostname;
        device.httpPort = fake.state.httpPort;
        device.mac = fake.state.mac;
    }
    void TearDown() override { platform::skin::SetMessageBoxHook({}); }

    // Runs the dialog; `drive` acts on it once it is up.
    void Run(const std::function<void(CSetOnvifDlg *)> &drive)
    {
        // The dialog ends with Run, but the client, sent and entered belong to the fixture, so a
        // test can go on waiting for sent after the dialog has gone.
        CSetOnvifDlg dialog;
        dialog.device = device;
        dialog.credentials = {u"admin"_s, u"secret"_s};
        dialog.client = &client;
        dialog.changeSent = [this](const ChangeCommand &command) { sent = command; };
        dialog.credentialsEntered = [this](const OnvifCredentials &typed) { entered = typed; };
        // exec blocks until the dialog closes, so drive is registered first. It must also see to
        // it that the dialog closes, by an accepted button or by reject.
        WhenModalOpens<CSetOnvifDlg>(drive);
        dialog.exec();
    }

    static void Type(CSetOnvifDlg *dialog, int id, const QString &text)
    {
        auto *edit = static_cast<QLineEdit *>(GetDlgItem(dialog, id));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    static void Click(CSetOnvifDlg *dialog, int id)
    {
        QTest::mouseClick(static_cast<QPushButton *>(GetDlgItem(dialog, id)), Qt::LeftButton);
    }

    // Expects the password that Run puts into the credentials, so a login succeeds unless a test
    // types another one.
    FakeOnvifDevice fake{u"secret"_s};
    OnvifDeviceClient client;
    OnvifDeviceInfo device;
    QStringList messages;
    // How a yes/no box is answered.
    int answer = platform::skin::kResultYes;
    // Empty until the dialog's callback runs, so a test can tell a callback that has not come from
    // one with default values.
    std::optional<ChangeCommand> sent;
    std::optional<OnvifCredentials> entered;
};

TEST_F(SetOnvifDlgTest, OkSendsWhatChangedAndTellsTheCommand)
{
    Run([](CSetOnvifDlg *dialog) {
        Type(dialog, CSetOnvifDlg::IDC_NEW_HOSTNAME, u"gate-2"_s);
        Type(dialog, CSetOnvifDlg::IDC_NEW_HTTP_PORT, u"8080"_s);
        static_cast<CIPAddressCtrl *>(GetDlgItem(dialog, CSetOnvifDlg::IDC_NEW_IP))
            ->SetWindowText(u"10.77.1.151"_s);
        Click(dialog, CSetOnvifDlg::IDOK);
    });
    (void)QTest::qWaitFor([this] { return sent.has_value(); }, kWaitMs);
    // The result of the wait is dropped because this check reports a timeout, and it stops the
    // test before sent is dereferenced.
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->refused);
    EXPECT_EQ(sent->before.identity, device.endpoint);
    EXPECT_EQ(sent->expected[std::size_t(DeviceField::kName)], u"gate-2"_s);
    EXPECT_EQ(sent->expected[std::size_t(DeviceField::kIp)], u"10.77.1.151"_s);
    EXPECT_FALSE(sent->expected[std::size_t(DeviceField::kGateway)]);
    // The address goes last: once it has changed, a real camera no longer answers at the address
    // the other requests are sent to.
    EXPECT_EQ(fake.operations,
              (QStringList{u"SetHostname"_s, u"SetNetworkProtocols"_s, u"SetNetworkInterfaces"_s}));
    EXPECT_EQ(fake.state.hostname, u"gate-2"_s);
    EXPECT_EQ(fake.state.httpPort, 8080);
    EXPECT_EQ(fake.state.ip, u"10.77.1.151"_s);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(entered);
}

TEST_F(SetOnvifDlgTest, WrongPasswordTypedIsKeptAndTheChangeRefused)
{
    Run([](CSetOnvifDlg *dialog) {
        Type(dialog, CSetOnvifDlg::IDC_PASSWORD, u"wrong"_s);
        Type(dialog, CSetOnvifDlg::IDC_NEW_HOSTNAME, u"gate-2"_s);
        Click(dialog, CSetOnvifDlg::IDOK);
    });
    (void)QTest::qWaitFor([this] { return sent.has_value(); }, kWaitMs);
    // A refused change is still reported, with refused set, and the typed login is passed on
    // although the device rejected it.
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->refused);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->password, u"wrong"_s);
    EXPECT_EQ(fake.state.hostname, u"cam-1"_s);
}

struct InvalidCase {
    const char *what;
    int id;
    QString text;
    QString message;
};

// SetOnvifDlgTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class SetOnvifDlgInvalidTest : public SetOnvifDlgTest,
                               public testing::WithParamInterface<InvalidCase>
{
};

TEST_P(SetOnvifDlgInvalidTest, RefusesAndSendsNothing)
{
    Run([](CSetOnvifDlg *dialog) {
        Type(dialog, GetParam().id, GetParam().text);
        Click(dialog, CSetOnvifDlg::IDOK);
        // The dialog stays open after the message.
        EXPECT_TRUE(dialog->isVisible());
        // The refused OK leaves the dialog open, so without reject exec would not return.
        dialog->reject();
    });
    EXPECT_EQ(messages, QStringList{GetParam().message});
    // A request sent by mistake would arrive later through the event loop, so the test gives it
    // time before it looks.
    QTest::qWait(100);
    EXPECT_TRUE(fake.operations.isEmpty());
}

// Each text breaks one rule: 33 is one above the longest prefix, 70000 exceeds 65535, and the host
// name contains a space.
INSTANTIATE_TEST_SUITE_P(Table, SetOnvifDlgInvalidTest,
                         testing::Values(InvalidCase{"prefix", CSetOnvifDlg::IDC_NEW_PREFIX,
                                                     u"33"_s, u"请输入有效的前缀长度（1-32）"_s},
                                         InvalidCase{"port", CSetOnvifDlg::IDC_NEW_HTTP_PORT,
                                                     u"70000"_s,
                                                     u"请输入有效的端口号（1-65535）"_s},
                                         InvalidCase{"hostname", CSetOnvifDlg::IDC_NEW_HOSTNAME,
                                                     u"bad name"_s, u"主机名无效"_s}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST_F(SetOnvifDlgTest, RebootAsksFirstAndSendsOnlyOnYes)
{
    // The first answer is No and must leave the dialog open with nothing sent. A single
    // SystemReboot in the list of operations shows that the Yes alone reached the device.
    Run([this](CSetOnvifDlg *dialog) {
        answer = platform::skin::kResultNo;
        Click(dialog, CSetOnvifDlg::IDC_REBOOT);
        EXPECT_TRUE(dialog->isVisible());
        answer = platform::skin::kResultYes;
        Click(dialog, CSetOnvifDlg::IDC_REBOOT);
    });
    (void)QTest::qWaitFor([this] { return sent.has_value(); }, kWaitMs);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->kind, ChangeKind::kReboot);
    EXPECT_FALSE(sent->refused);
    EXPECT_EQ(fake.operations, QStringList{u"SystemReboot"_s});
}

TEST_F(SetOnvifDlgTest, FactoryDefaultIsSoft)
{
    Run([this](CSetOnvifDlg *dialog) {
        answer = platform::skin::kResultYes;
        Click(dialog, CSetOnvifDlg::IDC_FACTORY_DEFAULT);
    });
    (void)QTest::qWaitFor([this] { return sent.has_value(); }, kWaitMs);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->kind, ChangeKind::kFactoryReset);
    EXPECT_EQ(fake.operations, QStringList{u"SetSystemFactoryDefault"_s});
    // The operation has the same name for a soft and a hard reset, so the body is checked. After a
    // hard one a camera could lose its address as well.
    EXPECT_TRUE(fake.lastBody.contains("<tds:FactoryDefault>Soft</tds:FactoryDefault>"));
}

TEST_F(SetOnvifDlgTest, TabFollowsReadingOrder)
{
    Run([](CSetOnvifDlg *dialog) {
        // An empty string means that TabBreak found no break. It runs while the dialog is up, when
        // the fields have been laid out.
        EXPECT_EQ(reading_order::TabBreak(dialog, 5), "");
        dialog->reject();
    });
}

} // namespace
