// The malformed datagrams that smart devices send in chaos mode, one of each
// kind per search. Each must be dropped by a sound searcher; the ones that
// look like descriptions describe phantom devices whose MAC address starts
// with kPhantomMacPrefix, so a searcher that lists such a device has accepted
// a datagram it should have dropped.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace smart
{

constexpr std::string_view kPhantomMacPrefix = "EE:EE:EE:EE:EE:";

enum class ChaosKind {
    TooShort,        // 16 bytes: an item header without text or line feed
    NoLineFeed,      // first item's text is 256 bytes before its line feed
    WrongSecondCode, // a description whose second item has code 5
    OverLong,        // 3000 bytes that start with a whole description
    RandomBytes,     // 17 to 1400 random bytes without a line feed
};

constexpr std::size_t kOverLongSize = 3000;

std::string ChaosDatagram(ChaosKind kind, std::mt19937 &random);

// One datagram of every kind, in the order of ChaosKind.
std::vector<std::string> ChaosDatagrams(std::mt19937 &random);

} // namespace smart
