/*
 * Recognises a datagram already taken from the same sender by keeping each new one whole, behind
 * six bytes of address and port, in a set that a new search empties.
 */
#include "ImagiaRepeatFilter.h"

namespace
{

// The sender's address and port, then the datagram's bytes.
std::string Key(portico::net::Ipv4Endpoint source, std::string_view datagram)
{
    std::string key;
    key.reserve(sizeof source.address + sizeof source.port + datagram.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        key.push_back(static_cast<char>((source.address >> shift) & 0xFF));
    key.push_back(static_cast<char>(source.port >> 8));
    key.push_back(static_cast<char>(source.port & 0xFF));
    key.append(datagram);
    return key;
}

} // namespace

bool ImagiaRepeatFilter::IsRepeat(portico::net::Ipv4Endpoint source, std::string_view datagram)
{
    std::string key = Key(source, datagram);
    if (seen.contains(key))
        return true;
    // Tested before the insert, so the set stays within 8192 keys; the datagram that causes the
    // clearing is itself remembered.
    if (seen.size() >= kMaxRemembered)
        seen.clear();
    seen.insert(std::move(key));
    return false;
}

void ImagiaRepeatFilter::Forget()
{
    seen.clear();
}
