// The exports: argument checks, then the endpoint and the codec.
#include "SearchLib.h"

#include "CommandExchange.h"
#include "MulticastEndpoint.h"
#include "SearchLibRequests.h"
#include "net/Ipv4Text.h"

#include <cstring>
#include <memory>
#include <new>

// What a SearchLibHandle points to. The same pointer is handed to the endpoint, which passes it to
// the callback as its first argument.
struct SearchLibEndpoint {
    std::unique_ptr<searchlib::MulticastEndpoint> endpoint;
};

namespace
{

constexpr int kFailure = -1;
constexpr int kSuccess = 0;
constexpr int kMaxPort = 65535;
constexpr std::size_t kGroupTextMax = 16;

bool ReadGroup(const char *group, int port, portico::net::Ipv4Endpoint *endpoint)
{
    if (!group || port < 1 || port > kMaxPort)
        return false;
    endpoint->port = static_cast<std::uint16_t>(port);
    return portico::net::ParseDottedQuad({group, strnlen(group, kGroupTextMax)},
                                         &endpoint->address);
}

// Packs the readable addresses at the front and skips the other slots: with an address in slots 0
// and 2 and an empty slot 1, the result is 2 and addresses[0] and addresses[1] are filled. The
// entries after them stay unset, so callers must go by the returned count.
std::size_t ReadSlots(const char *slots, int count, portico::net::Ipv4Address *addresses)
{
    std::size_t found = 0;
    for (int i = 0; i < count; ++i) {
        const char *slot = slots + std::size_t(i) * SEARCHLIB_ADDRESS_SLOT_SIZE;
        const std::size_t length = strnlen(slot, SEARCHLIB_ADDRESS_SLOT_SIZE);
        // A length equal to the slot size means that no terminator was found, and such a slot is
        // skipped.
        if (length < SEARCHLIB_ADDRESS_SLOT_SIZE &&
            portico::net::ParseDottedQuad({slot, length}, &addresses[found]))
            ++found;
    }
    return found;
}

} // namespace

extern "C" {

SEARCHLIB_API int SEARCHLIB_CALL SearchLibOpen(const char *group, int port, int hopLimit,
                                               SearchLibHandle *endpoint)
{
    if (!endpoint)
        return kFailure;
    *endpoint = nullptr;
    portico::net::Ipv4Endpoint groupEndpoint;
    if (!ReadGroup(group, port, &groupEndpoint))
        return kFailure;
    auto *handle = new (std::nothrow) SearchLibEndpoint;
    if (!handle)
        return kFailure;
    // The receive thread starts inside this call, before handle->endpoint is set. No callback can
    // see the half-built handle, because none is registered until the caller has the handle.
    handle->endpoint = searchlib::MulticastEndpoint::Open(groupEndpoint, hopLimit, handle);
    if (!handle->endpoint) {
        delete handle;
        return kFailure;
    }
    *endpoint = handle;
    return kSuccess;
}

SEARCHLIB_API int SEARCHLIB_CALL SearchLibClose(SearchLibHandle endpoint)
{
    if (!endpoint)
        return kFailure;
    // Waits for the receive thread to end, unless a callback is running; that one may still be at
    // work when this returns. The handle is invalid afterwards in both cases.
    delete endpoint;
    return kSuccess;
}

SEARCHLIB_API int SEARCHLIB_CALL SearchLibSetLocalAddresses(SearchLibHandle endpoint,
                                                            const char *slots, int count)
{
    // Null slots are accepted with a count of 0, which drops the local addresses and returns to
    // the default route.
    if (!endpoint || count < 0 || count > SEARCHLIB_ADDRESS_SLOTS || (count > 0 && !slots))
        return kFailure;
    portico::net::Ipv4Address addresses[SEARCHLIB_ADDRESS_SLOTS];
    const std::size_t found = ReadSlots(slots, count, addresses);
    return endpoint->endpoint->SetLocalAddresses(addresses, found);
}

SEARCHLIB_API int SEARCHLIB_CALL SearchLibSearch(SearchLibHandle endpoint)
{
    if (!endpoint)
        return kFailure;
    unsigned char datagram[searchlib::kHeaderSize];
    const std::size_t length = searchlib::BuildSearch(datagram);
    const int sent = endpoint->endpoint->SendToGroup(datagram, length);
    // Success is the number of sockets the search left from, so it is at least 1; the replies
    // arrive later through the callback.
    return sent > 0 ? sent : kFailure;
}

SEARCHLIB_API int SEARCHLIB_CALL SearchLibConfigure(SearchLibHandle endpoint,
                                                    const SearchLibCommandTarget *target, int code,
                                                    const void *data)
{
    if (!endpoint || !target || !target->device || !target->user || !target->password || !data)
        return kFailure;
    const auto *bytes = static_cast<const unsigned char *>(data);
    // Code 1 passes the address of the block's ip field; the command carries
    // the fields around it, so the codec reads the block from its start.
    if (code == SEARCHLIB_COMMAND_NETWORK)
        bytes -= SEARCHLIB_IP_OFFSET;
    const searchlib::CommandRequest request{static_cast<const unsigned char *>(target->device),
                                            target->user, target->password, code, bytes};
    // Blocks the calling thread for the whole exchange. The request only borrows the caller's
    // pointers, which must stay valid until this returns. A code other than the two known ones is
    // turned down there with -1, before a socket is opened.
    return searchlib::RunCommand(*endpoint->endpoint, request);
}

SEARCHLIB_API int SEARCHLIB_CALL SearchLibSetCallback(SearchLibHandle endpoint,
                                                      SearchLibCallback callback, void *context)
{
    if (!endpoint)
        return kFailure;
    endpoint->endpoint->SetCallback(callback, context);
    // A null callback is stored as well and ends the deliveries, although the result is then -1.
    return callback ? kSuccess : kFailure;
}

} // extern "C"
