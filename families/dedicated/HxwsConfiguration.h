// The configuration of one dedicated device: the two commands that carry the
// values accepted by the settings dialog through the library's endpoint.
// SendHxwsConfiguration waits for the device's answers on its caller's
// thread, in the program the thread of HxwsConfigurationSender; it touches
// no widget.
#pragma once

#include "HxwsDeviceInfo.h"
#include "SearchLib.h"

#include <QString>

// The accepted values of the settings dialog.
struct HxwsConfigurationValues {
    QString user;
    QString password;
    QString name;
    QString ip;
    QString netmask;
    QString gateway;
    QString mac;
    int httpPort = 0;
};

// The library's configure call (ordinal 6); tests put a recorder in its place.
using HxwsConfigureFunction = int(SEARCHLIB_CALL *)(SearchLibHandle, const SearchLibCommandTarget *,
                                                    int, const void *);

// What the device made of a configuration, as far as the library could tell.
enum class HxwsConfigurationOutcome {
    Sent,    // confirmed, or not answered: the next search shows what the device took
    Refused, // the device refused a command (user name or password, or its data)
};

// Sends code 1 (a zero-filled record block with name, ip, netmask, mac and
// gateway, passed at the address of its ip field) and then code 2 (the port
// as decimal text in a zero-filled 100-byte buffer) for `device`, the stored
// record of the device. Every text is converted to the ANSI code page and
// bounded by its field with its terminator; a name longer than the 40 bytes
// of its field is cut at a character boundary. Both commands are always
// sent; Refused when the library reports that the device refused either.
HxwsConfigurationOutcome
SendHxwsConfiguration(SearchLibHandle endpoint, const HxwsDeviceInfo &device,
                      const HxwsConfigurationValues &values,
                      HxwsConfigureFunction configure = &SearchLibConfigure);

// The record block of code 1: zero-filled, with the values' name, ip,
// netmask, mac and gateway converted and bounded as SendHxwsConfiguration
// sends them.
HxwsDeviceInfo HxwsNetworkBlock(const HxwsConfigurationValues &values);
