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

// The list page's columns in its order, then what only the scan and the export show.
Family FuhoFamily()
{
    Family family;
    family.stem = u"smart"_s;
    family.caption = PORTICO_TRANSLATE_NOOP("PageTable", "智慧型设备");
    family.familyCode = kFuhoFamilyCode;
    family.headingContext = "CFuhoDlg";
    family.columns = {
        {RecordKey::kName, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "设备名称"), kTextWidth},
        {RecordKey::kIp, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "IP地址"), kTextWidth,
         ColumnSort::kIpv4},
        {RecordKey::kHttpPort, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "HTTP端口"), kPortWidth,
         ColumnSort::kNumber, true},
        {RecordKey::kMac, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "MAC地址"), kTextWidth},
        {RecordKey::kGateway, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "网关"), kTextWidth,
         ColumnSort::kIpv4},
        {RecordKey::kNetmask, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "子网掩码"), kTextWidth,
         ColumnSort::kIpv4},
        {RecordKey::kDns1, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "主DNS"), kTextWidth,
         ColumnSort::kIpv4},
        {RecordKey::kDns2, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "副DNS"), kTextWidth,
         ColumnSort::kIpv4},
        {RecordKey::kRtspPort, PORTICO_TRANSLATE_NOOP("CFuhoDlg", "RTSP端口"), kPortWidth,
         ColumnSort::kNumber, true},
        {FuhoKey::kTypeTag, {}},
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
