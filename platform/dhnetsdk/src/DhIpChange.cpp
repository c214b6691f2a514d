/*
 * Changes a device's address in one blocking exchange. ChangeDeviceIp tries out the arguments,
 * opens the sockets and hands both to a Change, whose Run decides between sending, refreshing the
 * record and sending again. Send and Refresh share the record, the sockets and one deadline, so a
 * second sending has only the time that the first left over. Send takes its key salt from the
 * record, so a refresh must be complete before the sending that relies on it.
 */
#include "DhIpChange.h"

#include "Crypto.h"
#include "DeviceKey.h"
#include "DhLocalSockets.h"
#include "DhSearchEngine.h"
#include "net/DatagramWait.h"

#include <chrono>
#include <cstring>
#include <vector>

namespace dhnetsdk
{

using devicekey::AnswerTally;
using devicekey::Outcome;
using portico::net::UdpSocket;

namespace
{

using Clock = std::chrono::steady_clock;

// Unverified is reported as a wrong login; NoAnswer leaves the switch and becomes the timeout.
int ErrorOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Applied:
        return DH_ERROR_NONE;
    case Outcome::WrongLogin:
    case Outcome::Unverified:
        return DH_ERROR_WRONG_LOGIN;
    case Outcome::StaleRecord:
        return DH_ERROR_STALE_RECORD;
    case Outcome::Refused:
        return DH_ERROR_REFUSED;
    case Outcome::NoAnswer:
        break;
    }
    return DH_ERROR_TIMEOUT;
}

class Change
{
public:
    // The deadline starts here, after the sockets were opened, so opening them does not count
    // against waitMs.
    Change(const ChangeRequest &request, std::vector<UdpSocket> sockets, int waitMs)
        : request(request), sockets(std::move(sockets)),
          deadline(Clock::now() + std::chrono::milliseconds(waitMs))
    {
    }

    int Run()
    {
        record = *request.device;
        bool refreshed = false;
        if (RecordIsStale(record, SteadyMilliseconds())) {
            if (!Refresh())
                return DH_ERROR_STALE_RECORD;
            refreshed = true;
        }
        Outcome outcome = Outcome::NoAnswer;
        int error = Send(&outcome);
        // When this Refresh fails, the first outcome stands: StaleRecord ends as
        // DH_ERROR_STALE_RECORD and Unverified as DH_ERROR_WRONG_LOGIN. After an early refresh no
        // second one is tried.
        if (error == DH_ERROR_NONE && !refreshed &&
            (outcome == Outcome::StaleRecord || outcome == Outcome::Unverified) && Refresh())
            error = Send(&outcome);
        return error == DH_ERROR_NONE ? ErrorOf(outcome) : error;
    }

private:
    // Signs and sends the change for the current record and waits for its
    // answer; DH_ERROR_NONE when it went out, with what came of it in *outcome.
    int Send(Outcome *outcome)
    {
        devicekey::Key key;
        if (!devicekey::ProcessKeyCache().Get(request.password, RecordSalt(record), &key))
            return DH_ERROR_ARGUMENT;
        // Each sending draws its own number, so a resend does not repeat the first one's.
        // NextSequence locks the SDK state, so the caller must not hold that lock.
        const ChangeParts parts{&record, request.user, key.data(), request.newIp,
                                request.nextSequence()};
        unsigned char change[kChangeSize];
        int error = DH_ERROR_NONE;
        if (BuildChange(parts, change) == 0)
            error = DH_ERROR_ARGUMENT;
        else if (SendToDevices(sockets, change, sizeof change) == 0)
            error = DH_ERROR_NETWORK;
        if (error == DH_ERROR_NONE) {
            AnswerTally tally(deadline);
            portico::net::AwaitDatagrams(
                sockets, [&] { return tally.Deadline(); },
                [&](const unsigned char *datagram, std::size_t size) {
                    const auto reading = CheckAnswer(datagram, size, change, key.data());
                    return reading && tally.Take(*reading, Clock::now());
                });
            *outcome = tally.Result();
        }
        // Errors above are stored, not returned at once, so that a failed sending reaches these
        // wipes too.
        crypto::Wipe(key.data(), key.size());
        crypto::Wipe(change, sizeof change);
        return error;
    }

    // Searches again and takes the first reply with the record's MAC as the
    // record. False when the device did not answer in time.
    bool Refresh()
    {
        unsigned char search[kHeaderSize];
        if (SendToDevices(sockets, search, BuildSearch(search)) == 0)
            return false;
        bool found = false;
        portico::net::AwaitDatagrams(
            sockets, [this] { return deadline; },
            [&](const unsigned char *datagram, std::size_t size) {
                DhDeviceInfo fresh;
                // Other devices answer the broadcast too; returning false lets the wait go on
                // until the MAC text matches exactly.
                if (!DecodeReply(datagram, size, &fresh) || std::strcmp(fresh.mac, record.mac) != 0)
                    return false;
                StampRecord(&fresh, SteadyMilliseconds());
                record = fresh;
                found = true;
                return true;
            });
        return found;
    }

    const ChangeRequest &request;
    std::vector<UdpSocket> sockets;
    Clock::time_point deadline;
    DhDeviceInfo record;
};

} // namespace

int ChangeDeviceIp(const ChangeRequest &request, int waitMs)
{
    const unsigned char blankKey[kDeviceKeySize] = {};
    const ChangeParts check{request.device, request.user, blankKey, request.newIp, 0};
    unsigned char change[kChangeSize];
    // This build only shows whether the arguments can be encoded and is never sent, so a bad one
    // costs no socket, key or sequence number.
    if (BuildChange(check, change) == 0)
        return DH_ERROR_ARGUMENT;
    std::vector<UdpSocket> sockets = OpenAdapterSockets();
    if (sockets.empty())
        return DH_ERROR_NETWORK;
    Change exchange(request, std::move(sockets), waitMs);
    return exchange.Run();
}

} // namespace dhnetsdk
