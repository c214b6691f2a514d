#include "CAllDeviceDlg.h"
#include "SameDeviceRules.h"

#include "BrowserLaunch.h"
#include "CAppConfig.h"
#include "CFuhoDlg.h"
#include "CHxwsDlg.h"
#include "CImagiaDlg.h"
#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "CReportCtrl.h"
#include "CSearchChannels.h"
#include "CSetHxwsDlg.h"
#include "CSetImagiaDlg.h"
#include "ChangeVerifier.h"
#include "CsvReader.h"
#include "DialogItems.h"
#include "HxwsDeviceRecord.h"
#include "ImagiaRecord.h"
#include "ListPageTools.h"
#include "LumoFields.h"
#include "MainAllDevices.h"
#include "MemoryCredentialStore.h"
#include "PlainPageRegistrations.h"
#include "ProgramFamilies.h"
#include "SkinKit.h"
#include "WhenModalOpens.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// Bounds every wait for rows far above the collection times the tests set,
// so that only a fault, never a slow machine, fails them.
constexpr int kGenerousMs = 10000;
// Short, because a test stands still inside an open dialog until the next poll closes it.
constexpr int kPollMs = 10;
// Navigation indices of the program's table.
constexpr int kMpeg4Index = 1;
constexpr int kSmartIndex = 2;
constexpr int kDedicatedIndex = 3;

// A family page that only records its searches.
class RecordingPage : public IListPage
{
public:
    // The log belongs to the fixture and is shared by the recording pages, so the order of its
    // entries is the order in which the page called the families.
    RecordingPage(QString family, QStringList *log) : family(std::move(family)), log(log) {}
    void Create(QWidget *) override {}
    // Hands out the address of a member, so the caller must not delete the widget on its own.
    QWidget *Widget() override { return &widget; }
    void OnSearch() override { log->append(family); }
    // A refresh does not search the DH family: its page gives back what it lists.
    void AddListedToAllDevices() override
    {
        // The suffix separates this call from a search in the shared log: "dh listed" here, a bare
        // "dh" from OnSearch. It is logged even when there is no device to give back.
        log->append(family + u" listed"_s);
        if (listed)
            MainAllDevices()->Add(*listed, same_device::kDh);
    }
    // Empty unless a test sets it before pressing refresh.
    std::optional<AllDeviceItem> listed;

private:
    QString family;
    QStringList *log;
    QWidget widget;
};

// Records the class and the device of every modal dialog that opens while it
// exists, and closes it with Cancel.
class ModalCatcher
{
public:
    ModalCatcher()
    {
        // Configure runs the dialog in a nested event loop inside the click, so code after the
        // click cannot reach the dialog. The timer still fires in that loop and does the work from
        // there.
        QObject::connect(&poll, &QTimer::timeout, [this] { Catch(); });
        poll.start(kPollMs);
    }
    // For counting and comparing addresses. A dialog may be destroyed once it has closed, so these
    // pointers are not to be followed later.
    QList<QDialog *> caught;
    // This and the next strings stay empty until a dialog of the matching class is caught; a later
    // one of the same class overwrites them.
    QString hxwsDevice;
    QString imagiaDevice;
    QString fuhoCurrentMac;
    QString fuhoNewMac;

private:
    void Catch()
    {
        // No modal widget gives null here, which is the normal case between polls.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Recorded before the class is looked at, so a dialog of an unexpected class still counts.
        caught.append(dialog);
        // The fields are copied to text now, while the dialog is known to be open.
        if (auto *hxws = dynamic_cast<CSetHxwsDlg *>(dialog))
            hxwsDevice =
                QString::fromLatin1(hxws->device.mac) + u' ' + QString::fromLatin1(hxws->device.ip);
        if (auto *imagia = dynamic_cast<CSetImagiaDlg *>(dialog))
            imagiaDevice = QString::fromUtf16(imagia->device.name) + u' ' +
                           QString::fromUtf16(imagia->device.address);
        // The smart dialog holds two records, the device as it is and as it should become, and
        // both are noted so that a test can compare them.
        if (auto *fuho = dynamic_cast<CSetFuhoDlg *>(dialog)) {
            fuhoCurrentMac = FieldText(fuho->currentRecord.mac);
            fuhoNewMac = FieldText(fuho->newRecord.mac);
        }
        // Ends the nested loop, which lets the blocked click return. Without it the test would
        // hang.
        dialog->reject();
    }
    QTimer poll;
};

