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
// with a copy of the record as both its current and its new values.
bool ConfigureSmartDevice(const AllDeviceItem &device, QWidget *)
{
    CFuhoDlg *page = MainListPage<CFuhoDlg>(&CPorticoDlg::fuhoDlg);
    if (!page || !page->settingsDialog)
        return false;
    const LumoDeviceRecord *found = FindRecord(*page, device);
    if (!found)
        return false;
    page->settingsDialog->OpenFor(LumoDeviceRecord(*found));
    return true;
}
