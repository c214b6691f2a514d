#include "FamilyConfigure.h"

#include "CFuhoDlg.h"
#include "MainListPage.h"

namespace
{

const LumoDeviceRecord *FindRecord(const CFuhoDlg &page, const AllDeviceItem &device)
{
    return page.foundDevices.Find(device.mac, device.ip);
}

} // namespace

// The smart page keeps one settings dialog for the program's life; it runs
// with a copy of the record as both its current and its new values. The smart
// page, whose table shows the answers, verifies every command.
bool ConfigureSmartDevice(const AllDeviceItem &device, QWidget *, QLabel *changeStatus)
{
    CFuhoDlg *page = MainListPage<CFuhoDlg>(&CPorticoDlg::fuhoDlg);
    if (!page || !page->settingsDialog)
        return false;
    const LumoDeviceRecord *found = FindRecord(*page, device);
    if (!found)
        return false;
    page->settingsDialog->changeSent = [page, changeStatus](const ChangeCommand &command) {
        page->VerifyChange(command, changeStatus);
    };
    page->settingsDialog->OpenFor(LumoDeviceRecord(*found));
    return true;
}
