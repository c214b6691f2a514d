// The simulated ONVIF devices and what their device service does with each
// HTTP request. Pure: no sockets; the caller passes the device clock.
//
// GetSystemDateAndTime and GetServices need no credentials; every other
// operation needs a UsernameToken with PasswordDigest that TokenChecker
// accepts, or, on devices with HTTP Digest, a valid Authorization header.
// The Set operations change the device's settings, so the next Get shows
// them, and each applied change gives one line to report.
#pragma once

#include "OnvifCodec.h"
#include "OnvifDeviceSettings.h"
#include "OnvifHttp.h"
#include "OnvifHttpDigest.h"
#include "OnvifSecurity.h"

#include <ctime>
#include <string>
#include <vector>

class OnvifDeviceSet
{
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;
        std::vector<std::string> lines;
        bool reboot = false;
    };

    OnvifDeviceSet(std::vector<OnvifDeviceSettings> devices, std::string user, std::string password,
                   bool httpDigest);

    std::size_t size() const { return devices.size(); }
    const OnvifDeviceSettings &device(std::size_t index) const { return devices[index].settings; }

    // The answer of device `index`, whose service is at `xaddr`, to one request.
    Answer Handle(std::size_t index, const onvif::HttpRequest &request, const std::string &xaddr,
                  std::time_t deviceNow);

private:
    struct Device {
        OnvifDeviceSettings settings;
        OnvifDeviceSettings factory;
        onvif::TokenChecker tokens;
        onvif::HttpDigest digest;
    };

    bool Authorised(Device &device, const onvif::HttpRequest &http,
                    const onvif::DeviceRequest &request, std::time_t deviceNow, Answer *refusal);
    Answer Operate(Device &device, const onvif::DeviceRequest &request, const std::string &xaddr,
                   std::time_t deviceNow);

    std::vector<Device> devices;
    std::string user;
    std::string password;
    bool httpDigest;
};
