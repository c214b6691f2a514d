/*
 * Turns a request and two device records into one datagram for the search protocol. BuildRequest
 * drives an ItemWriter over the caller's buffer: a preamble item first, then either an empty
 * Search item or a command item, and after an Update command the field pairs. The writer remembers
 * a failure, so the helpers append without checking and BuildRequest reads the outcome once,
 * through Result. Each item must be written as Begin, its texts, then End before the next one
 * starts.
 */
#include "LumoRequestBuilder.h"

#include "Base64.h"
#include "LumoItemCode.h"
#include "LumoItemReader.h"

#include <cstdio>
#include <cstring>

namespace nexo
{

namespace
{

constexpr char kPreambleText[] = "01000014";
// Both full field widths and one byte for the colon, so a user and password that fill their fields
// still fit.
constexpr std::size_t kCredentialsInput =
    sizeof LumoDeviceRecord::user + 1 + sizeof LumoDeviceRecord::password;
constexpr std::size_t kCredentialsCapacity = Base64EncodedSize(kCredentialsInput);
constexpr std::size_t kNumberCapacity = 12; // "-2147483648" and NUL

// Appends items to a bounded buffer; once an item does not fit, every later
// append fails too and the request is not sent.
class ItemWriter
{
public:
    ItemWriter(std::uint8_t *buffer, std::size_t capacity) : buffer(buffer), capacity(capacity) {}

    // Starts an item; its text follows with Text() calls and ends with End().
    void Begin(LumoItemCode code)
    {
        // If the header does not fit, this lies beyond length; End therefore tests failed before
        // it subtracts the two.
        textStart = length + kItemHeaderSize;
        if (!Reserve(kItemHeaderSize))
            return;
        std::uint8_t *header = buffer + length;
        // Header bytes that neither the tag nor the code covers go out as 0 instead of old buffer
        // contents.
        std::memset(header, 0, kItemHeaderSize);
        std::memcpy(header, kItemTag, sizeof kItemTag);
        const auto value = static_cast<std::uint32_t>(code);
        // Low byte first whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
        for (std::size_t i = 0; i < 4; ++i)
            header[kItemCodeOffset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        length += kItemHeaderSize;
    }

    void Text(const char *text, std::size_t textLength)
    {
        if (!Reserve(textLength))
            return;
        std::memcpy(buffer + length, text, textLength);
        length += textLength;
    }

    void Text(const char *text) { Text(text, std::strlen(text)); }

    template <std::size_t Width> void Field(const char (&field)[Width])
    {
        Text(field, FieldLength(field));
    }

    void End()
    {
        // Text does not check the item limit, so it is checked here: a text over kMaxItemText
        // fails the whole request even when the buffer had room.
        if (failed || length - textStart > kMaxItemText || !Reserve(1)) {
            failed = true;
            return;
        }
        buffer[length++] = kItemEnd;
    }

    // A failed request reports 0, never the length of the part already written.
    std::size_t Result() const { return failed ? 0 : length; }

private:
    bool Reserve(std::size_t bytes)
    {
        // length grows only after a successful Reserve, so it stays within capacity and the
        // subtraction cannot wrap. With capacity 1024 and length 1020, 4 bytes fit and 5 set
        // failed.
        if (failed || capacity - length < bytes)
            failed = true;
        return !failed;
    }

    std::uint8_t *buffer;
    std::size_t capacity;
    std::size_t length = 0;
    std::size_t textStart = 0;
    bool failed = false;
};

// BuildRequest handles Query before calling this and rejects numbers outside its range, so the
// default branch stands for LumoRequestDefault alone.
LumoItemCode CommandCode(LumoRequest request)
{
    switch (request) {
    case LumoRequestUpdate:
        return LumoItemCode::Modify;
    case LumoRequestReboot:
        return LumoItemCode::Reboot;
    case LumoRequestRestore:
        return LumoItemCode::Restore;
    default:
        return LumoItemCode::Default;
    }
}

// Base64 of "user:password", each bounded by its field.
void EncodeCredentials(const LumoDeviceRecord &device, char *out)
{
    // Holds no terminating NUL, as the length is passed on. The encoded text in out does need one,
    // because BuildRequest measures it with strlen.
    std::uint8_t plain[kCredentialsInput];
    const std::size_t userLength = FieldLength(device.user);
    const std::size_t passwordLength = FieldLength(device.password);
    std::memcpy(plain, device.user, userLength);
    plain[userLength] = ':';
    std::memcpy(plain + userLength + 1, device.password, passwordLength);
    Base64Encode(plain, userLength + 1 + passwordLength, out);
}

// Both values are written even when they are equal: cam1 renamed to cam2 gives the text
// "cam1,cam2".
template <std::size_t Width>
void PairItem(ItemWriter &writer, LumoItemCode code, const char (&current)[Width],
              const char (&desired)[Width])
{
    writer.Begin(code);
    writer.Field(current);
    writer.Text(",");
    writer.Field(desired);
    writer.End();
}

void NumberPairItem(ItemWriter &writer, LumoItemCode code, long long current, long long desired)
{
    // Two 32-bit values at their widest take 11 + 1 + 11 characters and a NUL, exactly these 24
    // bytes.
    char text[2 * kNumberCapacity];
    std::snprintf(text, sizeof text, "%lld,%lld", current, desired);
    writer.Begin(code);
    writer.Text(text);
    writer.End();
}

void FieldItems(ItemWriter &writer, const LumoDeviceRecord &current,
                const LumoDeviceRecord &desired)
{
    PairItem(writer, LumoItemCode::Name, current.name, desired.name);
    PairItem(writer, LumoItemCode::Ip, current.ip, desired.ip);
    NumberPairItem(writer, LumoItemCode::HttpPort, current.httpPort, desired.httpPort);
    NumberPairItem(writer, LumoItemCode::RtspPort, current.rtspPort, desired.rtspPort);
    PairItem(writer, LumoItemCode::Gateway, current.gateway, desired.gateway);
    PairItem(writer, LumoItemCode::Netmask, current.netmask, desired.netmask);
    PairItem(writer, LumoItemCode::Dns1, current.dns1, desired.dns1);
    PairItem(writer, LumoItemCode::Dns2, current.dns2, desired.dns2);
    PairItem(writer, LumoItemCode::Mac, current.mac, desired.mac);
    NumberPairItem(writer, LumoItemCode::Value510, current.value510, desired.value510);
}

} // namespace

std::size_t BuildRequest(LumoRequest request, const LumoDeviceRecord &current,
                         const LumoDeviceRecord &desired, std::uint8_t *buffer,
                         std::size_t capacity)
{
    if (request < LumoRequestQuery || request > LumoRequestDefault)
        return 0;
    ItemWriter writer(buffer, capacity);
    writer.Begin(LumoItemCode::Preamble);
    writer.Text(kPreambleText);
    writer.End();
    // A query names no device, so neither record is read.
    if (request == LumoRequestQuery) {
        writer.Begin(LumoItemCode::Search);
        writer.End();
        return writer.Result();
    }
    char credentials[kCredentialsCapacity];
    EncodeCredentials(current, credentials);
    writer.Begin(CommandCode(request));
    writer.Text(credentials);
    writer.Text(",");
    writer.Field(current.mac);
    writer.End();
    // The other commands end after the command item, so desired is read for an Update only.
    if (request == LumoRequestUpdate)
        FieldItems(writer, current, desired);
    return writer.Result();
}

} // namespace nexo
