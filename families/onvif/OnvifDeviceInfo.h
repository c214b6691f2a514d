// One ONVIF camera as discovery and its device service described it. A plain
// value, copied whole. Discovery fills the first block; the device service's
// answers fill the rest once the device was read.
#pragma once

#include <QString>
#include <QStringList>

struct OnvifDeviceInfo {
    // From the ProbeMatch or Hello.
    QString endpoint; // "urn:uuid:..."
    QString scopeName;
    QString scopeHardware;
    QString scopeLocation;
    QString xaddr;    // the accepted device service address
    QString sourceIp; // where the discovery message came from
    int metadataVersion = 0;

    // From the device service.
    QString manufacturer;
    QString model;
    QString firmware;
    QString serialNumber;
    QString hardwareId;
    QString hostname;
    QString interfaceToken;
    QString mac;
    QString ip;
    int prefixLength = 0;
    bool dhcp = false;
    QString gateway;
    QStringList dns;
    int httpPort = 0;

    // The device was read (every Get answered), or refused our login.
    bool described = false;
    bool needsPassword = false;

    friend bool operator==(const OnvifDeviceInfo &, const OnvifDeviceInfo &) = default;
};
