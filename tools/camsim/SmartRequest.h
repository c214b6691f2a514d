// A request of the smart-device search protocol, as camsim decoded it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

enum class SmartRequestKind { Search, Update, Reboot, Restore, Default };

struct SmartRequest {
    SmartRequestKind kind = SmartRequestKind::Search;
    // Base64 of "user:password", as sent; empty for a search.
    std::string credentials;
    // The MAC address of the addressed device; empty for a search.
    std::string mac;
    // Update only: item code (501 to 510) to its text "current,desired".
    std::map<std::uint32_t, std::string> fields;
};
