// The main window as the program composes it (its start-up's settings, the
// program's list pages, offscreen) against camsim in the virtual LAN. With
// 512 devices of every family each family page lists every device once and
// the all-devices list holds all 2048 with their family codes. While one host
// floods the smart searcher with repeated descriptions, a smart device of the
// other segment is still listed, each flooding device is listed once, and the
// window shuts down. Completeness only: the times are bench/run's.
#include "CAllDeviceDlg.h"
#include "CAppConfig.h"
#include "CDHDlg.h"
#include "CFuhoDlg.h"
#include "CHxwsDlg.h"
#include "CImagiaDlg.h"
#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "ChildProcess.h"
#include "CredentialStore.h"
#include "DialogItems.h"
#include "LanEnv.h"
#include "MemoryCredentialStore.h"
#include "ProgramApplication.h"
#include "ProgramFamilies.h"
#include "SkinKit.h"

#include <QAbstractItemView>
#include <QHash>
#include <QTest>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

// Failure messages show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace
{

constexpr int kReadyTimeoutMs = 10000;
// Generous bounds, so that a slow machine with two cores passes.
constexpr int kListTimeoutMs = 30000;
constexpr int kLineTimeoutMs = 10000;
// The all-devices collection time, which covers the MPEG4 family's 10 ms per
// answer for 512 devices.
constexpr int kRefreshTimeSeconds = 7;
// The flood: descriptions per second and seconds after the last search, and
// how long the smart list is watched under it once every device is listed.
constexpr char kFloodRate[] = "3500";
constexpr char kFloodSeconds[] = "8";
constexpr int kFloodWatchMs = 3000;

constexpr QStringView kIpHeading = u"IP地址";
constexpr QStringView kCodeHeading = u"设备类型";

// camsim skips these host numbers of every /24 when it numbers its devices.
constexpr quint32 kHostMask = 0xFF;
constexpr quint32 kFirstSkippedHost = 254;
constexpr quint32 kSkippedHosts = 3;
constexpr int kBitsPerByte = 8;
constexpr int kAddressBytes = 4;

constexpr quint32 Ipv4(quint32 a, quint32 b, quint32 c, quint32 d)
{
    return (((a << kBitsPerByte | b) << kBitsPerByte | c) << kBitsPerByte) | d;
}

struct FamilyCase {
    const char *option;
    quint32 firstIp;
    int listId;
    int pageIndex; // navigation index
    QStringView code;
};

// Four ranges that cannot overlap, whatever camsim's defaults.
const std::array<FamilyCase, 4> kFamilies{{
    {"--smart", Ipv4(10, 78, 0, 10), CFuhoDlg::IDC_LIST, 2, u"11"},
    {"--mpeg4", Ipv4(10, 79, 0, 10), CImagiaDlg::IDC_DEVICE_LIST, 1, u"00"},
    {"--dedicated", Ipv4(10, 80, 0, 10), CHxwsDlg::IDC_DEVICE_LIST, 3, u"10"},
    {"--dh", Ipv4(10, 81, 0, 10), CDHDlg::IDC_DEVICE_LIST, 4, u"12"},
}};

QString IpText(quint32 ip)
{
    QStringList bytes;
    for (int byte = kAddressBytes - 1; byte >= 0; --byte)
        bytes.append(QString::number((ip >> (byte * kBitsPerByte)) & kHostMask));
    return bytes.join(u'.');
}

std::string IpOption(quint32 ip)
{
    return IpText(ip).toStdString();
}

// The IPs of `count` devices from `first` on, as camsim numbers them.
QStringList DeviceIps(quint32 first, int count)
{
    QStringList ips;
    quint32 ip = first;
    for (int device = 0; device < count; ++device) {
        ips.append(IpText(ip));
        ++ip;
        if ((ip & kHostMask) == kFirstSkippedHost)
            ip += kSkippedHosts;
    }
    return ips;
}

// The text of every row in the column with that heading.
QStringList ColumnTexts(const QAbstractItemView &list, QStringView heading)
{
    const QAbstractItemModel &model = *list.model();
    int column = 0;
    while (column < model.columnCount() &&
           model.headerData(column, Qt::Horizontal).toString() != heading)
        ++column;
    QStringList texts;
    if (column == model.columnCount())
        return texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

// Each of `expected` that `listed` does not hold exactly once, with the times
// it holds it; the first few, then how many more.
QStringList NotListedOnce(const QStringList &expected, const QStringList &listed)
{
    constexpr qsizetype kShown = 8;
    QHash<QString, int> times;
    for (const QString &text : listed)
        ++times[text];
    QStringList wrong;
    qsizetype more = 0;
    for (const QString &text : expected) {
        if (times.value(text) == 1)
            continue;
        if (wrong.size() < kShown)
            wrong.append(text + u" x"_s + QString::number(times.value(text)));
        else
            ++more;
    }
    if (more > 0)
        wrong.append(u"and %1 more"_s.arg(more));
    return wrong;
}

[[maybe_unused]] testing::Environment *const applicationEnvironment =
    testing::AddGlobalTestEnvironment(new ProgramApplication("program_lan_test"));

// Starts camsim where each test asks, then the main window as start-up makes
// it: settings loaded, the collection time set, the program's list pages.
// Message boxes are captured; the credential store is an empty in-memory one.
class ProgramLanTest : public testing::Test
{
protected:
    void SetUp() override { env = lan::CurrentLan(nullptr).value(); }

    void TearDown() override
    {
        CloseWindow();
        platform::skin::SetMessageBoxHook({});
        platform::SetCredentialStore(nullptr);
        cams1.reset();
        cams2.reset();
    }

    void StartCamsim(std::unique_ptr<lan::ChildProcess> &camsim, const std::string &ns,
                     std::vector<std::string> options)
    {
        options.insert(options.begin(), lan::CamsimPath(env));
        camsim = std::make_unique<lan::ChildProcess>(ns, std::move(options));
        ASSERT_TRUE(camsim->WaitForLine("camsim ready", kReadyTimeoutMs));
    }

    void OpenWindow()
    {
        platform::SetCredentialStore(std::make_shared<platform::MemoryCredentialStore>());
        platform::skin::SetMessageBoxHook(
            [this](QWidget *, const QString &text, const QString &caption, unsigned) {
                messages.append(caption + u'|' + text);
                return platform::skin::kResultOk;
            });
        ASSERT_TRUE(CAppConfig::GetInstance()->Load());
        CAppConfig::GetInstance()->refreshTime = kRefreshTimeSeconds;
        window = std::make_unique<CPorticoDlg>(NavigationPages(ProgramFamilies()));
        CPorticoApp::Instance()->mainDialog = window.get();
        window->show();
    }

    // Destroys the window, then frees what start-up made, as shut-down does.
    void CloseWindow()
    {
        if (!window)
            return;
        window.reset();
        CPorticoApp::Instance()->mainDialog = nullptr;
        CPorticoApp::Instance()->ExitInstance();
    }

    QAbstractItemView *List(IListPage *page, int id) const
    {
        return page ? qobject_cast<QAbstractItemView *>(GetDlgItem(page->Widget(), id)) : nullptr;
    }

    static int Rows(const QAbstractItemView *list) { return list ? list->model()->rowCount() : 0; }

    lan::LanEnv env;
    std::unique_ptr<lan::ChildProcess> cams1;
    std::unique_ptr<lan::ChildProcess> cams2;
    std::unique_ptr<CPorticoDlg> window;
    QStringList messages;
};

// Whether `camsim` has printed a line holding `text`, without consuming lines.
bool Printed(lan::ChildProcess &camsim, const std::string &text)
{
    const std::vector<std::string> lines = camsim.Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string &line) {
        return line.find(text) != std::string::npos;
    });
}

