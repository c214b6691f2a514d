/*
 * Builds the datagrams that the library sends. A search is a bare header, while a command adds the
 * record's key and nonce, a sequence, the user text and the data, followed by an HMAC over all of
 * it. Both builders return the length to send, and BuildCommand returns 0 if it cannot build a
 * valid command.
 */
#include "SearchLibRequests.h"

#include "Crypto.h"

#include <cstring>

namespace searchlib
{

namespace
{

constexpr int kNetworkCode = 1;
constexpr int kPortCode = 2;

// The text fields of the record block that a network-parameters command carries.
constexpr RecordField kNetworkTexts[] = {kNameField,    kHttpPortField, kIpField,
                                         kNetmaskField, kMacField,      kGatewayField};

void WriteHeader(DatagramType type, int code, unsigned char *out)
{
    std::memcpy(out, kMagic, sizeof kMagic);
    out[4] = kVersion;
    out[kTypeOffset] = static_cast<unsigned char>(type);
    out[kCodeOffset] = static_cast<unsigned char>(code);
    out[kHeaderSize - 1] = 0;
}

bool TextsTerminated(const CommandParts &parts)
{
    const auto *user = reinterpret_cast<const unsigned char *>(parts.user);
    return IsTerminated(parts.device + kKeyField.offset, kKeyField.width) &&
           IsTerminated(user, kTextBufferSize);
}

// The command's data, checked: its size, or 0 when a text lacks its terminator.
std::size_t CopyData(const CommandParts &parts, unsigned char *out)
{
    if (parts.code == kPortCode) {
        if (!IsTerminated(parts.data, kTextBufferSize))
            return 0;
        std::memcpy(out, parts.data, kTextBufferSize);
        return kTextBufferSize;
    }
    // Any code but the port code ends up here; BuildCommand has already turned the unknown ones
    // away. The offsets count from the start of the record block, which is why SearchLibConfigure
    // moves the pointer back.
    for (const RecordField &field : kNetworkTexts) {
        if (!IsTerminated(parts.data + field.offset, field.width))
            return 0;
    }
    std::memcpy(out, parts.data + kNetworkDataOffset, kNetworkDataSize);
    return kNetworkDataSize;
}

} // namespace

std::size_t BuildSearch(unsigned char *out)
{
    WriteHeader(DatagramType::Search, 0, out);
    return kHeaderSize;
}

std::size_t BuildCommand(const CommandParts &parts, unsigned char *out)
{
    if (parts.code != kNetworkCode && parts.code != kPortCode)
        return 0;
    if (!TextsTerminated(parts))
        return 0;
    // Clears the full maximum size whatever the code is, so out must have room for kMaxCommandSize
    // bytes.
    std::memset(out, 0, kMaxCommandSize);
    WriteHeader(DatagramType::Command, parts.code, out);
    std::memcpy(out + kCommandKeyOffset, parts.device + kKeyField.offset, kKeyField.width);
    std::memcpy(out + kCommandNonceOffset, parts.device + kNonceField.offset, kNonceField.width);
    // Most significant byte first: sequence 258 ends in the bytes 1 and 2.
    for (std::size_t i = 0; i < kSequenceSize; ++i)
        out[kCommandSequenceOffset + i] =
            static_cast<unsigned char>(parts.sequence >> (8 * (kSequenceSize - 1 - i)));
    // Copies the whole field, not just the text, so the user buffer must be readable for
    // kTextBufferSize bytes.
    std::memcpy(out + kCommandUserOffset, parts.user, kTextBufferSize);
    const std::size_t dataSize = CopyData(parts, out + kCommandDataOffset);
    if (dataSize == 0)
        return 0;
    const std::size_t signedSize = kCommandDataOffset + dataSize;
    // Signing comes last because the HMAC covers every byte before it, header included; a later
    // change to any of them would invalidate it.
    if (!Sign(parts.key, out, signedSize, out + signedSize)) {
        crypto::Wipe(out, kMaxCommandSize);
        return 0;
    }
    return signedSize + kHmacSize;
}

} // namespace searchlib
