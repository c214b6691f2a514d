// The MPEG4 list page in the virtual LAN: a real page in the pc namespace,
// camsim's MPEG4 devices in cams1, driven as a user drives it. Message boxes
// and browser launches are captured through their hooks.
#include "BatchAddressButton.h"
#include "BrowserLaunch.h"
#include "CIPAddressCtrl.h"
#include "CImagiaDlg.h"
#include "CReportCtrl.h"
#include "CSetImagiaDlg.h"
#include "ChangeVerifier.h"
#include "ChildProcess.h"
#include "DialogItems.h"
#include "ImagiaSession.h"
#include "LanEnv.h"
#include "MainAllDevices.h"
#include "SkinKit.h"
#include "net/UdpSocket.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

using portico::net::UdpSocket;

constexpr int kReadyTimeoutMs = 5000;
// Answers to the first search, or at the latest to its re-send 3 s later.
constexpr int kListTimeoutMs = 6000;
constexpr int kLineTimeoutMs = 3000;
constexpr int kQuitTimeoutMs = 5000;
constexpr int kPumpStepMs = 10;
// Long enough for the receiver to take in every repeated answer of a few devices.
constexpr int kRepeatsSettleMs = 500;
constexpr quint16 kQueryPort = 10000;
constexpr quint16 kAnswerPort = 9999;
constexpr QSize kPageSize(800, 600);
// Shorter than the program's, so that an outcome decided at the deadline
// comes within seconds: a search every 2 s, 8 s to decide.
constexpr ChangeVerificationTimes kQuickTimes{1000, 2000, 6000, 8000, 8000};
// Far beyond kQuickTimes' deadline, for a slow machine.
constexpr int kOutcomeTimeoutMs = 30000;

struct Message {
    QString text;
    QString caption;
    unsigned flags;
};

void CopyText(char16_t *field, int capacity, const QString &text)
{
    const auto units = std::min<qsizetype>(text.size(), capacity - 1);
    std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), units, field);
}

ImagiaDeviceInfo *NewRecord(const QString &mac, const QString &address, int port)
{
    auto *record = new ImagiaDeviceInfo;
    CopyText(record->name, ImagiaDeviceInfo::kNameUnits, u"cam-1"_s);
    CopyText(record->mac, ImagiaDeviceInfo::kShortUnits, mac);
    CopyText(record->address, ImagiaDeviceInfo::kShortUnits, address);
    CopyText(record->netmask, ImagiaDeviceInfo::kShortUnits, u"255.255.255.0"_s);
    CopyText(record->gateway, ImagiaDeviceInfo::kShortUnits, u"192.168.1.1"_s);
    record->httpPort = port;
    return record;
}

bool PumpUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPumpStepMs);
        QTest::qWait(kPumpStepMs);
    }
    return true;
}

// Every datagram that reaches UDP port 10000 of the pc namespace, where the
// page's own broadcasts are delivered too.
class QueryCapture
{
public:
    bool Open() { return socket.Open() && socket.Bind({portico::net::kAnyAddress, kQueryPort}); }

    // Reads what came in, handling the page's events, for `ms`.
    void Collect(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            pollfd ready{static_cast<int>(socket.Native()), POLLIN, 0};
            if (::poll(&ready, 1, kPumpStepMs) > 0) {
                char buffer[512];
                const long length = socket.ReceiveFrom(buffer, sizeof buffer, nullptr);
                if (length >= 0)
                    datagrams.emplace_back(buffer, static_cast<qsizetype>(length));
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, kPumpStepMs);
        }
    }

    std::vector<QByteArray> datagrams;

private:
    UdpSocket socket;
};

