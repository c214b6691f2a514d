// The odd messages of --onvif-chaos. Per Probe, five extra ProbeMatches of
// phantom devices (endpoints urn:uuid:eeeeeeee-eeee-4eee-8eee-eeeeeeeeee0K)
// that a sound client drops: malformed XML, the wrong discovery namespace, an
// entity-expansion document type, a RelatesTo of another message, and a
// responder that is no NetworkVideoTransmitter. On HTTP, devices 1 to 5 each
// answer every request in one odd way (see HttpChaosOf).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace onvif
{

inline constexpr const char *kPhantomEndpointStem = "urn:uuid:eeeeeeee-eeee-4eee-8eee-eeeeeeeeee0";
inline constexpr int kSlowAnswerSeconds = 5;

std::vector<std::string> PhantomMatches(std::string_view relatesTo, std::string_view host);

enum class HttpChaos { None, Malformed, WrongNamespace, OverLong, EntityExpansion, Slow };

// Device 1: malformed XML; 2: a SOAP 1.1 envelope; 3: a body over 1 MiB;
// 4: an entity-expansion document type; 5: answers after kSlowAnswerSeconds.
HttpChaos HttpChaosOf(std::size_t device);

// The body that a device of `chaos` sends in place of `body`.
std::string ChaoticBody(HttpChaos chaos, const std::string &body);

} // namespace onvif
