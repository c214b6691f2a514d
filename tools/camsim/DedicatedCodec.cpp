/*
 * Encodes and decodes the datagrams of the dedicated family: bare searches, replies with one
 * device record, signed commands and signed answers. They share an 8-byte header, and what follows
 * it lies at the fixed offsets below. DecodeRequest checks only the form of a search or command;
 * SignatureMatches then tests a command's HMAC with the device's key, and EncodeAnswer builds the
 * signed response. EncodeCommand writes what DecodeCommand reads, so a layout change must be made
 * in both. No state is kept between calls.
 */
#include "DedicatedCodec.h"

#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace dedicated
{

namespace
{

constexpr std::string_view kMagic = "HXSL";
constexpr unsigned char kVersion = 1;
constexpr std::size_t kHeaderSize = 8;
constexpr unsigned char kSearchType = 1;
constexpr unsigned char kReplyType = 2;
constexpr unsigned char kCommandType = 3;
constexpr unsigned char kAnswerType = 4;
constexpr std::size_t kRecordSize = 272;
constexpr std::size_t kKeyWidth = 33;
constexpr std::size_t kTextBuffer = 100;
constexpr std::size_t kHmacSize = 32;
// From the name at 107 to the end of the gateway at 214 + 16 = 230, which makes 123 bytes.
constexpr std::size_t kNetworkDataSize = 123;
constexpr std::size_t kNetworkDataStart = 107; // record offset of the name
constexpr std::size_t kSequenceSize = 4;
// Header 8, key 33, nonce 16, sequence 4, user 100 and HMAC 32 make 193 bytes. The network data
// adds 123 for 316, and the port text adds 100 for 293.
constexpr std::size_t kNetworkCommandSize = 316;
constexpr std::size_t kPortCommandSize = 293;

// Offsets count from the start of the record, so a whole reply has each field 8 bytes later. The
// width of a text field includes its closing zero: the name's 41 bytes hold at most 40 bytes of
// text.
struct Field {
    std::size_t offset;
    std::size_t width;
};
constexpr Field kKey{0, kKeyWidth};
constexpr Field kNonce{33, kNonceSize};
constexpr Field kSalt{49, secrets::kSaltSize};
constexpr std::size_t kLifetime = 65;
constexpr std::size_t kLifetimeSize = 4;
constexpr Field kName{107, 41};
constexpr Field kHttpPort{148, 16};
constexpr Field kIp{164, 16};
constexpr Field kNetmask{180, 16};
constexpr Field kMac{196, 18};
constexpr Field kGateway{214, 16};

// Command layout.
constexpr std::size_t kCommandKey = kHeaderSize;
constexpr std::size_t kCommandNonce = kCommandKey + kKeyWidth;
constexpr std::size_t kCommandSequence = kCommandNonce + kNonceSize;
constexpr std::size_t kCommandUser = kCommandSequence + kSequenceSize;
constexpr std::size_t kCommandData = kCommandUser + kTextBuffer;
// Answer layout: key, nonce and sequence where the command has them.
constexpr std::size_t kAnswerStatus = kCommandUser;
// One status byte and two zero bytes come before the HMAC, so it starts at 61 + 3 = 64 and the
// whole answer has 96 bytes.
constexpr std::size_t kAnswerHmac = kAnswerStatus + 3;

// The magic fills bytes 0 to 3, followed by version, type, code and a zero byte. HeaderIs reads
// the same positions.
std::string Header(unsigned char type, unsigned char code)
{
    std::string header(kMagic);
    header += static_cast<char>(kVersion);
    header += static_cast<char>(type);
    header += static_cast<char>(code);
    header += '\0';
    return header;
}

// The text of a field that must end inside its width.
std::optional<std::string> Text(std::string_view bytes, std::size_t offset, std::size_t width)
{
    // A field without a zero byte is refused, not cut at its width; bytes after the first zero are
    // ignored. The size must be checked beforehand, since substr throws when the offset lies past
    // the end.
    const std::string_view field = bytes.substr(offset, width);
    const std::size_t end = field.find('\0');
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::string(field.substr(0, end));
}

// Overwrites at most width - 1 bytes and keeps the total size, so later offsets stay right. The
// target must be zero-filled, because no terminator is written here. Longer text is cut silently:
// a 50-byte name keeps 40 bytes.
void Put(std::string *bytes, std::size_t offset, std::size_t width, std::string_view text)
{
    bytes->replace(offset, std::min(text.size(), width - 1), text.substr(0, width - 1));
}

// Returns the HMAC-SHA256 as 32 raw bytes, not as hex text.
std::string Hmac(std::string_view bytes, const secrets::DeviceKey &deviceKey)
{
    unsigned char mac[kHmacSize];
    unsigned int length = 0;
    HMAC(EVP_sha256(), deviceKey.data(), static_cast<int>(deviceKey.size()),
         reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), mac, &length);
    return std::string(reinterpret_cast<const char *>(mac), length);
}

// The highest byte goes first: 258 in four bytes becomes 0, 0, 1, 2.
void PutBigEndian(std::string *bytes, std::size_t offset, std::uint32_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        (*bytes)[offset + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

// The size test comes first and keeps the index reads in range. Byte 6, the code, is left to the
// caller because the allowed values depend on the type.
bool HeaderIs(std::string_view datagram, unsigned char type)
{
    return datagram.size() >= kHeaderSize && datagram.substr(0, 4) == kMagic &&
           static_cast<unsigned char>(datagram[4]) == kVersion &&
           static_cast<unsigned char>(datagram[5]) == type && datagram[7] == '\0';
}

bool DecodeNetworkData(std::string_view data, DedicatedDeviceSettings *values)
{
    // The data block starts at the name, not at the record, so the port's offset 148 becomes 148 -
    // 107 = 41.
    const auto at = [&](Field field) {
        return Text(data, field.offset - kNetworkDataStart, field.width);
    };
    const auto name = at(kName), port = at(kHttpPort), ip = at(kIp), netmask = at(kNetmask),
               mac = at(kMac), gateway = at(kGateway);
    // All six fields are checked before `values` is written, so a failure leaves it untouched. Its
    // key is then set empty, as the key travels outside this block.
    if (!name || !port || !ip || !netmask || !mac || !gateway)
        return false;
    *values = {"", *name, *port, *ip, *netmask, *mac, *gateway};
    return true;
}

// Expects a datagram that has passed HeaderIs, which makes reading byte 6 valid. The HMAC is only
// copied out, since the device key is not known here.
std::optional<Request> DecodeCommand(std::string_view datagram)
{
    const unsigned char code = static_cast<unsigned char>(datagram[6]);
    const bool network = code == static_cast<unsigned char>(CommandCode::Network);
    const bool port = code == static_cast<unsigned char>(CommandCode::HttpPort);
    // Each code has one exact size. Past this check all fixed offsets below lie inside the
    // datagram.
    if ((!network || datagram.size() != kNetworkCommandSize) &&
        (!port || datagram.size() != kPortCommandSize))
        return std::nullopt;
    Request request;
    request.kind = Request::Kind::Command;
    Command &command = request.command;
    command.code = network ? CommandCode::Network : CommandCode::HttpPort;
    const auto key = Text(datagram, kCommandKey, kKeyWidth);
    const auto user = Text(datagram, kCommandUser, kTextBuffer);
    if (!key || !user)
        return std::nullopt;
    command.key = *key;
    command.user = *user;
    std::memcpy(command.nonce.data(), datagram.data() + kCommandNonce, kNonceSize);
    // The reverse of PutBigEndian: 0, 0, 1, 2 gives 1 * 256 + 2 = 258.
    for (std::size_t i = 0; i < kSequenceSize; ++i)
        command.sequence =
            (command.sequence << 8) | static_cast<unsigned char>(datagram[kCommandSequence + i]);
    const std::size_t dataSize = network ? kNetworkDataSize : kTextBuffer;
    const std::string_view data = datagram.substr(kCommandData, dataSize);
    if (network && !DecodeNetworkData(data, &command.values))
        return std::nullopt;
    if (port) {
        const auto portText = Text(data, 0, kTextBuffer);
        if (!portText)
            return std::nullopt;
        command.values.httpPort = *portText;
    }
    // The received bytes are kept for the HMAC check, because encoding the decoded values again
    // would lose anything after a field's first zero. They are 284 bytes for network settings and
    // 261 for a port.
    command.signedBytes = std::string(datagram.substr(0, kCommandData + dataSize));
    command.hmac = std::string(datagram.substr(kCommandData + dataSize, kHmacSize));
    return request;
}

std::string Record(const DedicatedDeviceSettings &device, const Nonce &nonce,
                   const secrets::Salt &salt, std::uint32_t lifetimeSeconds)
{
    // Starting from zeros gives every text its terminator and leaves bytes 230 to 271, after the
    // gateway, at zero.
    std::string record(kRecordSize, '\0');
    Put(&record, kKey.offset, kKey.width, device.key);
    // Nonce and salt are raw bytes that fill their whole width; Put would drop the last one.
    record.replace(kNonce.offset, kNonceSize, reinterpret_cast<const char *>(nonce.data()),
                   kNonceSize);
    record.replace(kSalt.offset, kSalt.width, reinterpret_cast<const char *>(salt.data()),
                   kSalt.width);
    PutBigEndian(&record, kLifetime, lifetimeSeconds, kLifetimeSize);
    Put(&record, kName.offset, kName.width, device.name);
    Put(&record, kHttpPort.offset, kHttpPort.width, device.httpPort);
    Put(&record, kIp.offset, kIp.width, device.ip);
    Put(&record, kNetmask.offset, kNetmask.width, device.netmask);
    Put(&record, kMac.offset, kMac.width, device.mac);
    Put(&record, kGateway.offset, kGateway.width, device.gateway);
    return record;
}

// Takes a whole reply, hence the added header size. Filling the full width removes the zero that
// Text looks for, while the length stays right.
std::string Unterminated(std::string reply, Field field)
{
    reply.replace(kHeaderSize + field.offset, field.width, field.width, 'P');
    return reply;
}

} // namespace

std::optional<Request> DecodeRequest(std::string_view datagram)
{
    // A search is the header alone with code 0, and gives a default Request. One byte more makes
    // it invalid.
    if (HeaderIs(datagram, kSearchType))
        return datagram.size() == kHeaderSize && datagram[6] == '\0'
                   ? std::optional<Request>(Request{})
                   : std::nullopt;
    if (HeaderIs(datagram, kCommandType))
        return DecodeCommand(datagram);
    return std::nullopt;
}

bool SignatureMatches(const Command &command, const secrets::DeviceKey &deviceKey)
{
    const std::string expected = Hmac(command.signedBytes, deviceKey);
    // The sizes are compared first because CRYPTO_memcmp reads the same count from both sides. Its
    // running time does not depend on where the bytes differ.
    return expected.size() == command.hmac.size() &&
           CRYPTO_memcmp(expected.data(), command.hmac.data(), expected.size()) == 0;
}

std::string EncodeReply(const DedicatedDeviceSettings &device, const Nonce &nonce,
                        const secrets::Salt &salt, std::uint32_t lifetimeSeconds)
{
    return Header(kReplyType, 0) + Record(device, nonce, salt, lifetimeSeconds);
}

std::string EncodeAnswer(const Command &command, Status status, const secrets::DeviceKey &deviceKey)
{
    // The full size up to the HMAC, 8 + 56 = 64 bytes, is set first, so the writes below stay
    // inside the string. Key, nonce and sequence repeat those of the command, which lets its
    // sender match the answer.
    std::string answer = Header(kAnswerType, static_cast<unsigned char>(command.code)) +
                         std::string(kAnswerHmac - kHeaderSize, '\0');
    Put(&answer, kCommandKey, kKeyWidth, command.key);
    answer.replace(kCommandNonce, kNonceSize, reinterpret_cast<const char *>(command.nonce.data()),
                   kNonceSize);
    PutBigEndian(&answer, kCommandSequence, command.sequence, kSequenceSize);
    answer[kAnswerStatus] = static_cast<char>(status);
    return answer + Hmac(answer, deviceKey);
}

std::string EncodeCommand(CommandCode code, const std::string &key, const Nonce &nonce,
                          std::uint32_t sequence, const std::string &user,
                          const secrets::DeviceKey &deviceKey,
                          const DedicatedDeviceSettings &values)
{
    std::string bytes = Header(kCommandType, static_cast<unsigned char>(code));
    // Positions in this part count from the end of the header, so they are 8 lower than the
    // kCommand offsets.
    std::string middle(kKeyWidth + kNonceSize + kSequenceSize + kTextBuffer, '\0');
    Put(&middle, 0, kKeyWidth, key);
    middle.replace(kKeyWidth, kNonceSize, reinterpret_cast<const char *>(nonce.data()), kNonceSize);
    for (std::size_t i = 0; i < kSequenceSize; ++i)
        middle[kKeyWidth + kNonceSize + i] =
            static_cast<char>(sequence >> (8 * (kSequenceSize - 1 - i)));
    Put(&middle, kKeyWidth + kNonceSize + kSequenceSize, kTextBuffer, user);
    bytes += middle;
    if (code == CommandCode::Network) {
        DedicatedDeviceSettings block = values;
        // The port has a command of its own, so its place in the network block goes out empty.
        block.httpPort.clear();
        // Cutting bytes 107 to 229 out of a full record reuses its field positions. The empty
        // nonce, salt and lifetime lie before the cut and are not sent.
        bytes +=
            Record(block, Nonce{}, secrets::Salt{}, 0).substr(kNetworkDataStart, kNetworkDataSize);
    } else {
        std::string port(kTextBuffer, '\0');
        Put(&port, 0, kTextBuffer, values.httpPort);
        bytes += port;
    }
    return bytes + Hmac(bytes, deviceKey);
}

// Each entry differs from a well-formed reply in one respect: its length, the magic (HXSM), the
// version, or one of the seven text fields without its zero. The well-formed reply itself is not
// returned.
std::vector<std::string> MalformedReplies(const Nonce &nonce)
{
    const DedicatedDeviceSettings phantom{"PHANTOM",    "phantom",       "80",
                                          "10.77.9.9",  "255.255.255.0", "EE-EE-EE-EE-EE-EE",
                                          "10.77.9.254"};
    const std::string good = EncodeReply(phantom, nonce, secrets::Salt{}, 0);
    std::string badMagic = good;
    badMagic[3] = 'M';
    std::string badVersion = good;
    badVersion[4] = 2;
    return {good.substr(0, kReplySize - 1),
            good + '\0',
            badMagic,
            badVersion,
            Unterminated(good, kKey),
            Unterminated(good, kName),
            Unterminated(good, kHttpPort),
            Unterminated(good, kIp),
            Unterminated(good, kNetmask),
            Unterminated(good, kMac),
            Unterminated(good, kGateway)};
}

} // namespace dedicated