TEST_F(ProgramLanTest, EveryPageListsEveryDeviceOf512PerFamily)
{
    constexpr int kDevices = 512;
    std::vector<std::string> options;
    for (const FamilyCase &family : kFamilies) {
        options.insert(options.end(),
                       {family.option, std::to_string(kDevices),
                        std::string(family.option) + "-first-ip", IpOption(family.firstIp)});
    }
    ASSERT_NO_FATAL_FAILURE(StartCamsim(cams1, env.cams1, options));
    ASSERT_NO_FATAL_FAILURE(OpenWindow());

    for (const FamilyCase &family : kFamilies) {
        SCOPED_TRACE(family.option);
        const QAbstractItemView *list = List(window->listPages.at(family.pageIndex), family.listId);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Rows(list) >= kDevices; }, kListTimeoutMs));
        EXPECT_EQ(Rows(list), kDevices);
        EXPECT_EQ(
            NotListedOnce(DeviceIps(family.firstIp, kDevices), ColumnTexts(*list, kIpHeading)),
            QStringList());
    }

    const QAbstractItemView *all = List(window->listPages.at(0), CAllDeviceDlg::IDC_DEVICE_LIST);
    ASSERT_NE(all, nullptr);
    constexpr int kAllDevices = kDevices * int(kFamilies.size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows(all) >= kAllDevices; }, kListTimeoutMs));
    EXPECT_EQ(Rows(all), kAllDevices);
    const QStringList ips = ColumnTexts(*all, kIpHeading);
    const QStringList codes = ColumnTexts(*all, kCodeHeading);
    ASSERT_EQ(ips.size(), codes.size());
    for (const FamilyCase &family : kFamilies) {
        SCOPED_TRACE(family.option);
        // Each device's IP with its family's code, exactly once.
        QStringList listed;
        for (qsizetype row = 0; row < ips.size(); ++row)
            listed.append(ips[row] + u' ' + codes[row]);
        QStringList expected;
        for (const QString &ip : DeviceIps(family.firstIp, kDevices))
            expected.append(ip + u' ' + family.code.toString());
        EXPECT_EQ(NotListedOnce(expected, listed), QStringList());
    }
    EXPECT_EQ(messages, QStringList());
}

