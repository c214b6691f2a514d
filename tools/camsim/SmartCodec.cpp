/*
 * Converts between datagrams and device settings. A datagram is a row of items, each made of a
 * tag, a little-endian code, reserved zero bytes and a text ended by a line feed. DecodeRequest
 * splits a datagram and checks its items against the kind of request; ApplyUpdate turns an
 * update's fields into new settings, and EncodeDescription writes settings out as items. No state
 * is kept between calls, and input that breaks a rule yields nullopt, not a partial result.
 */
#include "SmartCodec.h"

#include "TextParse.h"

#include <array>
#include <limits>

namespace smart
{

namespace
{

constexpr std::string_view kTag = "LUMO";
constexpr std::size_t kCodeOffset = 4;
constexpr std::size_t kReservedOffset = 8;
constexpr std::size_t kReservedSize = 8;
constexpr char kLineFeed = '\n';
// Both ends of the code range count, hence the added one.
constexpr std::size_t kUpdateFieldCount = Value510 - Name + 1;

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kBase64Group = 4;
constexpr int kBase64Bits = 6;
constexpr char kBase64Fill = '=';

using Settings = SmartDeviceSettings;

struct TextField {
    std::uint32_t code;
    std::string Settings::*member;
};
// Pairs each code with the member it sets, so that ApplyUpdate can treat all text fields in one
// loop.
constexpr std::array kTextFields = {
    TextField{Name, &Settings::name},       TextField{Ip, &Settings::ip},
    TextField{Gateway, &Settings::gateway}, TextField{Netmask, &Settings::netmask},
    TextField{Dns1, &Settings::dns1},       TextField{Dns2, &Settings::dns2},
    TextField{Mac, &Settings::mac},
};

struct PortField {
    std::uint32_t code;
    std::uint16_t Settings::*member;
};
constexpr std::array kPortFields = {
    PortField{HttpPort, &Settings::httpPort},
    PortField{RtspPort, &Settings::rtspPort},
};

std::uint32_t ReadLittleEndian32(std::string_view bytes)
{
    std::uint32_t value = 0;
    // Starts with the last byte, which ends up highest: 05 00 00 00 gives 5. The cast to unsigned
    // char keeps bytes from 0x80 up from spreading their sign over the higher bits.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

// Reads the item at the start of `rest`; on success advances `rest` past it.
std::optional<Item> ReadItem(std::string_view *rest)
{
    // More than a header is required, since even an empty text needs its line feed; this also
    // keeps the offsets used below within the data.
    if (rest->size() <= kItemHeaderSize || rest->substr(0, kTag.size()) != kTag)
        return std::nullopt;
    if (rest->substr(kReservedOffset, kReservedSize).find_first_not_of('\0') !=
        std::string_view::npos)
        return std::nullopt;
    // The window is one byte longer than the longest text, so the line feed after a text of full
    // length is still found, while that of a longer text is not.
    const std::string_view body = rest->substr(kItemHeaderSize, kMaxTextLength + 1);
    const std::size_t lineFeed = body.find(kLineFeed);
    if (lineFeed == std::string_view::npos)
        return std::nullopt;
    const std::string_view text = body.substr(0, lineFeed);
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    Item item{ReadLittleEndian32(rest->substr(kCodeOffset)), std::string(text)};
    rest->remove_prefix(kItemHeaderSize + lineFeed + 1);
    return item;
}

// "credentials,mac" of a command item.
bool DecodeAddress(const std::string &text, SmartRequest *request)
{
    const std::size_t comma = text.find(',');
    // Both parts must be non-empty. The split is at the first comma, so any later comma stays in
    // the mac.
    if (comma == std::string::npos || comma == 0 || comma + 1 == text.size())
        return false;
    request->credentials = text.substr(0, comma);
    request->mac = text.substr(comma + 1);
    return true;
}

bool DecodeUpdateFields(const std::vector<Item> &items, SmartRequest *request)
{
    // The first two items are the preamble and the command, which DecodeRequest has already
    // checked.
    for (std::size_t i = 2; i < items.size(); ++i) {
        const Item &item = items[i];
        if (item.code < Name || item.code > Value510)
            return false;
        if (!request->fields.emplace(item.code, item.text).second)
            return false;
    }
    // With codes outside the range and duplicates refused above, the right count means that every
    // field code is present, in whatever order they came.
    return request->fields.size() == kUpdateFieldCount;
}

std::optional<SmartRequestKind> CommandKind(std::uint32_t code)
{
    switch (code) {
    case Search:
        return SmartRequestKind::Search;
    case Modify:
        return SmartRequestKind::Update;
    case Reboot:
        return SmartRequestKind::Reboot;
    case Restore:
        return SmartRequestKind::Restore;
    case Default:
        return SmartRequestKind::Default;
    default:
        return std::nullopt;
    }
}

int Base64Value(char c)
{
    const std::size_t at = kBase64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::optional<std::string> Desired(const SmartRequest &update, std::uint32_t code,
                                   std::string_view current)
{
    // Throws if the code is absent, so the request must hold the full set of fields that
    // DecodeUpdateFields demands.
    return DesiredPart(update.fields.at(code), current);
}

} // namespace

std::string EncodeItem(std::uint32_t code, std::string_view text)
{
    // A longer text is cut without notice, which keeps the item within what ReadItem accepts.
    text = text.substr(0, kMaxTextLength);
    std::string item(kTag);
    for (int i = 0; i < 4; ++i)
        item.push_back(static_cast<char>((code >> (8 * i)) & 0xFF));
    item.append(kReservedSize, '\0');
    item.append(text);
    item.push_back(kLineFeed);
    return item;
}

std::optional<std::vector<Item>> SplitItems(std::string_view datagram)
{
    std::vector<Item> items;
    // Each item read shortens the view by at least a header and a line feed, so the loop ends.
    // Stray bytes after the last item refuse the whole datagram; an empty datagram gives an empty
    // list.
    while (!datagram.empty()) {
        auto item = ReadItem(&datagram);
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}

std::optional<SmartRequest> DecodeRequest(std::string_view datagram)
{
    const auto items = SplitItems(datagram);
    if (!items || items->size() < 2)
        return std::nullopt;
    if ((*items)[0].code != Preamble || (*items)[0].text != kPreambleText)
        return std::nullopt;
    const Item &command = (*items)[1];
    const auto kind = CommandKind(command.code);
    if (!kind)
        return std::nullopt;
    SmartRequest request;
    request.kind = *kind;
    // A search is addressed to no single device, so neither command text nor further items are
    // allowed.
    if (*kind == SmartRequestKind::Search) {
        if (items->size() != 2 || !command.text.empty())
            return std::nullopt;
        return request;
    }
    if (!DecodeAddress(command.text, &request))
        return std::nullopt;
    if (*kind == SmartRequestKind::Update)
        return DecodeUpdateFields(*items, &request) ? std::optional(request) : std::nullopt;
    // Reboot, restore and default carry nothing beyond the addressed command.
    return items->size() == 2 ? std::optional(request) : std::nullopt;
}

std::string EncodeDescription(const SmartDeviceSettings &device)
{
    // Numbers go out as decimal text, the same form in which ApplyUpdate compares the current
    // values.
    return EncodeItem(Preamble, kPreambleText) + EncodeItem(DeviceInfo, "") +
           EncodeItem(Name, device.name) + EncodeItem(Ip, device.ip) +
           EncodeItem(HttpPort, std::to_string(device.httpPort)) +
           EncodeItem(RtspPort, std::to_string(device.rtspPort)) +
           EncodeItem(Gateway, device.gateway) + EncodeItem(Netmask, device.netmask) +
           EncodeItem(Dns1, device.dns1) + EncodeItem(Dns2, device.dns2) +
           EncodeItem(Mac, device.mac) + EncodeItem(Value510, std::to_string(device.value510)) +
           EncodeItem(TypeTag, device.typeTag) + EncodeItem(Kind, std::to_string(device.kind));
}

std::optional<std::string> DecodeBase64(std::string_view text)
{
    if (text.size() % kBase64Group != 0)
        return std::nullopt;
    // When there is nothing but fill, the search gives npos and adding one wraps to 0. Empty text
    // thus decodes to an empty string, while "====" counts four fill characters and is refused.
    const std::size_t content = text.find_last_not_of(kBase64Fill) + 1;
    const std::size_t fill = text.size() - content;
    // Three fill characters would leave a single character, whose six bits cannot make a byte.
    if (fill > 2)
        return std::nullopt;
    std::string out;
    std::uint32_t bits = 0;
    int bitCount = 0;
    // Each character adds six bits, and a byte leaves as soon as eight are waiting. "TWE=" brings
    // 18 bits: the two bytes "Ma" and two zero bits left over. "TWF=" would leave 01 and is
    // refused.
    for (char c : text.substr(0, content)) {
        const int value = Base64Value(c);
        if (value < 0)
            return std::nullopt;
        // Bits already written out may be shifted off the top; only the lowest bitCount bits still
        // matter.
        bits = (bits << kBase64Bits) | static_cast<std::uint32_t>(value);
        bitCount += kBase64Bits;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    // The bits left over after the last whole byte must be zero.
    if ((bits & ((1U << bitCount) - 1)) != 0)
        return std::nullopt;
    return out;
}

std::optional<std::string> DesiredPart(std::string_view text, std::string_view current)
{
    // The text is "current,desired". Matching the known current value first allows commas inside
    // it: with current "a,b", the text "a,b,c" gives "c", where a split at the first comma would
    // give "b,c".
    if (text.size() > current.size() && text.substr(0, current.size()) == current &&
        text[current.size()] == ',')
        return std::string(text.substr(current.size() + 1));
    // A current value that does not match is no failure: whatever follows the first comma is
    // taken. Only a text without a comma is refused.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(comma + 1));
}

std::optional<SmartDeviceSettings> ApplyUpdate(const SmartDeviceSettings &device,
                                               const SmartRequest &update)
{
    if (update.kind != SmartRequestKind::Update || update.fields.size() != kUpdateFieldCount)
        return std::nullopt;
    // Changes go into a copy, so a field that fails halfway leaves no half-updated settings.
    // Members outside the update, such as typeTag and kind, keep their values.
    SmartDeviceSettings next = device;
    for (const TextField &field : kTextFields) {
        const auto desired = Desired(update, field.code, device.*field.member);
        if (!desired)
            return std::nullopt;
        next.*field.member = *desired;
    }
    for (const PortField &field : kPortFields) {
        const auto desired = Desired(update, field.code, std::to_string(device.*field.member));
        // A missing desired part and a number that does not parse end the same way, in an empty
        // port that refuses the whole update.
        const auto port =
            desired ? text::ParseUnsigned(*desired, std::numeric_limits<std::uint16_t>::max())
                    : std::nullopt;
        if (!port)
            return std::nullopt;
        next.*field.member = static_cast<std::uint16_t>(*port);
    }
    const auto desired = Desired(update, Value510, std::to_string(device.value510));
    const auto value = desired ? text::ParseSigned(*desired) : std::nullopt;
    if (!value)
        return std::nullopt;
    next.value510 = *value;
    return next;
}

} // namespace smart