// Mask and gateway are fixed and stand in that order here, whereas the list shows the gateway
// column before the mask column.
AllDeviceItem Item(const QString &name, const QString &mac, const QString &ip, int port,
                   const QString &code)
{
    return {name, mac, ip, u"255.255.255.0"_s, u"192.168.1.1"_s, port, code};
}

// Clears the whole field and copies at most Width - 1 characters, so the text always ends in a
// zero: "abcdef" in a char[4] becomes "abc".
template <std::size_t Width> void SetText(char (&field)[Width], const char *text)
{
    std::memset(field, 0, Width);
    std::strncpy(field, text, Width - 1);
}

HxwsDeviceInfo HxwsRecord(const char *mac, const char *ip)
{
    HxwsDeviceInfo record{};
    // The page stores a reply only under a key of its own.
    SetText(record.deviceKey, (std::string(mac) + ' ' + ip).c_str());
    SetText(record.mac, mac);
    SetText(record.ip, ip);
    SetText(record.httpPort, "80");
    return record;
}

// The UTF-16 counterpart: fills the field with zeros, then copies at most N - 1 units, so the
// terminator survives a text that is too long.
template <std::size_t N> void SetText(char16_t (&field)[N], const QString &text)
{
    std::fill(field, field + N, u'\0');
    std::copy_n(text.utf16(), std::min<qsizetype>(text.size(), N - 1), field);
}

ImagiaDeviceInfo ImagiaRecord(const QString &name, const QString &mac, const QString &address)
{
    ImagiaDeviceInfo record{};
    SetText(record.name, name);
    SetText(record.mac, mac);
    SetText(record.address, address);
    return record;
}

LumoDeviceRecord LumoRecord(const char *mac, const char *ip)
{
    LumoDeviceRecord record{};
    // The record carries its own size, which zero-initialising it would leave at 0.
    record.size = sizeof record;
    SetText(record.mac, mac);
    SetText(record.ip, ip);
    record.httpPort = 80;
    return record;
}

// The smart page's record of a device, as its session tells it.
DeviceRecord SmartRecord(const LumoDeviceRecord &device)
{
    // The MAC serves as identity, so two devices with the same IP remain two records. The raw
    // record is kept as well, beside the texts derived from it.
    DeviceRecord record;
    record.identity = FieldText(device.mac);
    record.Set(RecordKey::kMac, record.identity);
    record.Set(RecordKey::kIp, FieldText(device.ip));
    record.raw = device;
    return record;
}

