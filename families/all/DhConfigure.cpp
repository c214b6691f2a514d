#include "FamilyConfigure.h"

#include "CDHDlg.h"
#include "CSetDh.h"
#include "MainListPage.h"

// The DH page guards its own devices; the dialog gets a heap copy of the
// record as its device, freed with the dialog. The DH page, which receives
// the replies, verifies every change.
bool ConfigureDhDevice(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus)
{
    CDHDlg *page = MainListPage<CDHDlg>(&CPorticoDlg::dhDlg);
    if (!page)
        return false;
    const std::optional<DhDeviceInfo> found = page->FindDevice(device.mac, device.ip);
    if (!found)
        return false;
    CSetDh dialog(owner);
    dialog.device = std::make_unique<DhDeviceInfo>(*found);
    dialog.changeSent = [page, changeStatus](const ChangeCommand &command) {
        page->VerifyChange(command, changeStatus);
    };
    dialog.exec();
    return true;
}
