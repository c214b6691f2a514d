/*
 * Decides which received datagrams count and keeps the time stamp inside a record. CheckReply
 * serves the search replies; CheckAnswer compares an answer with the exact command it should
 * belong to and reports separately whether its HMAC fits the key. StampRecord writes the arrival
 * time that RecordIsStale later compares with the lifetime the device gave. Nothing is kept
 * between calls, and numbers in a record are big-endian.
 */
#include "SearchLibReply.h"

#include "Crypto.h"
#include "SearchLibWire.h"

#include <cstring>

namespace searchlib
{

namespace
{

constexpr std::uint64_t kMsPerSecond = 1000;

// Reads fixed offsets without knowing the length, so callers must test the datagram's length
// first.
bool IsHeader(const unsigned char *datagram, DatagramType type, unsigned char code)
{
    return std::memcmp(datagram, kMagic, sizeof kMagic) == 0 && datagram[4] == kVersion &&
           datagram[kTypeOffset] == static_cast<unsigned char>(type) &&
           datagram[kCodeOffset] == code && datagram[kHeaderSize - 1] == 0;
}

std::uint64_t ReadBigEndian(const unsigned char *bytes, std::size_t width)
{
    // The bytes 0x01 0x2C give 1 * 256 + 44 = 300. A width above 8 would push the leading bytes
    // out of the value.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

bool AnswersCommand(const unsigned char *answer, const unsigned char *command)
{
    // One comparison covers everything between the header and the status, which works because both
    // datagrams lay out these fields at the same offsets.
    return std::memcmp(answer + kHeaderSize, command + kHeaderSize,
                       kAnswerStatusOffset - kHeaderSize) == 0;
}

bool SignedWith(const unsigned char *answer, const unsigned char *key)
{
    unsigned char expected[kHmacSize];
    // A failure to compute the HMAC counts as a mismatch, so the answer is reported as unverified
    // and not dropped.
    if (!Sign(key, answer, kAnswerHmacOffset, expected))
        return false;
    // The time taken does not depend on where the first difference lies.
    return crypto::ConstantTimeEqual(expected, answer + kAnswerHmacOffset, kHmacSize);
}

} // namespace

bool IsTerminated(const unsigned char *bytes, std::size_t width)
{
    return std::memchr(bytes, 0, width) != nullptr;
}

bool Sign(const unsigned char *key, const unsigned char *bytes, std::size_t length,
          unsigned char *mac)
{
    return crypto::HmacSha256(key, kDeviceKeySize, bytes, length, mac);
}

const unsigned char *CheckReply(const unsigned char *datagram, std::size_t length)
{
    if (length != kReplySize || !IsHeader(datagram, DatagramType::Reply, 0))
        return nullptr;
    const unsigned char *record = datagram + kHeaderSize;
    for (const RecordField &field : kRecordTexts) {
        if (!IsTerminated(record + field.offset, field.width))
            return nullptr;
    }
    // Points into the caller's buffer and is valid only as long as that is.
    return record;
}

std::optional<devicekey::AnswerReading> CheckAnswer(const unsigned char *datagram,
                                                    std::size_t length,
                                                    const unsigned char *command,
                                                    const unsigned char *key)
{
    if (length != kAnswerSize || !IsHeader(datagram, DatagramType::Answer, command[kCodeOffset]) ||
        !AnswersCommand(datagram, command))
        return std::nullopt;
    const unsigned char status = datagram[kAnswerStatusOffset];
    // The range test comes before the cast below, so that no unknown status value gets into
    // AnswerStatus.
    if (status > kLastStatus || datagram[kAnswerStatusOffset + 1] != 0 ||
        datagram[kAnswerStatusOffset + 2] != 0)
        return std::nullopt;
    return devicekey::AnswerReading{static_cast<devicekey::AnswerStatus>(status),
                                    SignedWith(datagram, key)};
}

void StampRecord(unsigned char *record, std::uint64_t nowMs)
{
    for (std::size_t i = 0; i < kStampField.width; ++i)
        record[kStampField.offset + i] =
            static_cast<unsigned char>(nowMs >> (8 * (kStampField.width - 1 - i)));
}

bool RecordIsStale(const unsigned char *record, std::uint64_t nowMs)
{
    const std::uint64_t stamp = ReadBigEndian(record + kStampField.offset, kStampField.width);
    const std::uint64_t lifetime =
        ReadBigEndian(record + kLifetimeField.offset, kLifetimeField.width);
    // The last test also keeps the unsigned subtraction below from wrapping round to a huge age.
    if (stamp == 0 || lifetime == 0 || nowMs < stamp)
        return false;
    // With a stamp of 1000 and a lifetime of 30 seconds, the record is still good at 31000 and
    // stale from 31001.
    return nowMs - stamp > lifetime * kMsPerSecond;
}

} // namespace searchlib
