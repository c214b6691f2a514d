// Draws the README's pictures of the merged list's own tools: the
// all-devices page with a filter typed, the rows whose IP two devices hold
// drawn in the warning colour and counted, and the batch address dialog's
// preview. It fills the page's list itself, so it sends nothing and needs no
// network; it runs offscreen.
//
//   readme-pictures FOLDER
#include "AllDeviceItem.h"
#include "CAllDeviceDlg.h"
#include "CAppConfig.h"
#include "CBatchAddressDlg.h"
#include "CPorticoApp.h"
#include "DialogItems.h"
#include "ListPageTools.h"
#include "MainAllDevices.h"
#include "ProgramFamilies.h"
#include "SkinKit.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace
{

constexpr int kLoadSkinWithPalette = 1;
constexpr QSize kPageSize(807, 560);
// How long the event loop runs after the devices are added, so that the page's timers and queued
// events can fill the list before it is filtered.
constexpr int kFillWaitMs = 3000;

// The parameters are in a different order from the members they fill. All devices share one
// netmask and gateway, so only the differing values are spelled out in kSite.
AllDeviceItem Device(const QString &name, const QString &code, const QString &ip, int port,
                     const QString &mac)
{
    return {name, mac, ip, u"255.255.255.0"_s, u"192.168.1.1"_s, port, code};
}

// A small site: cameras of every family, two of which hold the same IP.
const std::vector<AllDeviceItem> kSite{
    Device(u"大门"_s, FamilyCode::kMpeg4, u"192.168.1.20"_s, 80, u"00:1A:2B:00:00:20"_s),
    Device(u"停车场"_s, FamilyCode::kMpeg4, u"192.168.1.21"_s, 80, u"00:1A:2B:00:00:21"_s),
    Device(u"仓库1"_s, FamilyCode::kDedicated, u"192.168.1.30"_s, 8080, u"00:1A:2B:00:00:30"_s),
    Device(u"仓库2"_s, FamilyCode::kDedicated, u"192.168.1.31"_s, 8080, u"00:1A:2B:00:00:31"_s),
    Device(u"前台"_s, FamilyCode::kSmart, u"192.168.1.40"_s, 80, u"00:1A:2B:00:00:40"_s),
    Device(u"仓库3"_s, FamilyCode::kSmart, u"192.168.1.30"_s, 80, u"00:1A:2B:00:00:41"_s),
    Device(u"仓库门口"_s, FamilyCode::kDh, u"192.168.1.50"_s, 80, u"00:1A:2B:00:00:50"_s),
};

// The image format follows from the suffix of the path. The path is printed to stdout only once
// the file is written.
bool Save(QWidget *widget, const QString &path)
{
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "readme-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool DrawAllDevicesPage(const QString &folder)
{
    QWidget host;
    host.resize(kPageSize);
    host.show();
    CAllDeviceDlg page(&ProgramFamilies);
    page.Create(&host);
    page.setGeometry(host.rect());
    page.show();
    for (const AllDeviceItem &device : kSite)
        MainAllDevices()->Add(device, {SameDeviceTest::kMacAndIp});
    QTest::qWait(kFillWaitMs);
    auto *filter = qobject_cast<QLineEdit *>(GetDlgItem(&page, ListPageTools::IDC_FILTER));
    if (!filter)
        return false;
    filter->setText(u"仓库"_s);
    QTest::qWait(0);
    return Save(&host, QDir(folder).filePath(u"screenshot-tools.png"_s));
}

bool DrawBatchDialog(const QString &folder)
{
    // Takes two kMpeg4 and two kDedicated devices. kSite must keep at least four entries, or the
    // end iterator would lie beyond the vector.
    std::vector<AllDeviceItem> selected(kSite.begin(), kSite.begin() + 4);
    QSet<QString> held;
    for (const AllDeviceItem &device : kSite)
        held.insert(device.ip);
    // The callback answers null whatever it is asked; only the preview is wanted here, and nothing
    // is started.
    CBatchAddressDlg dialog(
        selected, [](const QString &) { return nullptr; }, held);
    dialog.show();
    auto *start = GetDlgItem(&dialog, CBatchAddressDlg::IDC_START_IP);
    auto *preview = qobject_cast<QPushButton *>(GetDlgItem(&dialog, CBatchAddressDlg::IDC_PREVIEW));
    if (!start || !preview)
        return false;
    start->setFocus();
    // The typed start address is itself in held, so the preview begins at an address already in
    // use.
    QTest::keyClicks(start, u"192.168.1.30"_s);
    QTest::mouseClick(preview, Qt::LeftButton);
    return Save(&dialog, QDir(folder).filePath(u"screenshot-batch.png"_s));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: readme-pictures FOLDER\n");
        return 2;
    }
    // Must be set before the application object exists, because Qt chooses its platform plugin
    // while constructing it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CPorticoApp app(argc, argv, [] { return std::unique_ptr<QDialog>(); });
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // A missing skin is reported but does not stop the run; the pictures are then drawn without
    // it.
    if (!dsLoadSkin(QDir(QCoreApplication::applicationDirPath()).filePath(u"gantry.db"_s),
                    kLoadSkinWithPalette))
        std::fprintf(stderr, "readme-pictures: no skin package; drawing unskinned\n");
    // Set before the page is created in DrawAllDevicesPage.
    CAppConfig::GetInstance()->refreshTime = 1;
    // If the first picture fails, the second is not tried and the status is 1.
    const bool drawn = DrawAllDevicesPage(folder) && DrawBatchDialog(folder);
    // The page and the dialog are locals of the drawing functions, so they are already gone when
    // the configuration is released.
    CAppConfig::ReleaseInstance();
    return drawn ? 0 : 1;
}