// A main window that is not shown (so it builds no pages of its own), set as
// the application's, with recording pages for the families a refresh
// searches, and the all-devices page created in a shown host.
class AllDeviceDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // In seconds, and set before the page is created, because creation starts the first
        // collection.
        CAppConfig::GetInstance()->refreshTime = 1;
        // Answers OK at once instead of opening a box, which would block the test. The hook holds
        // the fixture's address, so TearDown has to remove it.
        platform::skin::SetMessageBoxHook(
            [this](QWidget *owner, const QString &text, const QString &caption, unsigned flags) {
                // The flags are written in hexadecimal: 0x40 ends the entry as "40".
                messages.append(caption + u'|' + text + u'|' + QString::number(flags, 16));
                messageOwners.append(owner);
                return platform::skin::kResultOk;
            });
        platform::SetBrowserLaunchHook(
            [this](const QString &, const QString &url) { launches.append(url); });
        platform::SetCredentialStore(std::make_shared<platform::MemoryCredentialStore>());
        // The position is the navigation index: 1 MPEG4, 2 smart, 3 dedicated, 4 DH. Slot 0 stays
        // null, as the fixture keeps the all-devices page itself.
        window.listPages = {nullptr, new RecordingPage(u"mpeg4"_s, &searches),
                            new RecordingPage(u"smart"_s, &searches),
                            new RecordingPage(u"dedicated"_s, &searches),
                            dh = new RecordingPage(u"dh"_s, &searches)};
        // The page finds the family pages through the application's main dialog, so this comes
        // before the page is created.
        CPorticoApp::Instance()->mainDialog = &window;
        host.resize(800, 600);
        host.show();
        page = std::make_unique<CAllDeviceDlg>(&ProgramFamilies);
        page->Create(&host);
        page->Widget()->setGeometry(host.rect());
        page->Widget()->show();
    }

    void TearDown() override
    {
        // The page goes first, while the main dialog, the store and the hooks it was created with
        // are still in place.
        page.reset();
        // The window is a member and outlives this function, so the application's pointer to it is
        // cleared here.
        CPorticoApp::Instance()->mainDialog = nullptr;
        platform::SetCredentialStore(nullptr);
        platform::SetBrowserLaunchHook({});
        platform::skin::SetMessageBoxHook({});
        CAppConfig::ReleaseInstance();
        CSearchChannels::ReleaseInstance();
    }

    // Puts the family's real page at its navigation index, constructed but not
    // created: the test fills its found devices itself.
    template <typename Page> Page *InstallPage(int index)
    {
        // Frees the recording page that SetUp put in the slot. For index 4 this would also leave
        // `dh` pointing at a deleted page.
        delete window.listPages[index];
        auto *family = new Page;
        window.listPages[index] = family;
        return family;
    }

    CReportCtrl *List() const
    {
        // An unchecked cast: the control with this id has to be a CReportCtrl. Button and Text
        // rely on their ids in the same way.
        return static_cast<CReportCtrl *>(GetDlgItem(page.get(), CAllDeviceDlg::IDC_DEVICE_LIST));
    }
    QPushButton *Button(int id) const
    {
        return static_cast<QPushButton *>(GetDlgItem(page.get(), id));
    }
    QLabel *Text(int id) const { return static_cast<QLabel *>(GetDlgItem(page.get(), id)); }
    // Counts rows that the filter hides, too.
    int Rows() const { return List()->GetItemCount(); }
    bool WaitForRows(int rows) const
    {
        // Waits for the exact number while events are processed, which the collection timer needs
        // in order to fire.
        return QTest::qWaitFor([&] { return Rows() == rows; }, kGenerousMs);
    }
    // Does not return while a modal dialog opened by the button is up.
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    QPoint RowPoint(int row) const
    {
        // In viewport coordinates, which is why the mouse events in these tests go to the viewport
        // and not to the list itself.
        return List()->visualRect(List()->model()->index(row, 0)).center();
    }
    void SelectRow(int row)
    {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, RowPoint(row));
    }
    // Fills the rows with these items, through the collection that start-up began.
    void ShowItems(const std::vector<AllDeviceItem> &items)
    {
        // The dedicated rules are used whatever the item's family; its code decides which family
        // configure turns to. The items must count as different devices, or fewer rows appear than
        // the wait below expects.
        for (const AllDeviceItem &item : items)
            MainAllDevices()->Add(item, same_device::kDedicated);
        ASSERT_TRUE(WaitForRows(int(items.size())));
    }

    QStringList messages;
    // Filled together with `messages`, so the same index means the same box.
    QList<QWidget *> messageOwners;
    QStringList launches;
    // Declared before `window`, so it is destroyed after it and the recording pages' pointers into
    // it stay valid that long.
    QStringList searches;
    CPorticoDlg window{PlainPageRegistrations()};
    RecordingPage *dh = nullptr;
    QWidget host;
    std::unique_ptr<CAllDeviceDlg> page;
};

