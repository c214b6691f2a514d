// The configuration of one dedicated device: the two commands that carry the
// values accepted by the settings dialog through the library's endpoint.
// Window thread.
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

// Sends code 1 (a zero-filled record block with name, ip, netmask, mac and
// gateway, passed at the address of its ip field) and then code 2 (the port
// as decimal text in a zero-filled 100-byte buffer) for `device`, the stored
// record of the device. Every text is converted to the ANSI code page and
// bounded by its field with its terminator; a name longer than the 40 bytes
// of its field is cut at a character boundary. Results are ignored: the
// device shows its new values at the next search.
void SendHxwsConfiguration(SearchLibHandle endpoint, const HxwsDeviceInfo &device,
                           const HxwsConfigurationValues &values,
                           HxwsConfigureFunction configure = &SearchLibConfigure);
