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
        {RecordKey::kName, PORTICO_TRANSLATE_NOOP("COnvifDlg", "设备名称"), 140, ColumnSort::kText},
        {RecordKey::kIp, PORTICO_TRANSLATE_NOOP("COnvifDlg", "IP地址"), 110, ColumnSort::kIpv4},
        {RecordKey::kHttpPort, PORTICO_TRANSLATE_NOOP("COnvifDlg", "HTTP端口"), 70,
         ColumnSort::kNumber, true},
        {RecordKey::kMac, PORTICO_TRANSLATE_NOOP("COnvifDlg", "MAC地址"), 130, ColumnSort::kText},
        {RecordKey::kGateway, PORTICO_TRANSLATE_NOOP("COnvifDlg", "网关"), 110, ColumnSort::kIpv4},
        {RecordKey::kNetmask, PORTICO_TRANSLATE_NOOP("COnvifDlg", "子网掩码"), 110,
         ColumnSort::kIpv4},
        {OnvifRecordKey::kManufacturerModel, PORTICO_TRANSLATE_NOOP("COnvifDlg", "厂商/型号"), 150,
         ColumnSort::kText},
        {RecordKey::kFirmware, PORTICO_TRANSLATE_NOOP("COnvifDlg", "固件版本"), 110,
         ColumnSort::kText},
        {RecordKey::kManufacturer, {}, 0, ColumnSort::kText},
        {RecordKey::kModel, {}, 0, ColumnSort::kText},
        {RecordKey::kSerialNumber, {}, 0, ColumnSort::kText},
        {OnvifRecordKey::kHardwareId, {}, 0, ColumnSort::kText},
        {OnvifRecordKey::kHostname, {}, 0, ColumnSort::kText},
        {RecordKey::kDns1, {}, 0, ColumnSort::kIpv4},
        {RecordKey::kDns2, {}, 0, ColumnSort::kIpv4},
        {OnvifRecordKey::kEndpoint, {}, 0, ColumnSort::kText},
        {OnvifRecordKey::kXAddr, {}, 0, ColumnSort::kText},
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
