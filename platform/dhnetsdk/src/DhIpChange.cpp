#include "DhIpChange.h"

#include "DhLocalSockets.h"
#include "net/ReadableWait.h"

#include <chrono>
#include <openssl/crypto.h>
#include <vector>

namespace dhnetsdk
{

using portico::net::ReadableWait;
using portico::net::UdpSocket;

namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReceiveCapacity = 2048;

int ErrorOf(AnswerVerdict verdict)
{
    switch (verdict) {
    case AnswerVerdict::Applied:
        return DH_ERROR_NONE;
    case AnswerVerdict::WrongLogin:
        return DH_ERROR_WRONG_LOGIN;
    case AnswerVerdict::StaleRecord:
        return DH_ERROR_STALE_RECORD;
    case AnswerVerdict::Refused:
        return DH_ERROR_REFUSED;
    case AnswerVerdict::NotAnAnswer:
        break;
    }
    return DH_ERROR_TIMEOUT;
}

AnswerVerdict ReadAnswer(UdpSocket &socket, const unsigned char *change, const char *password)
{
    unsigned char datagram[kReceiveCapacity];
    const long length = socket.ReceiveFrom(datagram, sizeof datagram, nullptr);
    if (length < 0 || static_cast<std::size_t>(length) > sizeof datagram)
        return AnswerVerdict::NotAnAnswer;
    return CheckAnswer(datagram, static_cast<std::size_t>(length), change, password);
}

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

AnswerVerdict AwaitAnswer(std::vector<UdpSocket> &sockets, const unsigned char *change,
                          const char *password, int waitMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    ReadableWait wait;
    for (int left = waitMs; left > 0; left = MillisecondsLeft(deadline)) {
        wait.Clear();
        for (const UdpSocket &socket : sockets)
            wait.Add(socket);
        if (wait.Wait(left) <= 0)
            continue;
        for (UdpSocket &socket : sockets) {
            if (!wait.IsReadable(socket))
                continue;
            const AnswerVerdict verdict = ReadAnswer(socket, change, password);
            if (verdict != AnswerVerdict::NotAnAnswer)
                return verdict;
        }
    }
    return AnswerVerdict::NotAnAnswer;
}

} // namespace

int ChangeDeviceIp(const ChangeParts &parts, int waitMs)
{
    unsigned char change[kChangeSize];
    if (BuildChange(parts, change) == 0)
        return DH_ERROR_ARGUMENT;
    std::vector<UdpSocket> sockets = OpenAdapterSockets();
    if (SendToDevices(sockets, change, sizeof change) == 0)
        return DH_ERROR_NETWORK;
    const AnswerVerdict verdict = AwaitAnswer(sockets, change, parts.password, waitMs);
    OPENSSL_cleanse(change, sizeof change);
    return ErrorOf(verdict);
}

} // namespace dhnetsdk
