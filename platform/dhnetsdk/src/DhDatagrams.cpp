/*
 * Turns search replies into device records, and builds and checks the signed IP change that starts
 * from such a record. Decoding puts the device's nonce, salt and lifetime into the record's
 * private bytes, and stamping adds the arrival time from which staleness is judged. A change
 * carries the record's nonce, and an answer is then compared with the bytes of that change.
 * Nothing is kept here between calls: all state travels in the record and the caller's buffers.
 */
#include "DhDatagrams.h"

#include "Crypto.h"

#include <cstddef>
#include <cstring>

namespace dhnetsdk
{

static_assert(sizeof(DhDeviceInfo) == DH_DEVICE_INFO_SIZE);
// Callers read the record at these fixed offsets, so an edit or a packing option that moves a
// field stops the build. For example, mac at 200 plus its 40 bytes plus 444 reserved ones puts
// localIp at 684.
static_assert(offsetof(DhDeviceInfo, ip) == 4 && offsetof(DhDeviceInfo, netmask) == 72 &&
              offsetof(DhDeviceInfo, gateway) == 136 && offsetof(DhDeviceInfo, mac) == 200 &&
              offsetof(DhDeviceInfo, localIp) == 684 && offsetof(DhDeviceInfo, name) == 700 &&
              offsetof(DhDeviceInfo, httpPort) == 796 &&
              offsetof(DhDeviceInfo, sdkPrivate) == kRecordNonceOffset);

namespace
{

void WriteHeader(DatagramType type, unsigned char *out)
{
    std::memcpy(out, kMagic, sizeof kMagic);
    out[kVersionOffset] = kVersion;
    out[kTypeOffset] = static_cast<unsigned char>(type);
    out[kTypeOffset + 1] = 0;
    out[kTypeOffset + 2] = 0;
}

// Takes no length and reads up to kTypeOffset + 2, so callers must check the datagram's size
// first.
bool HeaderIs(const unsigned char *datagram, DatagramType type)
{
    return std::memcmp(datagram, kMagic, sizeof kMagic) == 0 &&
           datagram[kVersionOffset] == kVersion &&
           datagram[kTypeOffset] == static_cast<unsigned char>(type) &&
           datagram[kTypeOffset + 1] == 0 && datagram[kTypeOffset + 2] == 0;
}

bool FieldTerminated(const unsigned char *datagram, Field field)
{
    return IsTerminated(reinterpret_cast<const char *>(datagram + field.offset), field.width);
}

// Copies a terminated text into a field of `width` bytes, which is wider.
void CopyText(const unsigned char *datagram, Field field, char *out)
{
    // Copies the full width, including whatever follows the terminator; the caller must have
    // checked that there is one.
    std::memcpy(out, datagram + field.offset, field.width);
}

// Copies a text into a datagram field; false when it does not end inside `textWidth`
// or does not fit the field with its terminator.
bool PutText(const char *text, std::size_t textWidth, Field field, unsigned char *out)
{
    if (!IsTerminated(text, textWidth))
        return false;
    const std::size_t length = std::strlen(text);
    if (length >= field.width)
        return false;
    // The terminator is not copied: it comes from the zeros BuildChange fills the buffer with. A
    // field of 16 bytes therefore takes at most 15 characters.
    std::memcpy(out + field.offset, text, length);
    return true;
}

void PutBigEndian(std::uint64_t value, Field field, unsigned char *out)
{
    // Most significant byte first: for a width of 4, the value 0x01020304 is shifted by 24 at i =
    // 0 and stores 0x01.
    for (std::size_t i = 0; i < field.width; ++i)
        out[field.offset + i] = static_cast<unsigned char>(value >> (8 * (field.width - 1 - i)));
}

constexpr std::uint64_t kMsPerSecond = 1000;

bool Sign(const unsigned char *key, const unsigned char *bytes, std::size_t length,
          unsigned char *mac)
{
    return crypto::HmacSha256(key, kDeviceKeySize, bytes, length, mac);
}

std::uint64_t ReadBigEndian(const unsigned char *bytes, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

unsigned char *Private(DhDeviceInfo *record)
{
    // Points to the start of the whole record, not to sdkPrivate, because the kRecord offsets are
    // counted from there.
    return reinterpret_cast<unsigned char *>(record);
}

const unsigned char *Private(const DhDeviceInfo &record)
{
    return reinterpret_cast<const unsigned char *>(&record);
}

bool SameBytes(const unsigned char *a, const unsigned char *b, Field field)
{
    return std::memcmp(a, b, field.width) == 0;
}

bool AnswersChange(const unsigned char *answer, const unsigned char *change)
{
    // The texts are compared over the field's whole width, so the zero padding after the MAC
    // address must come back unchanged too.
    return SameBytes(answer + kAnswerMac.offset, change + kChangeMac.offset, kAnswerMac) &&
           SameBytes(answer + kAnswerNonce.offset, change + kChangeNonce.offset, kAnswerNonce) &&
           SameBytes(answer + kAnswerSequence.offset, change + kChangeSequence.offset,
                     kAnswerSequence);
}

bool SignedWith(const unsigned char *answer, const unsigned char *key)
{
    unsigned char expected[kHmacSize];
    // The HMAC covers everything in front of its own field. A provider failure counts as a
    // mismatch, so the answer is then read as unverified.
    if (!Sign(key, answer, kAnswerHmac.offset, expected))
        return false;
    return crypto::ConstantTimeEqual(expected, answer + kAnswerHmac.offset, kHmacSize);
}

} // namespace

bool IsTerminated(const char *bytes, std::size_t width)
{
    return std::memchr(bytes, 0, width) != nullptr;
}

std::size_t BuildSearch(unsigned char *out)
{
    WriteHeader(DatagramType::Search, out);
    return kHeaderSize;
}

bool DecodeReply(const unsigned char *datagram, std::size_t length, DhDeviceInfo *record)
{
    // The length is compared first, since the header check and the fixed offsets below rely on it.
    if (length != kReplySize || !HeaderIs(datagram, DatagramType::Reply))
        return false;
    // All texts are checked before the record is touched, so a rejected datagram leaves *record as
    // it was.
    for (const Field &field : kReplyTexts) {
        if (!FieldTerminated(datagram, field))
            return false;
    }
    // Fields the reply does not supply stay zero: localIp is empty, and the record has no stamp
    // until StampRecord runs.
    std::memset(record, 0, sizeof *record);
    CopyText(datagram, kReplyMac, record->mac);
    CopyText(datagram, kReplyIp, record->ip);
    CopyText(datagram, kReplyNetmask, record->netmask);
    CopyText(datagram, kReplyGateway, record->gateway);
    CopyText(datagram, kReplyName, record->name);
    // The port arrives high byte first: 0x1F, 0x90 becomes 0x1F90, which is 8080.
    record->httpPort = static_cast<unsigned short>((datagram[kReplyHttpPort.offset] << 8) |
                                                   datagram[kReplyHttpPort.offset + 1]);
    std::memcpy(Private(record) + kRecordNonceOffset, datagram + kReplyNonce.offset, kNonceSize);
    std::memcpy(Private(record) + kRecordSalt.offset, datagram + kReplySalt.offset,
                kRecordSalt.width);
    // Kept in the byte order of the wire; RecordIsStale reads it as big-endian.
    std::memcpy(Private(record) + kRecordLifetime.offset, datagram + kReplyLifetime.offset,
                kRecordLifetime.width);
    return true;
}

void StampRecord(DhDeviceInfo *record, std::uint64_t nowMs)
{
    PutBigEndian(nowMs, kRecordStamp, Private(record));
}

bool RecordIsStale(const DhDeviceInfo &record, std::uint64_t nowMs)
{
    const std::uint64_t stamp =
        ReadBigEndian(Private(record) + kRecordStamp.offset, kRecordStamp.width);
    const std::uint64_t lifetime =
        ReadBigEndian(Private(record) + kRecordLifetime.offset, kRecordLifetime.width);
    // A time before the stamp must be caught here, as the unsigned subtraction below would wrap to
    // a huge age.
    if (stamp == 0 || lifetime == 0 || nowMs < stamp)
        return false;
    // The lifetime is in seconds, the times in milliseconds. With a stamp of 10000 and a lifetime
    // of 30, the record is still fresh at 40000 and stale at 40001.
    return nowMs - stamp > lifetime * kMsPerSecond;
}

const unsigned char *RecordSalt(const DhDeviceInfo &record)
{
    return Private(record) + kRecordSalt.offset;
}

std::size_t BuildChange(const ChangeParts &parts, unsigned char *out)
{
    // The zeros terminate and pad the texts and are signed with them, so they must be in place
    // before the HMAC is computed.
    std::memset(out, 0, kChangeSize);
    WriteHeader(DatagramType::Change, out);
    const bool texts = PutText(parts.device->mac, sizeof parts.device->mac, kChangeMac, out) &&
                       PutText(parts.user, DH_LOGIN_TEXT_SIZE, kChangeUser, out) &&
                       PutText(parts.newIp, DH_IP_BUFFER_SIZE, kChangeIp, out);
    if (!texts)
        return 0;
    std::memcpy(out + kChangeNonce.offset, Private(*parts.device) + kRecordNonceOffset, kNonceSize);
    PutBigEndian(parts.sequence, kChangeSequence, out);
    // Signing comes last because the HMAC covers every byte in front of it; a later write there
    // would invalidate it. The output starts where the signed input ends, so the two do not
    // overlap.
    if (!Sign(parts.key, out, kChangeHmac.offset, out + kChangeHmac.offset)) {
        crypto::Wipe(out, kChangeSize);
        return 0;
    }
    return kChangeSize;
}

std::optional<devicekey::AnswerReading> CheckAnswer(const unsigned char *datagram,
                                                    std::size_t length, const unsigned char *change,
                                                    const unsigned char *key)
{
    if (length != kAnswerSize || !HeaderIs(datagram, DatagramType::Answer) ||
        datagram[kAnswerStatusOffset + 1] != 0 || !AnswersChange(datagram, change))
        return std::nullopt;
    const unsigned char status = datagram[kAnswerStatusOffset];
    // Rejects unknown numbers before the cast, so the status is a known enumerator.
    if (status > kLastStatus)
        return std::nullopt;
    // A mismatching HMAC does not discard the answer but marks it unverified. AnswerTally weighs
    // it: an unverified WrongLogin, for instance, decides nothing and only shortens the wait to at
    // most 500 ms.
    return devicekey::AnswerReading{static_cast<devicekey::AnswerStatus>(status),
                                    SignedWith(datagram, key)};
}

} // namespace dhnetsdk
