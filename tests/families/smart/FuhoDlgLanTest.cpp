// The smart page with the real search library in the virtual LAN, against
// camsim's smart devices in both camera segments: a search lists them, and a
// change made in the settings dialog shows at the next search.
#include "CReportCtrl.h"
#include "ChangeVerifier.h"
#include "ChildProcess.h"
#include "DialogItems.h"
#include "LanEnv.h"
#include "LumoFields.h"
#include "SmartPageFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kReadyTimeoutMs = 5000;
constexpr int kListTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 3000;
// Shorter than the program's, so that an outcome decided at the deadline
// comes within seconds: a search every 1.5 s, a device unheard for 6 s gone,
// 8 s to decide a change and 20 s a reboot.
constexpr ChangeVerificationTimes kQuickTimes{1000, 1500, 6000, 8000, 20000};
// Far beyond kQuickTimes' deadlines, for a slow machine.
constexpr int kOutcomeTimeoutMs = 45000;
// Longer than kQuickTimes' silence: the time a "rebooting" device stays away.
constexpr int kRebootMs = 8000;

enum Column { kName = 1, kIp = 2, kMac = 4 };

class FuhoDlgLanTest : public SmartPageFixture
{
protected:
    // Fresh devices for every test, ready before the page raises its first search.
    void SetUp() override
    {
        std::string whyNot;
        env = lan::CurrentLan(&whyNot).value();
        StartCams1();
        cams2 = std::make_unique<lan::ChildProcess>(
            env.cams2, std::vector<std::string>{
                           lan::CamsimPath(env), "--smart", "1", "--smart-first-ip", "10.77.2.10",
                           "--smart-mac-prefix", "00:11:33", "--smart-name", "far"});
        ASSERT_TRUE(cams1->WaitForLine("camsim ready", kReadyTimeoutMs));
        ASSERT_TRUE(cams2->WaitForLine("camsim ready", kReadyTimeoutMs));
        SmartPageFixture::SetUp();
        page->changeVerifier->SetTimes(kQuickTimes);
    }

    void StartCams1()
    {
        cams1 = std::make_unique<lan::ChildProcess>(
            env.cams1, std::vector<std::string>{lan::CamsimPath(env), "--smart", "2",
                                                "--smart-first-ip", "10.77.1.10"});
    }

    QString ChangeStatus() const
    {
        return qobject_cast<QLabel *>(GetDlgItem(page, CFuhoDlg::IDC_CHANGE_STATUS))->text();
    }

    bool WaitForStatus(const QString &text) const
    {
        return WaitUntil([&] { return ChangeStatus().startsWith(text); }, kOutcomeTimeoutMs);
    }

    // Opens the dialog for the device of `ip`, types the credentials, changes
    // the name when `newName` is given, and presses `button`.
    void Command(const QString &ip, int button, const QString &password,
                 const QString &newName = QString())
    {
        ASSERT_TRUE(WaitUntil([&] { return RowOf(ip) >= 0; }, kListTimeoutMs));
        SelectRow(RowOf(ip));
        ASSERT_TRUE(WithDialog([&](CSetFuhoDlg &dialog) {
            auto type = [&](int id, const QString &text) {
                auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(&dialog, id));
                edit->clear();
                QTest::keyClicks(edit, text);
            };
            if (!newName.isEmpty())
                type(CSetFuhoDlg::IDC_NEW_NAME, newName);
            type(CSetFuhoDlg::IDC_USER, u"admin"_s);
            type(CSetFuhoDlg::IDC_PASSWORD, password);
            Click(&dialog, button);
        }));
    }

    void TearDown() override
    {
        SmartPageFixture::TearDown();
        cams1.reset();
        cams2.reset();
    }

    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < List().GetItemCount(); ++row)
            texts.append(Cell(row, column));
        texts.sort();
        return texts;
    }

    int RowOf(const QString &ip) const
    {
        for (int row = 0; row < List().GetItemCount(); ++row) {
            if (Cell(row, kIp) == ip)
                return row;
        }
        return -1;
    }

    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
};

