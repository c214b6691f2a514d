/*
 * Reads MPEG4 requests and writes the answers, both as comma-separated text. DecodeRequest checks
 * the datagram as a whole and picks a shape by command number; DecodeCommand then splits the rest
 * into that shape's fields, checks them and unscrambles the password. A bad part anywhere gives
 * nullopt, so callers never see a half-filled request. Whether the user and password are right is
 * not judged here.
 */
#include "Mpeg4Codec.h"

#include "Mpeg4PasswordKey.h"
#include "TextParse.h"

#include <vector>

namespace mpeg4
{

namespace
{

constexpr std::string_view kQueryTag = "IMAGIAQUERY,";
constexpr std::string_view kAnswerTag = "IMAGIAREPLY,0,";
constexpr std::uint32_t kMaxPort = 65535;
constexpr std::size_t kMacTextLength = 17;

struct CommandShape {
    std::string_view number;
    Mpeg4Command command;
    std::size_t fields; // after the command number, the password included
};

// The count covers MAC, command values, user and password: Network has MAC, IP, netmask, gateway,
// user and password, which makes 6. TakeCommandFields indexes by these positions, so a changed
// count needs a matching change there.
constexpr CommandShape kShapes[] = {
    {"1", Mpeg4Command::Network, 6},  {"2", Mpeg4Command::Mac, 4},     {"3", Mpeg4Command::Name, 4},
    {"4", Mpeg4Command::HttpPort, 4}, {"6", Mpeg4Command::Factory, 3},
};

// `count` fields: every one but the last ends at the next comma; the last
// (the scrambled password) takes the rest. nullopt when there are fewer
// commas or a field is too long.
std::optional<std::vector<std::string>> SplitFields(std::string_view text, std::size_t count)
{
    std::vector<std::string> fields;
    // Stops one short of count so that the password may itself contain commas, which scrambling
    // can produce. With count 3, "a,b,c,d" gives "a", "b" and "c,d".
    while (fields.size() + 1 < count) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        fields.emplace_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    fields.emplace_back(text);
    for (const std::string &field : fields) {
        if (field.size() > kMaxFieldBytes)
            return std::nullopt;
    }
    return fields;
}

std::optional<std::string> DottedQuad(const std::string &text)
{
    const auto address = text::ParseIpv4(text);
    if (!address)
        return std::nullopt;
    // Formatting the parsed address again stores it in one uniform spelling, not the sender's.
    return text::FormatIpv4(*address);
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Fills the fields between the MAC and the user name; false when one is bad.
bool TakeCommandFields(const std::vector<std::string> &fields, Mpeg4Request *request)
{
    switch (request->command) {
    case Mpeg4Command::Network: {
        const auto ip = DottedQuad(fields[1]);
        const auto netmask = DottedQuad(fields[2]);
        const auto gateway = DottedQuad(fields[3]);
        if (!ip || !netmask || !gateway)
            return false;
        request->ip = *ip;
        request->netmask = *netmask;
        request->gateway = *gateway;
        return true;
    }
    case Mpeg4Command::Mac:
        request->newMac = fields[1];
        return IsMacText(request->newMac);
    case Mpeg4Command::Name:
        request->newName = fields[1];
        return !request->newName.empty();
    case Mpeg4Command::HttpPort: {
        const auto port = text::ParseUnsigned(fields[1], kMaxPort);
        // Zero is within the parser's limit but is no usable port, so it is refused separately.
        // The limit of 65535 makes the cast below lossless.
        if (!port || *port == 0)
            return false;
        request->httpPort = static_cast<std::uint16_t>(*port);
        return true;
    }
    case Mpeg4Command::Factory:
    case Mpeg4Command::Search:
        return true;
    }
    return false;
}

std::optional<Mpeg4Request> DecodeCommand(const CommandShape &shape, std::string_view rest)
{
    const auto fields = SplitFields(rest, shape.fields);
    // The target MAC only has to be non-empty here; unlike a new MAC, it is not checked by
    // IsMacText.
    if (!fields || fields->front().empty())
        return std::nullopt;
    Mpeg4Request request;
    request.command = shape.command;
    request.mac = fields->front();
    if (!TakeCommandFields(*fields, &request))
        return std::nullopt;
    // User and password are the last two fields in every shape: index 4 of 6 for Network, index 1
    // of 3 for Factory.
    request.user = (*fields)[shape.fields - 2];
    request.password = Unscramble(fields->back());
    return request;
}

} // namespace

std::optional<Mpeg4Request> DecodeRequest(std::string_view datagram)
{
    if (datagram.size() > kMaxRequestBytes || datagram.find('\0') != std::string_view::npos ||
        !datagram.starts_with(kQueryTag))
        return std::nullopt;
    const std::string_view body = datagram.substr(kQueryTag.size());
    // A search must be exactly "0"; with anything after it no shape matches and the request is
    // refused.
    if (body == "0")
        return Mpeg4Request{};
    for (const CommandShape &shape : kShapes) {
        // The comma is required so that "12,..." is not taken for command 1.
        if (body.starts_with(shape.number) && body.substr(shape.number.size()).starts_with(','))
            return DecodeCommand(shape, body.substr(shape.number.size() + 1));
    }
    return std::nullopt;
}

std::string EncodeAnswer(const Mpeg4DeviceSettings &device, std::string_view extra)
{
    std::string answer(kAnswerTag);
    // The comma after the name is written even when extra is empty, so the answer always has a
    // last field, possibly an empty one.
    answer += device.mac + "," + device.ip + ":" + std::to_string(device.httpPort) + "," +
              device.netmask + "," + device.gateway + "," + device.name + ",";
    answer += extra;
    return answer;
}

std::string Unscramble(std::string_view scrambled)
{
    std::string plain(scrambled);
    // XOR with the repeating key is its own inverse, so the same call scrambles and unscrambles.
    // The length stays the same.
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^
                                     kPasswordKey[i % kPasswordKey.size()]);
    return plain;
}

bool IsMacText(std::string_view text)
{
    if (text.size() != kMacTextLength)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Six hex pairs and five dashes make 17 characters, with dashes at indexes 2, 5, 8, 11 and
        // 14. Both letter cases pass.
        const bool separatorPlace = i % 3 == 2;
        if (separatorPlace ? text[i] != '-' : !IsHex(text[i]))
            return false;
    }
    return true;
}

} // namespace mpeg4
