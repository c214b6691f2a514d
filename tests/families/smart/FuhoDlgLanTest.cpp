// The smart page with the real search library in the virtual LAN, against
// camsim's smart devices in both camera segments: a search lists them, and a
// change made in the settings dialog shows at the next search.
#include "CReportCtrl.h"
#include "ChildProcess.h"
#include "DialogItems.h"
#include "LanEnv.h"
#include "SmartPageFixture.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kReadyTimeoutMs = 5000;
constexpr int kListTimeoutMs = 5000;
constexpr int kLineTimeoutMs = 3000;

enum Column { kName = 1, kIp = 2, kMac = 4 };

class FuhoDlgLanTest : public SmartPageFixture
{
protected:
    // Fresh devices for every test, ready before the page raises its first search.
    void SetUp() override
    {
        std::string whyNot;
        const lan::LanEnv env = lan::CurrentLan(&whyNot).value();
        cams1 = std::make_unique<lan::ChildProcess>(
            env.cams1, std::vector<std::string>{lan::CamsimPath(env), "--smart", "2",
                                                "--smart-first-ip", "10.77.1.10"});
        cams2 = std::make_unique<lan::ChildProcess>(
            env.cams2, std::vector<std::string>{
                           lan::CamsimPath(env), "--smart", "1", "--smart-first-ip", "10.77.2.10",
                           "--smart-mac-prefix", "00:11:33", "--smart-name", "far"});
        ASSERT_TRUE(cams1->WaitForLine("camsim ready", kReadyTimeoutMs));
        ASSERT_TRUE(cams2->WaitForLine("camsim ready", kReadyTimeoutMs));
        SmartPageFixture::SetUp();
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
    EXPECT_EQ(page->foundDevices.size(), 3u);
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

} // namespace
