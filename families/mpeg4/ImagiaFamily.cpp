#include "ImagiaFamily.h"

#include "ImagiaFamilyCode.h"
#include "ImagiaSession.h"
#include "UiText.h"

using namespace Qt::StringLiterals;

namespace
{

constexpr int kNameWidth = 160;
constexpr int kAddressWidth = 110;
constexpr int kPortWidth = 80;
constexpr int kMacWidth = 130;
constexpr int kNetmaskWidth = 120;

} // namespace

// The values in the order of the scan's columns; the list page shows those
// with a list column, in that column.
Family ImagiaFamily()
{
    Family family;
    family.stem = u"mpeg4"_s;
    family.caption = PORTICO_TRANSLATE_NOOP("PageTable", "MPEG4设备");
    family.familyCode = kImagiaFamilyCode;
    family.headingContext = "CImagiaDlg";
    family.columns = {
        {RecordKey::kName, PORTICO_TRANSLATE_NOOP("CImagiaDlg", "设备名称"), kNameWidth,
         ColumnSort::kText, false, 0},
        {RecordKey::kIp, PORTICO_TRANSLATE_NOOP("CImagiaDlg", "IP地址"), kAddressWidth,
         ColumnSort::kIpv4, false, 1},
        {RecordKey::kHttpPort, PORTICO_TRANSLATE_NOOP("CImagiaDlg", "HTTP端口"), kPortWidth,
         ColumnSort::kNumber, true, 2},
        {RecordKey::kMac, PORTICO_TRANSLATE_NOOP("CImagiaDlg", "MAC地址"), kMacWidth,
         ColumnSort::kText, false, 3},
        {RecordKey::kNetmask, PORTICO_TRANSLATE_NOOP("CImagiaDlg", "子网掩码"), kNetmaskWidth,
         ColumnSort::kIpv4, false, 5},
        {RecordKey::kGateway, PORTICO_TRANSLATE_NOOP("CImagiaDlg", "网关"), kAddressWidth,
         ColumnSort::kIpv4, false, 4},
        {ImagiaKey::kAddress, {}, 0, ColumnSort::kText, false},
    };
    // The merged list counts an MPEG4 device as listed when an item has its
    // MAC and its address text as its answer gives it ("ip:port").
    family.sameDevice = {SameDeviceTest::kMacAndAddress};
    family.sameDeviceAddress = u"address"_s;
    family.createSession = [](const SessionSettings &, DeviceSessionEvents &events) {
        return std::unique_ptr<DeviceSession>(std::make_unique<ImagiaSession>(events));
    };
    return family;
}