TEST_F(AllDeviceDlgTest, FirstCollectionShowsTheListAfterTheCollectionTimeOnce)
{
    // The labels are compared exactly, and the colon differs: full-width in the text for an empty
    // list, ASCII once devices are shown.
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_DEVICE_COUNT)->text(), u"设备总数：0"_s);
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_STATUS)->text(), u"正在初始化设备列表..."_s);
    EXPECT_TRUE(Text(CAllDeviceDlg::IDC_STATUS)->isVisible());
    // Configure stays available during the first collection, unlike during a refresh, which
    // disables it.
    EXPECT_TRUE(Button(CAllDeviceDlg::IDC_CONFIGURE)->isEnabled());
    MainAllDevices()->Add(
        Item(u"cam-a"_s, u"00:11:22:33:44:55"_s, u"192.168.1.20"_s, 80, FamilyCode::kMpeg4),
        same_device::kMpeg4, {u"192.168.1.20:80"_s, {}});
    MainAllDevices()->Add(
        Item(u"cam-b"_s, u"00:11:22:33:44:66"_s, u"192.168.1.21"_s, 8080, FamilyCode::kSmart),
        same_device::kSmart);
    // The two devices are collected but not shown before the time is up.
    EXPECT_EQ(Rows(), 0);

    ASSERT_TRUE(WaitForRows(2));
    // In column order: name, code, IP, port, MAC, gateway, mask.
    const QStringList first = {
        u"cam-a"_s,       u"00"_s,           u"192.168.1.20"_s, u"80"_s, u"00:11:22:33:44:55"_s,
        u"192.168.1.1"_s, u"255.255.255.0"_s};
    for (int column = 0; column < first.size(); ++column)
        EXPECT_EQ(List()->GetItemText(0, column), first[column]) << column;
    EXPECT_EQ(List()->GetItemText(1, 1), u"11"_s);
    EXPECT_EQ(List()->GetItemText(1, 3), u"8080"_s);
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_DEVICE_COUNT)->text(), u"设备总数:2"_s);
    EXPECT_FALSE(Text(CAllDeviceDlg::IDC_STATUS)->isVisible());
    EXPECT_TRUE(Button(CAllDeviceDlg::IDC_CONFIGURE)->isEnabled());

    // One-shot: a device that arrives while showing waits for the next refresh.
    MainAllDevices()->Add(
        Item(u"cam-c"_s, u"00:11:22:33:44:77"_s, u"192.168.1.22"_s, 80, FamilyCode::kDh),
        same_device::kDh);
    // Longer than the 1 s collection time, so a repeating timer would have fired again and shown
    // the third device.
    QTest::qWait(1500);
    EXPECT_EQ(Rows(), 2);
    // The first collection asks no family page for anything; that is left to refresh.
    EXPECT_TRUE(searches.isEmpty());
}

TEST_F(AllDeviceDlgTest, RefreshEmptiesSearchesAndRestartsTheCollectionWithTheCurrentSetting)
{
    ShowItems({Item(u"old"_s, u"m0"_s, u"10.0.0.1"_s, 80, FamilyCode::kDedicated)});

    Click(CAllDeviceDlg::IDC_REFRESH);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(MainAllDevices()->Count(), 0);
    // The DH page gives back its devices before the other families search, and no bare "dh"
    // appears, since that family is not searched.
    EXPECT_EQ(searches, (QStringList{u"dh listed"_s, u"smart"_s, u"mpeg4"_s, u"dedicated"_s}));
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_DEVICE_COUNT)->text(), u"设备总数：0"_s);
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_STATUS)->text(), u"正在刷新设备列表..."_s);
    EXPECT_TRUE(Text(CAllDeviceDlg::IDC_STATUS)->isVisible());
    EXPECT_FALSE(Button(CAllDeviceDlg::IDC_CONFIGURE)->isEnabled());
    // Belongs to the collection that the second press discards, so it must not be among the final
    // rows.
    MainAllDevices()->Add(Item(u"lost"_s, u"m1"_s, u"10.0.0.2"_s, 80, FamilyCode::kDedicated),
                          same_device::kDedicated);

    // A second refresh within the collection time, after the setting became
    // 2 s: neither the first press's 1 s nor 1 s from this press ends it.
    QTest::qWait(600);
    // Changed between the presses, so the new value takes effect only if refresh reads the setting
    // when it is pressed.
    CAppConfig::GetInstance()->refreshTime = 2;
    Click(CAllDeviceDlg::IDC_REFRESH);
    MainAllDevices()->Add(Item(u"kept"_s, u"m2"_s, u"10.0.0.3"_s, 80, FamilyCode::kDedicated),
                          same_device::kDedicated);
    // Counted from the first press, the second comes at about 0.6 s and this wait ends at about
    // 1.9 s. That is past 1.0 s and 1.6 s, where a 1 s timer would have ended, but before the
    // right end at 2.6 s.
    QTest::qWait(1300);
    EXPECT_EQ(Rows(), 0);

    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(List()->GetItemText(0, 0), u"kept"_s);
    // Four entries for each of the two refreshes.
    EXPECT_EQ(searches.size(), 8);
    EXPECT_TRUE(Button(CAllDeviceDlg::IDC_CONFIGURE)->isEnabled());
}

