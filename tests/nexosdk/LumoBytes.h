// The tests' own encoder of search-protocol items, written apart from the
// library's so that a wire mistake on either side shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumo_test
{

inline constexpr std::uint32_t kPreamble = 2;
inline constexpr std::uint32_t kSearch = 3;
inline constexpr std::uint32_t kDeviceInfo = 4;
inline constexpr std::uint32_t kModify = 5;
inline constexpr std::uint32_t kDeviceInfoAlt = 7;
inline constexpr std::uint32_t kReboot = 8;
inline constexpr std::uint32_t kRestore = 10;
inline constexpr std::uint32_t kDefault = 12;

// The 16-byte item header: tag, little-endian code, eight zero bytes.
inline std::string Header(std::uint32_t code)
{
    std::string header = "LUMO";
    for (int shift = 0; shift < 32; shift += 8)
        header += static_cast<char>((code >> shift) & 0xFF);
    header.append(8, '\0');
    return header;
}

inline std::string Item(std::uint32_t code, std::string_view text)
{
    return Header(code) + std::string(text) + '\n';
}

using Fields = std::vector<std::pair<std::uint32_t, std::string>>;

// A device description: preamble, DeviceInfo (or another second code), fields.
inline std::string Reply(const Fields &fields, std::uint32_t second = kDeviceInfo)
{
    std::string reply = Item(kPreamble, "01000014") + Item(second, "");
    for (const auto &[code, text] : fields)
        reply += Item(code, text);
    return reply;
}

inline std::string SearchRequest()
{
    return Item(kPreamble, "01000014") + Item(kSearch, "");
}

inline std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace lumo_test
