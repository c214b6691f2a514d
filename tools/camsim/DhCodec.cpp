/*
 * Reads and writes the datagrams of the DH protocol as fixed layouts of bytes. The encoders start
 * from a header and zero bytes, place each value at its offset and, for changes and answers,
 * compute the HMAC last. DecodeRequest goes the other way for searches and changes and keeps the
 * signed bytes as received, so that SignatureMatches can check them once the caller has the device
 * key. No state is kept between calls.
 */
#include "DhCodec.h"

#include <algorithm>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace dh
{

namespace
{

constexpr std::string_view kMagic = "DHSP";
constexpr unsigned char kVersion = 1;
constexpr std::size_t kHeaderSize = 8;
constexpr unsigned char kSearchType = 1;
constexpr unsigned char kReplyType = 2;
constexpr unsigned char kChangeType = 3;
constexpr unsigned char kAnswerType = 4;
constexpr std::size_t kHmacSize = 32;
constexpr std::size_t kSequenceSize = 4;

// Offsets count from the start of the datagram, header included. The width of a text field
// includes its terminating zero.
struct Field {
    std::size_t offset;
    std::size_t width;
};
// Reply.
constexpr Field kReplyNonce{8, kNonceSize};
// The fields follow one another without gaps: 24 + 18 = 42, 42 + 16 = 58, and so on. Changing one
// width moves every offset after it.
constexpr Field kReplyMac{24, 18};
constexpr Field kReplyIp{42, 16};
constexpr Field kReplyNetmask{58, 16};
constexpr Field kReplyGateway{74, 16};
constexpr Field kReplyName{90, 64};
constexpr std::size_t kReplyPort = 154;
constexpr Field kReplySalt{156, secrets::kSaltSize};
constexpr std::size_t kReplyLifetime = 172;
// Change.
constexpr Field kChangeMac{8, 18};
constexpr Field kChangeNonce{26, kNonceSize};
constexpr std::size_t kChangeSequence = 42;
constexpr Field kChangeUser{46, 32};
constexpr Field kChangeIp{78, 16};
// The HMAC covers all bytes before this offset, header included.
constexpr std::size_t kChangeHmac = 94;
// Answer: mac, nonce and sequence where the change has them.
constexpr std::size_t kAnswerStatus = 46;
// Byte 47, between the status and the HMAC, stays zero and is signed too.
constexpr std::size_t kAnswerHmac = 48;

std::string Header(unsigned char type)
{
    std::string header(kMagic);
    header += static_cast<char>(kVersion);
    header += static_cast<char>(type);
    header += std::string(2, '\0');
    return header;
}

bool HeaderIs(std::string_view datagram, unsigned char type)
{
    // The size is tested first, which makes the reads of bytes 4 to 7 valid for short or empty
    // datagrams.
    return datagram.size() >= kHeaderSize && datagram.substr(0, 4) == kMagic &&
           static_cast<unsigned char>(datagram[4]) == kVersion &&
           static_cast<unsigned char>(datagram[5]) == type && datagram[6] == '\0' &&
           datagram[7] == '\0';
}

// Gives nullopt when the field has no zero byte; bytes after the first zero are ignored. The
// datagram must reach the field, since substr throws for an offset past the end, so DecodeChange
// checks the size first.
std::optional<std::string> Text(std::string_view bytes, Field field)
{
    const std::string_view text = bytes.substr(field.offset, field.width);
    const std::size_t end = text.find('\0');
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(0, end));
}

// Cuts the text to width - 1 bytes, so an 18-byte MAC field takes 17 characters. No terminator is
// written: the field must already be zero-filled. As many bytes are replaced as are put in, so
// later offsets stay right.
void Put(std::string *bytes, Field field, std::string_view text)
{
    const std::size_t length = std::min(text.size(), field.width - 1);
    bytes->replace(field.offset, length, text.substr(0, length));
}

void PutBigEndian(std::string *bytes, std::size_t offset, std::uint32_t value, std::size_t size)
{
    // The highest byte goes first: a port of 80 in two bytes becomes 00 50, and a lifetime of 600
    // in four bytes becomes 00 00 02 58.
    for (std::size_t i = 0; i < size; ++i)
        (*bytes)[offset + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

std::string Hmac(std::string_view bytes, const secrets::DeviceKey &deviceKey)
{
    unsigned char mac[kHmacSize];
    unsigned int length = 0;
    HMAC(EVP_sha256(), deviceKey.data(), static_cast<int>(deviceKey.size()),
         reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), mac, &length);
    return std::string(reinterpret_cast<const char *>(mac), length);
}

std::optional<Request> DecodeChange(std::string_view datagram)
{
    if (datagram.size() != kChangeSize)
        return std::nullopt;
    const auto mac = Text(datagram, kChangeMac);
    const auto user = Text(datagram, kChangeUser);
    const auto ip = Text(datagram, kChangeIp);
    if (!mac || !user || !ip)
        return std::nullopt;
    Request request;
    request.kind = Request::Kind::Change;
    Change &change = request.change;
    change.mac = *mac;
    change.user = *user;
    change.newIp = *ip;
    std::memcpy(change.nonce.data(), datagram.data() + kChangeNonce.offset, kNonceSize);
    // Each step shifts the earlier bytes up by eight bits, so 00 00 01 02 gives 258. The cast
    // keeps bytes from 0x80 up from being sign-extended and spoiling the higher bits.
    for (std::size_t i = 0; i < kSequenceSize; ++i)
        change.sequence =
            (change.sequence << 8) | static_cast<unsigned char>(datagram[kChangeSequence + i]);
    // Copied from the datagram instead of being encoded again, because bytes after a text's
    // terminator are signed too but are lost in the decoded fields.
    change.signedBytes = std::string(datagram.substr(0, kChangeHmac));
    change.hmac = std::string(datagram.substr(kChangeHmac, kHmacSize));
    return request;
}

std::string Unterminated(std::string reply, Field field)
{
    // Fills the whole field, terminator included, while the datagram keeps its length. A reader
    // that looks for the zero byte without a limit runs on into the next field.
    reply.replace(field.offset, field.width, field.width, 'E');
    return reply;
}

} // namespace

std::optional<Request> DecodeRequest(std::string_view datagram)
{
    // A search is the header alone; one extra byte makes it malformed. Replies and answers match
    // neither type and end as nullopt.
    if (HeaderIs(datagram, kSearchType))
        return datagram.size() == kHeaderSize ? std::optional<Request>(Request{}) : std::nullopt;
    if (HeaderIs(datagram, kChangeType))
        return DecodeChange(datagram);
    return std::nullopt;
}

bool SignatureMatches(const Change &change, const secrets::DeviceKey &deviceKey)
{
    const std::string expected = Hmac(change.signedBytes, deviceKey);
    // The sizes must agree first, because CRYPTO_memcmp reads that many bytes from both sides. Its
    // running time does not depend on where the bytes differ.
    return expected.size() == change.hmac.size() &&
           CRYPTO_memcmp(expected.data(), change.hmac.data(), expected.size()) == 0;
}

std::string EncodeReply(const DhDeviceSettings &device, const Nonce &nonce,
                        const secrets::Salt &salt, std::uint32_t lifetimeSeconds)
{
    // The zero bytes end the text fields that Put fills below. A reply carries no HMAC.
    std::string reply = Header(kReplyType) + std::string(kReplySize - kHeaderSize, '\0');
    reply.replace(kReplyNonce.offset, kNonceSize, reinterpret_cast<const char *>(nonce.data()),
                  kNonceSize);
    Put(&reply, kReplyMac, device.mac);
    Put(&reply, kReplyIp, device.ip);
    Put(&reply, kReplyNetmask, device.netmask);
    Put(&reply, kReplyGateway, device.gateway);
    Put(&reply, kReplyName, device.name);
    PutBigEndian(&reply, kReplyPort, device.httpPort, 2);
    reply.replace(kReplySalt.offset, kReplySalt.width, reinterpret_cast<const char *>(salt.data()),
                  kReplySalt.width);
    PutBigEndian(&reply, kReplyLifetime, lifetimeSeconds, sizeof lifetimeSeconds);
    return reply;
}

std::string EncodeAnswer(const Change &change, Status status, const secrets::DeviceKey &deviceKey)
{
    std::string answer = Header(kAnswerType) + std::string(kAnswerSize - kHeaderSize, '\0');
    Put(&answer, kChangeMac, change.mac);
    answer.replace(kChangeNonce.offset, kNonceSize,
                   reinterpret_cast<const char *>(change.nonce.data()), kNonceSize);
    PutBigEndian(&answer, kChangeSequence, change.sequence, kSequenceSize);
    answer[kAnswerStatus] = static_cast<char>(status);
    // Has to be the last write: the HMAC covers bytes 0 to 47, so a later change to the status or
    // the echoed sequence would invalidate it.
    answer.replace(kAnswerHmac, kHmacSize, Hmac(answer.substr(0, kAnswerHmac), deviceKey));
    return answer;
}

std::string EncodeChange(const std::string &mac, const Nonce &nonce, std::uint32_t sequence,
                         const std::string &user, const secrets::DeviceKey &deviceKey,
                         const std::string &newIp)
{
    // Built only up to the HMAC's offset, 94 bytes, so that the whole string is what gets signed;
    // the 32 bytes of the HMAC are then appended.
    std::string change = Header(kChangeType) + std::string(kChangeHmac - kHeaderSize, '\0');
    Put(&change, kChangeMac, mac);
    change.replace(kChangeNonce.offset, kNonceSize, reinterpret_cast<const char *>(nonce.data()),
                   kNonceSize);
    PutBigEndian(&change, kChangeSequence, sequence, kSequenceSize);
    Put(&change, kChangeUser, user);
    Put(&change, kChangeIp, newIp);
    return change + Hmac(change, deviceKey);
}

std::vector<std::string> MalformedReplies(const Nonce &nonce)
{
    const DhDeviceSettings phantom{"EE:EE:EE:EE:EE:EE", "10.77.9.9", "255.255.255.0",
                                   "10.77.9.254",       "phantom",   80};
    // The sound reply from which each variant departs in one point. It is not itself returned.
    const std::string good = EncodeReply(phantom, nonce, secrets::Salt{}, 0);
    std::string badMagic = good;
    badMagic[3] = 'X';
    std::string badVersion = good;
    badVersion[4] = 2;
    std::string badType = good;
    // Size, magic and version stay right, so only a check of the type byte rejects this one.
    badType[5] = kAnswerType;
    return {good.substr(0, kReplySize - 1),
            good + '\0',
            badMagic,
            badVersion,
            badType,
            Unterminated(good, kReplyMac),
            Unterminated(good, kReplyIp),
            Unterminated(good, kReplyNetmask),
            Unterminated(good, kReplyGateway),
            Unterminated(good, kReplyName)};
}

} // namespace dh