class ImagiaPageLan : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "mpeg4_page_lan_tests";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            application = new QApplication(argc, argv);
    }

    static void TearDownTestSuite()
    {
        delete application;
        application = nullptr;
    }

    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        ASSERT_TRUE(current) << whyNot;
        env = *current;
        PublishMainAllDevices(allDevices);
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &caption, unsigned flags) {
                messages.push_back({text, caption, flags});
                return platform::skin::kResultOk;
            });
        platform::SetBrowserLaunchHook(
            [this](const QString &, const QString &url) { launches.push_back(url); });
    }

    void TearDown() override
    {
        page.reset();
        platform::SetBrowserLaunchHook({});
        platform::skin::SetMessageBoxHook({});
        PublishMainAllDevices({});
    }

    void StartCamsim(int devices)
    {
        std::string binDir = env.binDir;
        if (binDir.empty())
            binDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
        camsim = std::make_unique<lan::ChildProcess>(
            env.cams1,
            std::vector<std::string>{binDir + "/camsim", "--mpeg4", std::to_string(devices),
                                     "--mpeg4-first-ip", "10.77.1.160"});
        ASSERT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    void CreatePage()
    {
        page = std::make_unique<CImagiaDlg>();
        page->Create(nullptr);
        page->resize(kPageSize);
        page->show();
        page->changeVerifier->SetTimes(kQuickTimes);
    }

    QString ChangeStatus() const
    {
        return dynamic_cast<QLabel *>(GetDlgItem(page.get(), CImagiaDlg::IDC_CHANGE_STATUS))
            ->text();
    }

    // Waits until the status line reads `text`, or at least begins with it.
    bool WaitForStatus(const QString &text) const
    {
        return PumpUntil([&] { return ChangeStatus().startsWith(text); }, kOutcomeTimeoutMs);
    }

    int RowOfIp(const QString &ip) const
    {
        for (int row = 0; row < List()->GetItemCount(); ++row) {
            if (List()->GetItemText(row, 1) == ip)
                return row;
        }
        return -1;
    }

    // Renames the device of `ip` in its settings dialog, with `password`.
    void Rename(const QString &ip, const QString &newName, const QString &password)
    {
        const int row = RowOfIp(ip);
        ASSERT_GE(row, 0) << ip.toStdString();
        ClickRow(row);
        Configure([&](CSetImagiaDlg &dialog) {
            const auto edit = [&](int id) {
                return dynamic_cast<QLineEdit *>(GetDlgItem(&dialog, id));
            };
            edit(CSetImagiaDlg::IDC_PASSWORD)->clear();
            QTest::keyClicks(edit(CSetImagiaDlg::IDC_PASSWORD), password);
            edit(CSetImagiaDlg::IDC_NEW_NAME)->clear();
            QTest::keyClicks(edit(CSetImagiaDlg::IDC_NEW_NAME), newName);
            QTest::mouseClick(GetDlgItem(&dialog, CSetImagiaDlg::IDC_CHANGE_NAME), Qt::LeftButton);
        });
    }

    CReportCtrl *List() const
    {
        return dynamic_cast<CReportCtrl *>(GetDlgItem(page.get(), CImagiaDlg::IDC_DEVICE_LIST));
    }

    QString CountText() const
    {
        return dynamic_cast<QLabel *>(GetDlgItem(page.get(), CImagiaDlg::IDC_DEVICE_COUNT))->text();
    }

    void Click(int id) const { QTest::mouseClick(GetDlgItem(page.get(), id), Qt::LeftButton); }

    QPoint RowCenter(int row) const
    {
        return List()->visualRect(List()->model()->index(row, 0)).center();
    }

    void ClickRow(int row) const
    {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, RowCenter(row));
    }

    void ClickHeading(int column) const
    {
        QHeaderView *header = List()->GetHeaderCtrl();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    bool WaitForRows(int rows) const
    {
        return PumpUntil([&] { return List()->GetItemCount() == rows; }, kListTimeoutMs);
    }

    // Runs `inDialog` on the settings dialog the page opens with the next
    // press of the configure button, then cancels it unless `inDialog` closed it.
    void Configure(const std::function<void(CSetImagiaDlg &)> &inDialog)
    {
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = dynamic_cast<CSetImagiaDlg *>(QApplication::activeModalWidget());
            if (!dialog || ran)
                return;
            ran = true;
            inDialog(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start(kPumpStepMs);
        Click(CImagiaDlg::IDC_CONFIGURE);
        EXPECT_TRUE(ran) << "no settings dialog opened";
    }

    static inline QApplication *application = nullptr;
    lan::LanEnv env;
    std::shared_ptr<AllDeviceList> allDevices = std::make_shared<AllDeviceList>();
    std::vector<Message> messages;
    std::vector<QString> launches;
    std::unique_ptr<lan::ChildProcess> camsim;
    std::unique_ptr<CImagiaDlg> page;
};

TEST_F(ImagiaPageLan, ListsCamsimDevicesAndFeedsTheAllDevicesList)
{
    StartCamsim(3);
    CreatePage();
    ASSERT_TRUE(WaitForRows(3)) << List()->GetItemCount();
    EXPECT_EQ(CountText(), u"设备总数:3"_s);
    CReportCtrl *list = List();
    int row = 0;
    while (row < 3 && list->GetItemText(row, 3) != u"00-22-44-00-00-01"_s)
        ++row;
    ASSERT_LT(row, 3);
    const QStringList cells = {u"imagia2"_s,           u"10.77.1.161"_s, u"80"_s,
                               u"00-22-44-00-00-01"_s, u"10.77.1.254"_s, u"255.255.255.0"_s};
    for (int column = 0; column < cells.size(); ++column)
        EXPECT_EQ(list->GetItemText(row, column), cells[column]) << column;

    ASSERT_EQ(allDevices->Count(), 3);
    const auto item = allDevices->Find(u"00-22-44-00-00-01"_s, u"10.77.1.161"_s);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name, u"imagia2"_s);
    EXPECT_EQ(item->httpPort, 80);
    EXPECT_EQ(item->familyCode, u"00"_s);

    Click(CImagiaDlg::IDC_SEARCH);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(CountText(), u"设备总数：0"_s);
    ASSERT_TRUE(WaitForRows(3));
    EXPECT_EQ(allDevices->Count(), 3);
}

