// An ONVIF camera as a DeviceRecord: the values of the ONVIF list's columns
// (name, IP, HTTP port, MAC, gateway, netmask, manufacturer/model, firmware),
// then the rest of what discovery and the device service told, under the keys
// below and in this order, every key present (empty when not known). The
// identity is the MAC once the camera was read, else its endpoint address;
// the raw record is the OnvifDeviceInfo.
#pragma once

#include "DeviceRecord.h"
#include "OnvifDeviceInfo.h"

#include <QString>

// The ONVIF family's own keys; the shared ones are RecordKey's.
namespace OnvifRecordKey
{
// "manufacturer/model" as the list shows it, or the hardware scope before the camera was read.
inline const QString kManufacturerModel = QStringLiteral("manufacturerModel");
inline const QString kHardwareId = QStringLiteral("hardwareId");
inline const QString kHostname = QStringLiteral("hostname");
inline const QString kEndpoint = QStringLiteral("endpoint");
inline const QString kXAddr = QStringLiteral("xaddr");
inline const QString kPrefixLength = QStringLiteral("prefixLength");
// 1 when the camera takes its address by DHCP, 0 when it is fixed.
inline const QString kDhcp = QStringLiteral("dhcp");
// 1 when the camera refused the login, 0 otherwise.
inline const QString kNeedsPassword = QStringLiteral("needsPassword");
} // namespace OnvifRecordKey

// The MAC when the camera reported one, else its endpoint address: the key
// under which the merged list holds an ONVIF camera.
QString OnvifIdentity(const OnvifDeviceInfo &device);

DeviceRecord OnvifDeviceRecord(const OnvifDeviceInfo &device);
