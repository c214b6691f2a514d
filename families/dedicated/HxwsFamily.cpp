#include "HxwsFamily.h"

#include "HxwsCredentials.h"
#include "HxwsFamilyCode.h"
#include "HxwsSession.h"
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
Family HxwsFamily()
{
    Family family;
    family.stem = u"dedicated"_s;
    family.caption = PORTICO_TRANSLATE_NOOP("PageTable", "专用型设备");
    family.familyCode = kHxwsFamilyCode;
    family.headingContext = "CHxwsDlg";
    family.columns = {
        {RecordKey::kName, PORTICO_TRANSLATE_NOOP("CHxwsDlg", "设备名称"), kNameWidth,
         ColumnSort::kText, false, 0},
        {RecordKey::kIp, PORTICO_TRANSLATE_NOOP("CHxwsDlg", "IP地址"), kAddressWidth,
         ColumnSort::kIpv4, false, 1},
        // Text as the device sent it.
        {RecordKey::kHttpPort, PORTICO_TRANSLATE_NOOP("CHxwsDlg", "HTTP端口"), kPortWidth,
         ColumnSort::kNumber, false, 2},
        {RecordKey::kMac, PORTICO_TRANSLATE_NOOP("CHxwsDlg", "MAC地址"), kMacWidth,
         ColumnSort::kText, false, 3},
        {RecordKey::kNetmask, PORTICO_TRANSLATE_NOOP("CHxwsDlg", "子网掩码"), kNetmaskWidth,
         ColumnSort::kIpv4, false, 5},
        {RecordKey::kGateway, PORTICO_TRANSLATE_NOOP("CHxwsDlg", "网关"), kAddressWidth,
         ColumnSort::kIpv4, false, 4},
        {HxwsKey::kDeviceKey, {}, 0, ColumnSort::kText, false},
    };
    family.credentials = {
        {QString::fromUtf16(platform::kDefaultHxwsPasswordKey),
         PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "专用型设备密码："),
         true,
         {}},
    };
    // The merged list counts a dedicated device as listed when an item has
    // its MAC and its IP.
    family.sameDevice = {SameDeviceTest::kMacAndIp};
    family.createSession = [](const SessionSettings &settings, DeviceSessionEvents &events) {
        return std::unique_ptr<DeviceSession>(
            std::make_unique<HxwsSession>(settings.interfaces, events));
    };
    return family;
}