TEST_F(ProgramLanTest, SmartPageListsTheOtherSegmentWhileOneHostFloods)
{
    constexpr int kFloodDevices = 40;
    // Each in its own segment's subnet.
    constexpr quint32 kFloodFirstIp = Ipv4(10, 77, 1, 10);
    constexpr quint32 kOtherFirstIp = Ipv4(10, 77, 2, 10);
    ASSERT_NO_FATAL_FAILURE(StartCamsim(
        cams1, env.cams1,
        {"--smart", std::to_string(kFloodDevices), "--smart-first-ip", IpOption(kFloodFirstIp),
         "--smart-flood", kFloodRate, "--smart-flood-seconds", kFloodSeconds}));
    ASSERT_NO_FATAL_FAILURE(
        StartCamsim(cams2, env.cams2,
                    {"--smart", "1", "--smart-first-ip", IpOption(kOtherFirstIp),
                     "--smart-mac-prefix", "00:11:33", "--smart-name", "far"}));
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const QAbstractItemView *list = List(window->listPages.at(2), CFuhoDlg::IDC_LIST);
    ASSERT_NE(list, nullptr);
    const QString other = IpText(kOtherFirstIp);
    const auto listed = [&] { return ColumnTexts(*list, kIpHeading).contains(other); };
    const auto floodEnded = [&] { return Printed(*cams1, "smart: flood to"); };
    // camsim starts flooding once it has answered the page's search.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Printed(*cams1, "smart: flooding"); }, kLineTimeoutMs));

    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() || floodEnded(); }, kListTimeoutMs));
    EXPECT_TRUE(listed());
    EXPECT_FALSE(floodEnded()) << "listed only once the flood had ended";

    // The flood keeps repeating every description: each device stays listed once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows(list) >= kFloodDevices + 1; }, kListTimeoutMs));
    QTest::qWait(kFloodWatchMs);
    QStringList expected = DeviceIps(kFloodFirstIp, kFloodDevices);
    expected.append(other);
    EXPECT_EQ(Rows(list), kFloodDevices + 1);
    EXPECT_EQ(NotListedOnce(expected, ColumnTexts(*list, kIpHeading)), QStringList());
    EXPECT_EQ(messages, QStringList());

    // Shut down, most likely while the flood still runs: the destruction returns.
    CloseWindow();
}

} // namespace
