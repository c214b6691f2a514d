// A request of the MPEG4 query protocol, as camsim decoded it.
#pragma once

#include <cstdint>
#include <string>

enum class Mpeg4Command { Search = 0, Network = 1, Mac = 2, Name = 3, HttpPort = 4, Factory = 6 };

struct Mpeg4Request {
    Mpeg4Command command = Mpeg4Command::Search;
    // The MAC text of the addressed device; empty for a search.
    std::string mac;
    // Network: dotted-decimal texts.
    std::string ip;
    std::string netmask;
    std::string gateway;
    // Mac: the new MAC text "XX-XX-XX-XX-XX-XX".
    std::string newMac;
    // Name: the new name.
    std::string newName;
    // HttpPort: the new port, 1 to 65535.
    std::uint16_t httpPort = 0;
    std::string user;
    // The password with the scrambling undone.
    std::string password;
};