TEST_F(ImagiaPageLan, EverySearchGoesOutTwiceThreeSecondsApart)
{
    // Each sending is the broadcast socket's datagram, then from each of the
    // pc's two adapters the limited and the directed broadcast.
    constexpr std::size_t kPerSending = 5;
    QueryCapture capture;
    ASSERT_TRUE(capture.Open());
    CreatePage();
    capture.Collect(1000);
    EXPECT_EQ(capture.datagrams.size(), kPerSending);
    capture.Collect(2600);
    ASSERT_EQ(capture.datagrams.size(), 2 * kPerSending);
    for (const QByteArray &datagram : capture.datagrams)
        EXPECT_EQ(datagram, "IMAGIAQUERY,0");

    // Two presses within 3 s share the one re-send timer.
    capture.datagrams.clear();
    Click(CImagiaDlg::IDC_SEARCH);
    capture.Collect(500);
    Click(CImagiaDlg::IDC_SEARCH);
    capture.Collect(3600);
    EXPECT_EQ(capture.datagrams.size(), 3 * kPerSending);
}

TEST_F(ImagiaPageLan, SecondInstanceIsToldAndTheProgramEnds)
{
    UdpSocket firstInstance;
    ASSERT_TRUE(firstInstance.Open());
    ASSERT_TRUE(firstInstance.Bind({portico::net::kAnyAddress, kAnswerPort}));
    CreatePage();
    // A timer of the test's own, gone with it: a quit requested after the loop
    // ended would make the next modal dialog of a later test return at once.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    giveUp.start(kQuitTimeoutMs);
    EXPECT_EQ(QCoreApplication::exec(), CImagiaDlg::kSecondInstanceExitCode);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, u"You can't run two instances at one time !!!"_s);
    EXPECT_EQ(messages[0].caption, u"提示"_s);
    EXPECT_EQ(messages[0].flags, platform::skin::kIconInformation);
}

// A device is the same when its MAC and its whole address text are.
TEST_F(ImagiaPageLan, RepeatedAnswersAddNoRowAndNoAllDevicesItem)
{
    CreatePage();
    const QString mac = u"00-11-22-33-44-55"_s;
    const auto found = [&](const QString &address, int port) {
        page->Session().SendWindowMessage(kWmImagiaDeviceFound, reinterpret_cast<platform::WPARAM>(
                                                                    NewRecord(mac, address, port)));
    };
    found(u"192.168.1.20:80"_s, 80);
    EXPECT_EQ(CountText(), u"设备总数:1"_s);
    found(u"192.168.1.20:80"_s, 80);
    EXPECT_EQ(List()->GetItemCount(), 1);
    EXPECT_EQ(allDevices->Count(), 1);

    found(u"192.168.1.20:81"_s, 81);
    EXPECT_EQ(List()->GetItemCount(), 2);
    EXPECT_EQ(allDevices->Count(), 2);

    // The all-devices item reads "192.168.1.20:80", which "…:080" is not.
    found(u"192.168.1.20:080"_s, 80);
    EXPECT_EQ(List()->GetItemCount(), 3);
    EXPECT_EQ(allDevices->Count(), 3);
    EXPECT_EQ(CountText(), u"设备总数:3"_s);
}

