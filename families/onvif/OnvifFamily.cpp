#include "OnvifFamily.h"

#include "CredentialStore.h"
#include "OnvifDeviceRecord.h"
#include "OnvifFamilyCode.h"
#include "OnvifSession.h"
#include "UiText.h"

namespace
{

// The ONVIF list's headings and widths; its header click orders every
// column by CellCompare, which reads ports as numbers and addresses as IPv4.
std::vector<SchemaColumn> Columns()
{
    return {
        {RecordKey::kName, PORTICO_TRANSLATE_NOOP("COnvifDlg", "设备名称"), 140, ColumnSort::kText,
         false, 0},
        {RecordKey::kIp, PORTICO_TRANSLATE_NOOP("COnvifDlg", "IP地址"), 110, ColumnSort::kIpv4,
         false, 1},
        {RecordKey::kHttpPort, PORTICO_TRANSLATE_NOOP("COnvifDlg", "HTTP端口"), 70,
         ColumnSort::kNumber, true, 2},
        {RecordKey::kMac, PORTICO_TRANSLATE_NOOP("COnvifDlg", "MAC地址"), 130, ColumnSort::kText,
         false, 3},
        {RecordKey::kGateway, PORTICO_TRANSLATE_NOOP("COnvifDlg", "网关"), 110, ColumnSort::kIpv4,
         false, 4},
        {RecordKey::kNetmask, PORTICO_TRANSLATE_NOOP("COnvifDlg", "子网掩码"), 110,
         ColumnSort::kIpv4, false, 5},
        {OnvifRecordKey::kManufacturerModel, PORTICO_TRANSLATE_NOOP("COnvifDlg", "厂商/型号"), 150,
         ColumnSort::kText, false, 6},
        {RecordKey::kFirmware, PORTICO_TRANSLATE_NOOP("COnvifDlg", "固件版本"), 110,
         ColumnSort::kText, false, 7},
        {RecordKey::kManufacturer, {}, 0, ColumnSort::kText, false},
        {RecordKey::kModel, {}, 0, ColumnSort::kText, false},
        {RecordKey::kSerialNumber, {}, 0, ColumnSort::kText, false},
        {OnvifRecordKey::kHardwareId, {}, 0, ColumnSort::kText, false},
        {OnvifRecordKey::kHostname, {}, 0, ColumnSort::kText, false},
        {RecordKey::kDns1, {}, 0, ColumnSort::kIpv4, false},
        {RecordKey::kDns2, {}, 0, ColumnSort::kIpv4, false},
        {OnvifRecordKey::kEndpoint, {}, 0, ColumnSort::kText, false},
        {OnvifRecordKey::kXAddr, {}, 0, ColumnSort::kText, false},
        {OnvifRecordKey::kPrefixLength, {}, 0, ColumnSort::kNumber, true},
        {OnvifRecordKey::kDhcp, {}, 0, ColumnSort::kNumber, true},
        {OnvifRecordKey::kNeedsPassword, {}, 0, ColumnSort::kNumber, true},
    };
}

// The ONVIF rows of the passwords box; an empty user name stands for the
// name the cameras are delivered with.
std::vector<CredentialField> Credentials()
{
    return {
        {QString::fromUtf16(platform::kOnvifDeviceUserKey),
         PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "ONVIF用户名："), false,
         QString::fromUtf16(kOnvifDefaultUser)},
        {QString::fromUtf16(platform::kOnvifDevicePasswordKey),
         PORTICO_TRANSLATE_NOOP("CPasswordsDlg", "ONVIF密码："), true, QString()},
    };
}

} // namespace

Family OnvifFamily()
{
    Family family;
    family.stem = QStringLiteral("onvif");
    family.caption = PORTICO_TRANSLATE_NOOP("PageTable", "ONVIF设备");
    family.familyCode = kOnvifFamilyCode;
    family.columns = Columns();
    family.credentials = Credentials();
    family.sameDevice = {SameDeviceTest::kMacWhenKnown, SameDeviceTest::kFamilyKey};
    family.sameDeviceFamilyKey = OnvifRecordKey::kEndpoint;
    family.createSession = [](const SessionSettings &settings, DeviceSessionEvents &events) {
        return std::unique_ptr<DeviceSession>(std::make_unique<OnvifSession>(settings, events));
    };
    return family;
}
