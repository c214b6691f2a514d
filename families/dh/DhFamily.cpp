#include "DhFamily.h"

#include "DhCredentials.h"
#include "DhFamilyCode.h"
#include "DhSession.h"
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

// The list page's columns, in its order: the scan shows no other value.
Family DhFamily()
{
    Family family;
    family.stem = u"dh"_s;
    family.caption = PORTICO_TRANSLATE_NOOP("PageTable", "大华设备");
    family.familyCode = kDhFamilyCode;
    family.headingContext = "CDHDlg";
    family.columns = {
        {RecordKey::kName, PORTICO_TRANSLATE_NOOP("CDHDlg", "设备名称"), kNameWidth,
         ColumnSort::kText, false, 0},
        {RecordKey::kIp, PORTICO_TRANSLATE_NOOP("CDHDlg", "IP地址"), kAddressWidth,
         ColumnSort::kIpv4, false, 1},
        {RecordKey::kHttpPort, PORTICO_TRANSLATE_NOOP("CDHDlg", "HTTP端口"), kPortWidth,
         ColumnSort::kNumber, true, 2},
        {RecordKey::kMac, PORTICO_TRANSLATE_NOOP("CDHDlg", "MAC地址"), kMacWidth, ColumnSort::kText,
         false, 3},
        {RecordKey::kNetmask, PORTICO_TRANSLATE_NOOP("CDHDlg", "子网掩码"), kNetmaskWidth,
         ColumnSort::kIpv4, false, 5},
        {RecordKey::kGateway, PORTICO_TRANSLATE_NOOP("CDHDlg", "网关"), kAddressWidth,
         ColumnSort::kIpv4, false, 4},
    };
    // An empty user name stands for "admin", the name the devices are delivered with.
    family.credentials = {
        {QString::fromUtf16(platform::kDhDeviceUserKey),
         PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "大华设备用户名："), false, u"admin"_s},
        {QString::fromUtf16(platform::kDhDevicePasswordKey),
         PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "大华设备密码："),
         true,
         {}},
    };
    // The merged list counts a DH device as listed when its MAC is.
    family.sameDevice = {SameDeviceTest::kMac};
    family.createSession = [](const SessionSettings &, DeviceSessionEvents &events) {
        return std::unique_ptr<DeviceSession>(std::make_unique<DhSession>(events));
    };
    return family;
}
