// The odd answers that MPEG4 devices send in chaos mode, one of each kind per
// search, to exercise a searcher's reading of them. Phantom devices whose MAC
// starts with kPhantomMacPrefix must be dropped: a searcher that lists one
// accepted a datagram it should have dropped. The other two kinds must be
// kept, as a searcher that splits at commas like strtok and reads at most 250
// bytes reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mpeg4
{

constexpr std::string_view kPhantomMacPrefix = "EE-EE-EE-EE-EE-";

enum class ChaosKind {
    OtherCommand, // "IMAGIAREPLY,1,...": an answer to another command; dropped
    LowerCaseTag, // "imagiareply,0,...": dropped
    EmptyMac,     // "IMAGIAREPLY,0,,<ip>:80,...": kept, every field one place forward
    OverLong,     // 251 bytes, a whole answer padded in its last field; dropped
    FullSize,     // exactly 250 bytes, padded the same way; kept
};

constexpr std::size_t kMaxAnswerBytes = 250;

// The address text that the EmptyMac answer carries, which a strtok reading
// stores as the MAC.
constexpr std::string_view kEmptyMacAddress = "10.77.1.253:80";
// The MAC of the FullSize answer.
constexpr std::string_view kFullSizeMac = "DD-DD-DD-DD-DD-05";

std::string ChaosDatagram(ChaosKind kind);

// One datagram of every kind, in the order of ChaosKind.
std::vector<std::string> ChaosDatagrams();

} // namespace mpeg4