TEST_F(FuhoDlgLanTest, FirstSearchListsTheDevicesOfBothSegments)
{
    ASSERT_TRUE(WaitUntil([this] { return List().GetItemCount() == 3; }, kListTimeoutMs));

    EXPECT_EQ(Column(kIp), (QStringList{u"10.77.1.10"_s, u"10.77.1.11"_s, u"10.77.2.10"_s}));
    EXPECT_EQ(Column(kName), (QStringList{u"far1"_s, u"smart1"_s, u"smart2"_s}));
    EXPECT_EQ(Column(kMac), (QStringList{u"00:11:22:00:00:00"_s, u"00:11:22:00:00:01"_s,
                                         u"00:11:33:00:00:00"_s}));
    EXPECT_EQ(page->records.size(), 3u);
    EXPECT_EQ(allDevices->Count(), 3);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FuhoDlgLanTest, NameChangedInTheDialogShowsAtTheNextSearch)
{
    ASSERT_TRUE(WaitUntil([this] { return RowOf(u"10.77.1.11"_s) >= 0; }, kListTimeoutMs));
    SelectRow(RowOf(u"10.77.1.11"_s));

    ASSERT_TRUE(WithDialog([](CSetFuhoDlg &dialog) {
        auto type = [&](int id, const QString &text) {
            auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(&dialog, id));
            edit->clear();
            QTest::keyClicks(edit, text);
        };
        type(CSetFuhoDlg::IDC_NEW_NAME, u"lobby"_s);
        type(CSetFuhoDlg::IDC_USER, u"admin"_s);
        type(CSetFuhoDlg::IDC_PASSWORD, u"camsim"_s);
        Click(&dialog, CSetFuhoDlg::IDC_UPDATE);
    }));
    EXPECT_TRUE(cams1->WaitForLine("smart 00:11:22:00:00:01: update applied", kLineTimeoutMs));

    Click(page, CFuhoDlg::IDC_SEARCH);
    ASSERT_TRUE(WaitUntil(
        [this] {
            const int row = RowOf(u"10.77.1.11"_s);
            return row >= 0 && Cell(row, kName) == u"lobby"_s;
        },
        kListTimeoutMs));
    EXPECT_EQ(messages, QStringList{u"提示|参数已保存！|40"_s});
}

TEST_F(FuhoDlgLanTest, VerifyAnUpdateWithTheRightPasswordIsConfirmed)
{
    Command(u"10.77.1.11"_s, CSetFuhoDlg::IDC_UPDATE, u"camsim"_s, u"lobby"_s);
    EXPECT_EQ(messages, QStringList{u"提示|参数已保存！|40"_s});
    EXPECT_TRUE(cams1->WaitForLine("smart 00:11:22:00:00:01: update applied", kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.11: 已确认"_s)) << ChangeStatus().toStdString();
    EXPECT_EQ(ChangeStatus(), u"设备 10.77.1.11: 已确认"_s);
    // Once confirmed, the page lists afresh: the record the dialog opens with
    // has the new name too.
    ASSERT_TRUE(WaitUntil(
        [this] {
            const int row = RowOf(u"10.77.1.11"_s);
            const DeviceRecord *found = page->records.Find(u"00:11:22:00:00:01"_s, u"10.77.1.11"_s);
            const LumoDeviceRecord *record = found ? found->RawAs<LumoDeviceRecord>() : nullptr;
            return row >= 0 && Cell(row, kName) == u"lobby"_s && record &&
                   FieldText(record->name) == u"lobby"_s;
        },
        kOutcomeTimeoutMs));
}

TEST_F(FuhoDlgLanTest, VerifyAnUpdateWithAWrongPasswordIsNotApplied)
{
    Command(u"10.77.1.11"_s, CSetFuhoDlg::IDC_UPDATE, u"guess"_s, u"lobby"_s);
    EXPECT_EQ(messages, QStringList{u"提示|参数已保存！|40"_s});
    EXPECT_TRUE(
        cams1->WaitForLine("smart 00:11:22:00:00:01: wrong credentials, ignored", kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.11: 未生效"_s)) << ChangeStatus().toStdString();
    EXPECT_EQ(messages.size(), 1);
}

// A device that answers on without a pause has not rebooted.
TEST_F(FuhoDlgLanTest, VerifyARebootWithAWrongPasswordIsNotApplied)
{
    Command(u"10.77.1.10"_s, CSetFuhoDlg::IDC_RESTART, u"guess"_s);
    EXPECT_TRUE(
        cams1->WaitForLine("smart 00:11:22:00:00:00: wrong credentials, ignored", kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.10: 未生效"_s)) << ChangeStatus().toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

// camsim keeps answering through a reboot; stopping it for longer than the
// silence and starting it again plays the device's restart.
TEST_F(FuhoDlgLanTest, VerifyARebootIsConfirmedWhenTheDeviceIsBack)
{
    Command(u"10.77.1.10"_s, CSetFuhoDlg::IDC_RESTART, u"camsim"_s);
    ASSERT_TRUE(cams1->WaitForLine("smart 00:11:22:00:00:00: reboot", kLineTimeoutMs));
    cams1->Stop();
    QTest::qWait(kRebootMs);
    StartCams1();
    ASSERT_TRUE(cams1->WaitForLine("camsim ready", kReadyTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.10: 已确认"_s)) << ChangeStatus().toStdString();
}

TEST_F(FuhoDlgLanTest, VerifyAnUpdateOfADeviceThatStoppedAnsweringHasNoAnswer)
{
    ASSERT_TRUE(WaitUntil([this] { return RowOf(u"10.77.1.11"_s) >= 0; }, kListTimeoutMs));
    cams1->Stop();
    Command(u"10.77.1.11"_s, CSetFuhoDlg::IDC_UPDATE, u"camsim"_s, u"lobby"_s);
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.11: 设备未响应"_s)) << ChangeStatus().toStdString();
}

} // namespace