// The DH devices the DH page lists come back with every refresh, first.
TEST_F(AllDeviceDlgTest, RefreshKeepsTheDevicesTheDhPageLists)
{
    ShowItems({Item(u"old"_s, u"m0"_s, u"10.0.0.1"_s, 80, FamilyCode::kDedicated)});
    // Set after the first rows are shown, so the device can only come in through the refresh.
    dh->listed = Item(u"dh1"_s, u"00:44:66:00:00:01"_s, u"10.81.0.10"_s, 80, FamilyCode::kDh);
    Click(CAllDeviceDlg::IDC_REFRESH);
    // Already true when the click returns: the old device is gone and the DH one is back, without
    // waiting for a search.
    EXPECT_EQ(MainAllDevices()->Count(), 1);
    MainAllDevices()->Add(Item(u"new"_s, u"m1"_s, u"10.0.0.2"_s, 80, FamilyCode::kDedicated),
                          same_device::kDedicated);
    ASSERT_TRUE(WaitForRows(2));
    // Rows follow the order of arrival, and the DH device was given back before "new" was added.
    EXPECT_EQ(List()->GetItemText(0, 0), u"dh1"_s);
    EXPECT_EQ(List()->GetItemText(0, 1), u"12"_s);
    EXPECT_EQ(List()->GetItemText(1, 0), u"new"_s);
}

TEST_F(AllDeviceDlgTest, DoubleClickOpensTheSelectedDevicesPageWithATrailingSlash)
{
    ShowItems({Item(u"cam"_s, u"m"_s, u"192.168.1.20"_s, 80, FamilyCode::kMpeg4)});
    // 200 pixels below the only row, in the empty part of the list, and with no row selected:
    // nothing may launch.
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, RowPoint(0) + QPoint(0, 200));
    EXPECT_TRUE(launches.isEmpty());

    SelectRow(0);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, RowPoint(0));
    // Address and port come from the row; the slash after the port is part of the expected text.
    EXPECT_EQ(launches, QStringList{u"http://192.168.1.20:80/"_s});
}

TEST_F(AllDeviceDlgTest, ConfigureWithoutASelectedRowAsksForOne)
{
    // Pressed first with an empty list, then with a row that is not selected. Both cases ask the
    // same question.
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    ShowItems({Item(u"cam"_s, u"m"_s, u"192.168.1.20"_s, 80, FamilyCode::kDedicated)});
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    const QString asked = u"提示|请选择需要配置的设备|40"_s;
    EXPECT_EQ(messages, (QStringList{asked, asked}));
    // value() gives null when there is no second entry, so a missing box fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(messageOwners.value(1), page.get());
}

// The record's address text must equal "ip:port" exactly: "080" is another device.
TEST_F(AllDeviceDlgTest, CodeCellsKeepTheCodeAndNameTheFamilyInTheirTooltip)
{
    constexpr int kCodeColumn = 1;
    // "99" belongs to no family: its cell still shows the code, but has an empty tooltip.
    ShowItems({Item(u"a"_s, u"CC:01"_s, u"10.0.3.1"_s, 80, FamilyCode::kMpeg4),
               Item(u"b"_s, u"CC:02"_s, u"10.0.3.2"_s, 80, FamilyCode::kDedicated),
               Item(u"c"_s, u"CC:03"_s, u"10.0.3.3"_s, 80, FamilyCode::kSmart),
               Item(u"d"_s, u"CC:04"_s, u"10.0.3.4"_s, 80, FamilyCode::kDh),
               Item(u"e"_s, u"CC:05"_s, u"10.0.3.5"_s, 80, u"99"_s)});
    // Keyed by the cell's text, so one comparison covers code and tooltip. The codes must differ,
    // or one row would replace another.
    QHash<QString, QString> tooltips;
    for (int row = 0; row < Rows(); ++row) {
        const QModelIndex cell = List()->model()->index(row, kCodeColumn);
        tooltips.insert(cell.data().toString(), cell.data(Qt::ToolTipRole).toString());
    }
    const QHash<QString, QString> expected{{u"00"_s, u"MPEG4设备"_s},
                                           {u"10"_s, u"专用型设备"_s},
                                           {u"11"_s, u"智慧型设备"_s},
                                           {u"12"_s, u"大华设备"_s},
                                           {u"99"_s, QString()}};
    EXPECT_EQ(tooltips, expected);
}