TEST_F(ImagiaPageLan, ConfigureOpensTheSelectedRowsDeviceAfterASortAndChangesIt)
{
    StartCamsim(3);
    CreatePage();
    ASSERT_TRUE(WaitForRows(3));
    // Each device answers every datagram of the search; the repeats are let in
    // first, so that none from before the change lands in the next search's rows.
    PumpUntil([] { return false; }, kRepeatsSettleMs);
    Click(CImagiaDlg::IDC_CONFIGURE);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, u"请选择需要配置的设备"_s);
    EXPECT_EQ(messages[0].flags, platform::skin::kIconInformation);
    messages.clear();

    ClickHeading(0);
    ClickHeading(0);
    ASSERT_EQ(List()->GetItemText(0, 0), u"imagia3"_s);
    ClickRow(0);
    Configure([](CSetImagiaDlg &dialog) {
        const auto edit = [&](int id) {
            return dynamic_cast<QLineEdit *>(GetDlgItem(&dialog, id));
        };
        EXPECT_EQ(edit(CSetImagiaDlg::IDC_OLD_MAC)->text(), u"00-22-44-00-00-02"_s);
        EXPECT_EQ(edit(CSetImagiaDlg::IDC_OLD_NAME)->text(), u"imagia3"_s);
        EXPECT_EQ(dynamic_cast<CIPAddressCtrl *>(GetDlgItem(&dialog, CSetImagiaDlg::IDC_OLD_IP))
                      ->GetWindowText(),
                  u"10.77.1.162"_s);
        edit(CSetImagiaDlg::IDC_PASSWORD)->clear();
        QTest::keyClicks(edit(CSetImagiaDlg::IDC_PASSWORD), u"camsim"_s);
        edit(CSetImagiaDlg::IDC_NEW_NAME)->clear();
        QTest::keyClicks(edit(CSetImagiaDlg::IDC_NEW_NAME), u"gate"_s);
        QTest::mouseClick(GetDlgItem(&dialog, CSetImagiaDlg::IDC_CHANGE_NAME), Qt::LeftButton);
    });
    EXPECT_TRUE(camsim->WaitForLine("mpeg4 00-22-44-00-00-02: name changed", kLineTimeoutMs));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, u"已设置新名称,摄像头开始重启，请稍等！"_s);

    Click(CImagiaDlg::IDC_SEARCH);
    ASSERT_TRUE(WaitForRows(3));
    const auto renamed = [&] {
        for (int row = 0; row < List()->GetItemCount(); ++row) {
            if (List()->GetItemText(row, 0) == u"gate"_s)
                return List()->GetItemText(row, 3);
        }
        return QString();
    };
    EXPECT_EQ(renamed(), u"00-22-44-00-00-02"_s);
}

TEST_F(ImagiaPageLan, DoubleClickOpensTheDevicesWebPage)
{
    StartCamsim(1);
    CreatePage();
    ASSERT_TRUE(WaitForRows(1));
    // Below the last row, with nothing selected.
    QWidget *rows = List()->viewport();
    QTest::mouseDClick(rows, Qt::LeftButton, {}, QPoint(RowCenter(0).x(), rows->height() - 5));
    EXPECT_TRUE(launches.empty());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, RowCenter(0));
    ASSERT_FALSE(launches.empty());
    EXPECT_EQ(launches.back(), u"http://10.77.1.160:80"_s);
}

