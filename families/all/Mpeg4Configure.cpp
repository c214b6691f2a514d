#include "FamilyConfigure.h"

#include "CImagiaDlg.h"
#include "CSetImagiaDlg.h"
#include "MainListPage.h"

#include <algorithm>

namespace
{

template <std::size_t N> QString Text(const char16_t (&units)[N])
{
    const char16_t *end = std::find(units, units + N, u'\0');
    return QString::fromUtf16(units, end - units);
}

// An MPEG4 record carries its address as "ip:port" text; the item's ip and
// port formatted the same way must equal it exactly.
const ImagiaDeviceInfo *FindRecord(const CImagiaDlg &page, const AllDeviceItem &device)
{
    const QString address = device.ip + u':' + QString::number(device.httpPort);
    for (const ImagiaDeviceInfo &record : page.foundDevices) {
        if (Text(record.mac) == device.mac && Text(record.address) == address)
            return &record;
    }
    return nullptr;
}

} // namespace

// The dialog sends its own requests; its result is not used.
bool ConfigureMpeg4Device(const AllDeviceItem &device, QWidget *owner)
{
    const CImagiaDlg *page = MainListPage<CImagiaDlg>(&CPorticoDlg::imagiaDlg);
    if (!page)
        return false;
    const ImagiaDeviceInfo *found = FindRecord(*page, device);
    if (!found)
        return false;
    CSetImagiaDlg dialog(owner);
    dialog.device = *found;
    dialog.exec();
    return true;
}
