// Smart-protocol items built by hand in the tests, independent of camsim's
// encoder, so that a mistake in either shows.
#pragma once

#include <cstdint>
#include <string>

inline std::string WireItem(std::uint32_t code, const std::string &text)
{
    std::string item = "LUMO";
    item += static_cast<char>(code & 0xFF);
    item += static_cast<char>((code >> 8) & 0xFF);
    item += static_cast<char>((code >> 16) & 0xFF);
    item += static_cast<char>((code >> 24) & 0xFF);
    item += std::string(8, '\0');
    return item + text + "\n";
}

inline std::string WirePreamble()
{
    return WireItem(2, "01000014");
}

// The search request: exactly 42 bytes.
inline const std::string kWireSearch("LUMO\x02\0\0\0\0\0\0\0\0\0\0\0"
                                     "01000014\n"
                                     "LUMO\x03\0\0\0\0\0\0\0\0\0\0\0\n",
                                     42);
