// Device records built field by field for the tests.
#pragma once

#include "HxwsDeviceInfo.h"

#include <cstring>
#include <string>

struct HxwsRecordBuilder {
    HxwsDeviceInfo record = {};

    // Copies the bytes of `text`, with no terminator when it fills the field.
    template <std::size_t Width>
    HxwsRecordBuilder &Set(char (&field)[Width], const std::string &text)
    {
        std::memset(field, 0, Width);
        std::memcpy(field, text.data(), std::min(text.size(), Width));
        return *this;
    }
    HxwsRecordBuilder &Key(const std::string &key) { return Set(record.deviceKey, key); }
    HxwsRecordBuilder &Ip(const std::string &ip) { return Set(record.ip, ip); }
    HxwsRecordBuilder &Mac(const std::string &mac) { return Set(record.mac, mac); }
    HxwsRecordBuilder &Port(const std::string &port) { return Set(record.httpPort, port); }
    HxwsRecordBuilder &Name(const std::string &name) { return Set(record.name, name); }
    operator HxwsDeviceInfo() const { return record; }
};
