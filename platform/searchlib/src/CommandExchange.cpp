/*
 * Carries out one signed command against a device and blocks the caller until an answer settles it
 * or the time is up. RunCommand first checks the texts by a trial build, then opens sockets for
 * this command alone and hands them to an Exchange, whose Run arranges Send and Refresh around a
 * private copy of the device record. Refresh replaces that copy, and the next Send derives its key
 * and builds its command from it. The waits of both start from one deadline, set when the Exchange
 * is built.
 */
#include "CommandExchange.h"

#include "Crypto.h"
#include "DeviceKey.h"
#include "SearchLibReply.h"
#include "SearchLibRequests.h"
#include "SearchLibWire.h"
#include "net/DatagramWait.h"
#include "net/UdpSocket.h"

#include <chrono>
#include <cstring>
#include <vector>

namespace searchlib
{

using devicekey::AnswerTally;
using devicekey::Outcome;
using portico::net::UdpSocket;

namespace
{

using Clock = std::chrono::steady_clock;
using Record = unsigned char[kRecordSize];

constexpr int kFailure = -1;

class Exchange
{
public:
    Exchange(MulticastEndpoint &endpoint, const CommandRequest &request,
             std::vector<UdpSocket> sockets)
        : endpoint(endpoint), request(request), sockets(std::move(sockets)),
          deadline(Clock::now() + std::chrono::milliseconds(kCommandWaitMs))
    {
    }

    int Run()
    {
        // The caller's record stays as it was: Refresh overwrites this copy only.
        std::memcpy(record, request.device, sizeof record);
        bool refreshed = false;
        if (RecordIsStale(record, SteadyMilliseconds())) {
            if (!Refresh())
                return SEARCHLIB_RESULT_NO_ANSWER;
            refreshed = true;
        }
        Outcome outcome = Outcome::NoAnswer;
        if (!Send(&outcome))
            return kFailure;
        // A record already refreshed above gets no second round. If this Refresh finds nothing,
        // the first outcome stands, so Unverified is then reported as REFUSED and not as
        // NO_ANSWER.
        if (!refreshed && (outcome == Outcome::StaleRecord || outcome == Outcome::Unverified) &&
            Refresh() && !Send(&outcome))
            return kFailure;
        return ResultOf(outcome);
    }

private:
    static int ResultOf(Outcome outcome)
    {
        // There is no default, so a compiler that warns about unhandled enumerators points here
        // when Outcome grows. The last four cases share one result, and the caller cannot tell
        // them apart.
        switch (outcome) {
        case Outcome::Applied:
            return SEARCHLIB_RESULT_APPLIED;
        case Outcome::NoAnswer:
            return SEARCHLIB_RESULT_NO_ANSWER;
        case Outcome::WrongLogin:
        case Outcome::StaleRecord:
        case Outcome::Refused:
        case Outcome::Unverified:
            break;
        }
        return SEARCHLIB_RESULT_REFUSED;
    }

    int SendToGroup(const unsigned char *datagram, std::size_t length)
    {
        int sent = 0;
        for (UdpSocket &socket : sockets) {
            // A socket that fails is just not counted: one complete sending is enough for the
            // callers to go on.
            if (socket.SendTo(datagram, length, endpoint.Group()) == static_cast<long>(length))
                ++sent;
        }
        return sent;
    }

    // Signs and sends the command for the current record and waits for its
    // answer. False when it cannot be built or sent.
    bool Send(Outcome *outcome)
    {
        // strlen relies on the terminator that TextsTerminated found before the Exchange was
        // built.
        const std::size_t passwordLength = std::strlen(request.password);
        devicekey::Key key;
        // The key depends on the salt in the current record, so each sending asks for it again:
        // Refresh may have brought another salt.
        if (!devicekey::ProcessKeyCache().Get({request.password, passwordLength},
                                              record + kSaltField.offset, &key))
            return false;
        // Each sending takes a new sequence, so a late answer to command 7 does not pass
        // CheckAnswer for command 8.
        const CommandParts parts{record,       request.user, key.data(),
                                 request.code, request.data, endpoint.NextSequence()};
        unsigned char command[kMaxCommandSize];
        const std::size_t length = BuildCommand(parts, command);
        const bool sent = length > 0 && SendToGroup(command, length) > 0;
        if (sent) {
            AnswerTally tally(deadline);
            portico::net::AwaitDatagrams(
                sockets, [&] { return tally.Deadline(); },
                [&](const unsigned char *datagram, std::size_t size) {
                    // A datagram that does not answer this very command yields false here and
                    // never reaches the tally.
                    const auto reading = CheckAnswer(datagram, size, command, key.data());
                    return reading && tally.Take(*reading, Clock::now());
                });
            *outcome = tally.Result();
        }
        // This has to follow the wait, because CheckAnswer compares answers with the command and
        // checks their HMAC with the key.
        crypto::Wipe(key.data(), key.size());
        crypto::Wipe(command, sizeof command);
        return sent;
    }

    // Searches again and takes the first reply of the device with the
    // record's key as the record. False when it did not answer in time.
    bool Refresh()
    {
        unsigned char search[kHeaderSize];
        if (SendToGroup(search, BuildSearch(search)) == 0)
            return false;
        bool found = false;
        portico::net::AwaitDatagrams(
            sockets, [this] { return deadline; },
            [&](const unsigned char *datagram, std::size_t size) {
                const unsigned char *reply = CheckReply(datagram, size);
                // Other devices may answer the same search, so a reply counts only if the text at
                // the start of its record equals ours.
                if (!reply || std::strcmp(reinterpret_cast<const char *>(reply),
                                          reinterpret_cast<const char *>(record)) != 0)
                    return false;
                std::memcpy(record, reply, sizeof record);
                StampRecord(record, SteadyMilliseconds());
                found = true;
                return true;
            });
        return found;
    }

    MulticastEndpoint &endpoint;
    const CommandRequest &request;
    std::vector<UdpSocket> sockets;
    Clock::time_point deadline;
    Record record;
};

// Every text of the command ends inside its field: checked before a key is
// derived, with a command built under a blank key.
bool TextsTerminated(const CommandRequest &request)
{
    if (!IsTerminated(reinterpret_cast<const unsigned char *>(request.password), kTextBufferSize))
        return false;
    const unsigned char blankKey[kDeviceKeySize] = {};
    // Sequence 0 stands in for NextSequence(), so this check uses up no number.
    const CommandParts parts{request.device, request.user, blankKey, request.code, request.data, 0};
    unsigned char command[kMaxCommandSize];
    return BuildCommand(parts, command) > 0;
}

} // namespace

int RunCommand(MulticastEndpoint &endpoint, const CommandRequest &request)
{
    if (!TextsTerminated(request))
        return kFailure;
    std::vector<UdpSocket> sockets = endpoint.OpenCommandSockets();
    if (sockets.empty())
        return kFailure;
    Exchange exchange(endpoint, request, std::move(sockets));
    return exchange.Run();
}

} // namespace searchlib