TEST_F(AllDeviceDlgTest, EnterOnARowConfiguresItAsTheButtonDoes)
{
    CImagiaDlg *mpeg4 = InstallPage<CImagiaDlg>(kMpeg4Index);
    mpeg4->records.Add(ImagiaDeviceRecord(ImagiaRecord(u"exact"_s, u"CC:01"_s, u"10.0.3.4:80"_s)));
    ShowItems({Item(u"cam"_s, u"CC:01"_s, u"10.0.3.4"_s, 80, FamilyCode::kMpeg4)});
    SelectRow(0);

    // Has to exist before the key press, which does not return until the dialog is closed.
    ModalCatcher catcher;
    QTest::keyClick(List(), Qt::Key_Return);
    ASSERT_EQ(catcher.caught.size(), 1);
    EXPECT_EQ(catcher.imagiaDevice, u"exact 10.0.3.4:80"_s);
}

TEST_F(AllDeviceDlgTest, ConfigureOpensTheMpeg4DialogWithTheRecordOfTheSameAddressText)
{
    CImagiaDlg *mpeg4 = InstallPage<CImagiaDlg>(kMpeg4Index);
    // The first record has the right MAC but the wrong address text, the second the reverse. The
    // match comes last, so a search that compared just one of the two would stop at a wrong
    // record.
    for (const ImagiaDeviceInfo &record : {ImagiaRecord(u"padded"_s, u"CC:01"_s, u"10.0.3.4:080"_s),
                                           ImagiaRecord(u"other"_s, u"CC:02"_s, u"10.0.3.4:80"_s),
                                           ImagiaRecord(u"exact"_s, u"CC:01"_s, u"10.0.3.4:80"_s)})
        mpeg4->records.Add(ImagiaDeviceRecord(record));
    ShowItems({Item(u"cam"_s, u"CC:01"_s, u"10.0.3.4"_s, 80, FamilyCode::kMpeg4)});
    SelectRow(0);

    ModalCatcher catcher;
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    ASSERT_EQ(catcher.caught.size(), 1);
    EXPECT_EQ(catcher.imagiaDevice, u"exact 10.0.3.4:80"_s);
}