// The user's case: a rename with an empty password showed the prescribed
// message, and the device kept its name. The message stays; the status line
// under the buttons then tells what happened, while the page stays usable.
TEST_F(ImagiaPageLan, VerifyARenameWithoutPasswordIsNotApplied)
{
    StartCamsim(3);
    CreatePage();
    ASSERT_TRUE(WaitForRows(3));
    Rename(u"10.77.1.161"_s, u"gate"_s, QString());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, u"已设置新名称,摄像头开始重启，请稍等！"_s);
    EXPECT_EQ(messages[0].flags, platform::skin::kIconInformation);
    EXPECT_EQ(ChangeStatus(), u"设备 10.77.1.161: 正在确认..."_s);
    EXPECT_TRUE(
        camsim->WaitForLine("mpeg4 00-22-44-00-00-01: wrong credentials, ignored", kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.161: 未生效"_s)) << ChangeStatus().toStdString();
    EXPECT_EQ(messages.size(), 1u);
    // The searches of the verification left the rows in place.
    EXPECT_GE(RowOfIp(u"10.77.1.161"_s), 0);
}

TEST_F(ImagiaPageLan, VerifyARenameWithTheRightPasswordIsConfirmed)
{
    StartCamsim(3);
    CreatePage();
    ASSERT_TRUE(WaitForRows(3));
    Rename(u"10.77.1.161"_s, u"gate"_s, u"camsim"_s);
    EXPECT_TRUE(camsim->WaitForLine("mpeg4 00-22-44-00-00-01: name changed", kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.161: 已确认"_s)) << ChangeStatus().toStdString();
    EXPECT_EQ(ChangeStatus(), u"设备 10.77.1.161: 已确认"_s);
    // Once confirmed, the page lists its devices afresh, with the new name.
    EXPECT_TRUE(PumpUntil(
        [&] {
            const int row = RowOfIp(u"10.77.1.161"_s);
            return row >= 0 && List()->GetItemText(row, 0) == u"gate"_s;
        },
        kOutcomeTimeoutMs));
}

// A MAC change makes the device answer under its new MAC, which is watched.
TEST_F(ImagiaPageLan, VerifyAMacChangeIsConfirmedUnderTheNewMac)
{
    StartCamsim(2);
    CreatePage();
    ASSERT_TRUE(WaitForRows(2));
    ClickRow(RowOfIp(u"10.77.1.160"_s));
    Configure([](CSetImagiaDlg &dialog) {
        const auto edit = [&](int id) {
            return dynamic_cast<QLineEdit *>(GetDlgItem(&dialog, id));
        };
        edit(CSetImagiaDlg::IDC_PASSWORD)->clear();
        QTest::keyClicks(edit(CSetImagiaDlg::IDC_PASSWORD), u"camsim"_s);
        QTest::mouseClick(GetDlgItem(&dialog, CSetImagiaDlg::IDC_CHECK_MAC), Qt::LeftButton);
        edit(CSetImagiaDlg::IDC_NEW_MAC)->clear();
        QTest::keyClicks(edit(CSetImagiaDlg::IDC_NEW_MAC), u"00-22-44-00-00-99"_s);
        QTest::mouseClick(GetDlgItem(&dialog, CSetImagiaDlg::IDC_CHANGE_MAC), Qt::LeftButton);
    });
    EXPECT_TRUE(camsim->WaitForLine("mpeg4 00-22-44-00-00-00: MAC changed", kLineTimeoutMs));
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.160: 已确认"_s)) << ChangeStatus().toStdString();
}

TEST_F(ImagiaPageLan, VerifyARenameOfADeviceThatStoppedAnsweringHasNoAnswer)
{
    StartCamsim(1);
    CreatePage();
    ASSERT_TRUE(WaitForRows(1));
    camsim->Stop();
    Rename(u"10.77.1.160"_s, u"gate"_s, u"camsim"_s);
    ASSERT_TRUE(WaitForStatus(u"设备 10.77.1.160: 设备未响应"_s)) << ChangeStatus().toStdString();
}

// The batch address button and the status line right of it sit under the
// buttons; the controls of the layout rule keep their places.
TEST_F(ImagiaPageLan, TheStatusLineLeavesTheFixedControlsInPlace)
{
    CreatePage();
    EXPECT_EQ(GetDlgItem(page.get(), CImagiaDlg::IDC_CONFIGURE)->geometry(),
              QRect(10, 520, 72, 22));
    EXPECT_EQ(GetDlgItem(page.get(), CImagiaDlg::IDC_SEARCH)->geometry(), QRect(214, 520, 72, 22));
    EXPECT_EQ(GetDlgItem(page.get(), CImagiaDlg::IDC_DEVICE_COUNT)->geometry(),
              QRect(658, 527, 142, 22));
    EXPECT_EQ(GetDlgItem(page.get(), BatchAddressButton::IDC_BATCH_ADDRESS)->geometry(),
              QRect(10, 550, 100, 22));
    EXPECT_EQ(GetDlgItem(page.get(), CImagiaDlg::IDC_CHANGE_STATUS)->geometry(),
              QRect(120, 550, 670, 22));
    EXPECT_TRUE(ChangeStatus().isEmpty());
}

} // namespace
