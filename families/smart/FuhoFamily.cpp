#include "FuhoFamily.h"

#include "FuhoCredentials.h"
#include "FuhoFamilyCode.h"
#include "FuhoSession.h"
#include "UiText.h"

using namespace Qt::StringLiterals;

namespace
{

constexpr int kTextWidth = 120;
constexpr int kPortWidth = 80;

} // namespace

// The values in the order of the scan's columns; the list page shows those
// with a list column, in that column.
Family FuhoFamily()
{
    Family family;
    family.stem = u"smart"_s;
    family.caption = PORTICO_TRANSLATE_NOOP("PageTable", "智慧型设备");
    family.familyCode = kFuhoFamilyCode;
    family.headingContext = "CFuhoDlg";
    family.columns = {
        {RecordKey::kName, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "设备名称"), kTextWidth,
         ColumnSort::kText, false, 0},
        {RecordKey::kIp, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "IP地址"), kTextWidth,
         ColumnSort::kIpv4, false, 1},
        {RecordKey::kHttpPort, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "HTTP端口"), kPortWidth,
         ColumnSort::kNumber, true, 2},
        {RecordKey::kMac, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "MAC地址"), kTextWidth,
         ColumnSort::kText, false, 3},
        {RecordKey::kNetmask, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "子网掩码"), kTextWidth,
         ColumnSort::kIpv4, false, 5},
        {RecordKey::kGateway, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "网关"), kTextWidth,
         ColumnSort::kIpv4, false, 4},
        {RecordKey::kRtspPort, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "RTSP端口"), kPortWidth,
         ColumnSort::kNumber, true, 8},
        {RecordKey::kDns1, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "主DNS"), kTextWidth,
         ColumnSort::kIpv4, false, 6},
        {RecordKey::kDns2, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "副DNS"), kTextWidth,
         ColumnSort::kIpv4, false, 7},
        {FuhoKey::kTypeTag, {}, 0, ColumnSort::kText, false},
        {FuhoKey::kKind, {}, 0, ColumnSort::kNumber, true},
        {FuhoKey::kValue510, {}, 0, ColumnSort::kNumber, true},
    };
    family.credentials = {
        {QString::fromUtf16(platform::kDefaultDevicePasswordKey),
         PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "智慧型设备密码："),
         true,
         {}},
    };
    // The merged list counts a smart device as listed when an item has its
    // MAC, or its IP.
    family.sameDevice = {SameDeviceTest::kMac, SameDeviceTest::kIp};
    family.createSession = [](const SessionSettings &, DeviceSessionEvents &events) {
        return std::unique_ptr<DeviceSession>(std::make_unique<FuhoSession>(events));
    };
    return family;
}