TEST_F(AllDeviceDlgTest, ConfigureOpensTheDedicatedDialogWithTheMatchingRecord)
{
    CHxwsDlg *dedicated = InstallPage<CHxwsDlg>(kDedicatedIndex);
    // Each of the first two records shares one value with the row, the IP or the MAC, and the
    // third shares both. A lookup by one value alone would find a wrong record first.
    for (const HxwsDeviceInfo &record :
         {HxwsRecord("AA:00", "10.0.0.9"), HxwsRecord("AA:01", "10.0.0.8"),
          HxwsRecord("AA:01", "10.0.0.9")})
        dedicated->listedDevices.Insert(dedicated->listedDevices.size(), HxwsDeviceRecord(record));
    ShowItems({Item(u"cam"_s, u"AA:01"_s, u"10.0.0.9"_s, 80, FamilyCode::kDedicated)});
    SelectRow(0);

    ModalCatcher catcher;
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    ASSERT_EQ(catcher.caught.size(), 1);
    EXPECT_EQ(catcher.hxwsDevice, u"AA:01 10.0.0.9"_s);

    // After the family's own search has dropped the device, nothing opens.
    dedicated->listedDevices.Clear();
    // Same MAC at another IP, so the selected row no longer has a matching record.
    dedicated->listedDevices.Insert(0, HxwsDeviceRecord(HxwsRecord("AA:01", "10.0.0.8")));
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    // Still the one dialog from before; the missing record is passed over without a message.
    EXPECT_EQ(catcher.caught.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AllDeviceDlgTest, ConfigureRunsTheSmartPagesDialogWithTheRecordAsCurrentAndNew)
{
    CFuhoDlg *smart = InstallPage<CFuhoDlg>(kSmartIndex);
    // The page is constructed but not created, so the test supplies the dialog that configure is
    // to run.
    smart->settingsDialog = std::make_unique<CSetFuhoDlg>();
    // A decoy with the row's IP but another MAC, placed first.
    smart->records.Append(SmartRecord(LumoRecord("BB:00", "10.0.1.5")));
    smart->records.Append(SmartRecord(LumoRecord("BB:01", "10.0.1.5")));
    ShowItems({Item(u"cam"_s, u"BB:01"_s, u"10.0.1.5"_s, 80, FamilyCode::kSmart)});
    SelectRow(0);

    ModalCatcher catcher;
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    ASSERT_EQ(catcher.caught.size(), 1);
    // The very dialog the smart page holds is run, not a new one of the same class.
    EXPECT_EQ(catcher.caught[0], smart->settingsDialog.get());
    EXPECT_EQ(catcher.fuhoCurrentMac, u"BB:01"_s);
    EXPECT_EQ(catcher.fuhoNewMac, u"BB:01"_s);
}

// The recording pages stand in for the smart and dedicated families here,
// and no MPEG4 or DH page of its own class exists: nothing opens.
TEST_F(AllDeviceDlgTest, ConfigureOpensNothingForAFamilyWithoutItsPage)
{
    const QString codes[] = {FamilyCode::kMpeg4, FamilyCode::kDedicated, FamilyCode::kSmart,
                             FamilyCode::kDh};
    std::vector<AllDeviceItem> items;
    for (const QString &code : codes)
        items.push_back(Item(code, u"mac-"_s + code, u"10.0.2."_s + code, 80, code));
    ShowItems(items);

    ModalCatcher catcher;
    // Goes through the rows one by one; without a catch, each click returns by itself.
    for (int row = 0; row < int(items.size()); ++row) {
        SelectRow(row);
        Click(CAllDeviceDlg::IDC_CONFIGURE);
    }
    EXPECT_TRUE(catcher.caught.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// A command sent from a dialog opened here is verified by the family's page
// and reported on this page's own status line, right of the status text.
TEST_F(AllDeviceDlgTest, ACommandSentFromHereIsReportedOnThisPage)
{
    CFuhoDlg *smart = InstallPage<CFuhoDlg>(kSmartIndex);
    smart->settingsDialog = std::make_unique<CSetFuhoDlg>();
    smart->records.Append(SmartRecord(LumoRecord("BB:01", "10.0.1.5")));
    ShowItems({Item(u"cam"_s, u"BB:01"_s, u"10.0.1.5"_s, 80, FamilyCode::kSmart)});
    // The page fills the 800 by 600 host. The status text spans x 10 to 210, and the change line
    // starts at 220 and ends at 790, which leaves 10 pixels at the right edge.
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_STATUS)->geometry(), QRect(10, 550, 200, 22));
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_CHANGE_STATUS)->geometry(), QRect(220, 550, 570, 22));
    EXPECT_TRUE(Text(CAllDeviceDlg::IDC_CHANGE_STATUS)->text().isEmpty());
    SelectRow(0);

    // Registered before the click that opens the dialog. It presses restart, then rejects the
    // dialog so that the click can return.
    WhenModalOpens<CSetFuhoDlg>([](CSetFuhoDlg *dialog) {
        QTest::mouseClick(GetDlgItem(dialog, CSetFuhoDlg::IDC_RESTART), Qt::LeftButton);
        dialog->reject();
    });
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    // No device answers in this test, so the change is still being confirmed when the dialog has
    // closed.
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_CHANGE_STATUS)->text(), u"设备 10.0.1.5: 正在确认..."_s);
    EXPECT_TRUE(smart->changeVerifier->Pending());
    EXPECT_TRUE(messages.isEmpty());
}

// The filter hides rows and leaves the page's count as it is; configure and
// the export work on the rows shown, in their sorted order, and the export
// names each row's family.
TEST_F(AllDeviceDlgTest, FilteredRowsAreConfiguredAndExportedWithTheirFamilyNames)
{
    CHxwsDlg *dedicated = InstallPage<CHxwsDlg>(kDedicatedIndex);
    dedicated->listedDevices.Insert(0, HxwsDeviceRecord(HxwsRecord("AA:01", "10.0.0.10")));
    // Added directly and not through ShowItems, so that each device comes in under its own
    // family's rules. The comma in "gate,1" puts the export's quoting to the test.
    MainAllDevices()->Add(Item(u"door"_s, u"AA:00"_s, u"10.0.0.9"_s, 80, FamilyCode::kMpeg4),
                          same_device::kMpeg4, {u"10.0.0.9:80"_s, {}});
    MainAllDevices()->Add(Item(u"gate,1"_s, u"AA:01"_s, u"10.0.0.10"_s, 80, FamilyCode::kDedicated),
                          same_device::kDedicated);
    MainAllDevices()->Add(Item(u"yard"_s, u"AA:02"_s, u"10.0.0.11"_s, 80, FamilyCode::kDh),
                          same_device::kDh);
    ASSERT_TRUE(WaitForRows(3));

    QTest::keyClicks(GetDlgItem(page.get(), ListPageTools::IDC_FILTER), u"10.0.0.1"_s);
    EXPECT_EQ(Text(CAllDeviceDlg::IDC_DEVICE_COUNT)->text(), u"设备总数:3"_s);
    EXPECT_EQ(Text(ListPageTools::IDC_SHOWN_COUNT)->text(), u"显示:2"_s);
    EXPECT_TRUE(Text(ListPageTools::IDC_SHOWN_COUNT)->isVisible());
    EXPECT_EQ(Rows(), 3);

    // Descending by IP: 10.0.0.11 before 10.0.0.10, and 10.0.0.9 hidden last.
    QHeaderView *header = List()->GetHeaderCtrl();
    // Section 2 is the IP column. Ten pixels in from its left edge keeps the click off the border,
    // where it would resize instead of sort.
    const QPoint ipHeading(header->sectionViewportPosition(2) + 10, header->height() / 2);
    // The first click sorts ascending, the second turns the order round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ipHeading);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ipHeading);
    ASSERT_EQ(List()->GetItemText(1, 2), u"10.0.0.10"_s);
    EXPECT_TRUE(List()->isRowHidden(2));
    // Row 1 after sorting, though this device was added second of three; the dialog must get the
    // record of the row as displayed.
    SelectRow(1);
    ModalCatcher catcher;
    Click(CAllDeviceDlg::IDC_CONFIGURE);
    ASSERT_EQ(catcher.caught.size(), 1);
    EXPECT_EQ(catcher.hxwsDevice, u"AA:01 10.0.0.10"_s);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"all.csv"_s);
    // Returns the path without opening a dialog. The function refers to the local `path`, so it is
    // removed again right after the export.
    ListPageTools::SetSaveDialog([&](QWidget *, const QString &) { return path; });
    Click(ListPageTools::IDC_EXPORT);
    ListPageTools::SetSaveDialog({});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList tail = {u"192.168.1.1"_s, u"255.255.255.0"_s};
    // The hidden "door" row is left out, and the two others keep their sorted order. The family
    // name is an extra column after the code, making eight where the list has seven, and "gate,1"
    // reads back as a single field.
    EXPECT_EQ(
        ReadCsv(file.readAll()),
        (QList<QStringList>{
            QStringList{u"设备名称"_s, u"设备类型"_s, u"设备类别"_s, u"IP地址"_s, u"HTTP端口"_s,
                        u"MAC地址"_s, u"网关"_s, u"子网掩码"_s},
            QStringList{u"yard"_s, u"12"_s, u"大华设备"_s, u"10.0.0.11"_s, u"80"_s, u"AA:02"_s} +
                tail,
            QStringList{u"gate,1"_s, u"10"_s, u"专用型设备"_s, u"10.0.0.10"_s, u"80"_s,
                        u"AA:01"_s} +
                tail}));
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
