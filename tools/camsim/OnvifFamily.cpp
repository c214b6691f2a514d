/*
 * Puts the simulated devices on the network: one UDP socket for the discovery of all devices, one
 * TCP listener per device and the client connections. After Open, the caller waits on Descriptors
 * for at most MillisecondsUntilWork, passes ready descriptors to OnReadable and calls
 * DoScheduledWork. Whatever must happen later, such as delayed discovery messages, slow answers
 * and the end of a reboot, lies in `tasks`, ordered by due time. Request bytes pass from
 * ReadConnection through ServeReady and Serve into a connection's output, which Flush sends. No
 * lock guards this state, so all calls must come from one thread.
 */
#include "OnvifFamily.h"

#include "Reporter.h"
#include "TextParse.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

// Larger than any datagram, so that an over-long one shows as truncated.
constexpr std::size_t kReceiveCapacity = 65536;
// The limits per wake keep one busy socket from starving the others; what is left waits in the
// kernel for the next wake.
constexpr int kMaxReadsPerWake = 64;
constexpr int kMaxAcceptsPerWake = 64;
constexpr int kMaxConnectionReadsPerWake = 4;
constexpr std::size_t kReadChunk = 16 * 1024;
constexpr int kListenBacklog = 128;
constexpr auto kMaxAnswerDelay = std::chrono::milliseconds(500); // APP_MAX_DELAY
// Also the pause between two attempts in SendToGroup.
constexpr auto kRetryInterval = std::chrono::milliseconds(1);
constexpr auto kSweepInterval = std::chrono::seconds(1);
constexpr auto kIdleTimeout = std::chrono::seconds(30);
// How long the Byes at stop, and one at a reboot, may wait for room in the socket.
constexpr auto kStopSendBudget = std::chrono::seconds(1);
constexpr auto kRebootSendBudget = std::chrono::milliseconds(10);
constexpr std::size_t kRememberedProbes = 64;
// Answers waiting for their delay, at most: a flood of Probes cannot grow them further.
constexpr std::size_t kMaxQueuedTasks = 16384;
// A connection whose client does not read its answers is not read either.
constexpr std::size_t kMaxPendingOutput = 64 * 1024;
// Descriptors left over for whatever else the process opens, beyond listeners and connections.
constexpr std::size_t kDescriptorsSpare = 64;
constexpr std::size_t kConnectionCap = 2048;
constexpr std::size_t kHostCacheSize = 1024;
constexpr std::size_t kMessageIdBytes = 16;
constexpr unsigned char kMulticastTtl = 1;
constexpr const char *kSoapContentType = "application/soap+xml; charset=utf-8";
constexpr const char *kTextContentType = "text/plain";

std::string Peer(const sockaddr_in &peer)
{
    return text::FormatIpv4(ntohl(peer.sin_addr.s_addr)) + ":" +
           std::to_string(ntohs(peer.sin_port));
}

// Cuts 32 hex digits into the 8-4-4-4-12 groups of a UUID: the last substr takes digits 20 to 31.
// Fewer than 20 digits would make substr throw.
std::string NewMessageId()
{
    const std::string hex = onvif::RandomHex(kMessageIdBytes);
    return "urn:uuid:" + hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

// An interface address of 0 leaves the choice of interface to the kernel. Returns false with the
// reason in `error`; the socket stays with the caller.
bool SetMulticastOptions(int fd, std::uint32_t interfaceAddress, std::string *error)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = htonl(onvif::kGroup);
    request.imr_interface.s_addr = htonl(interfaceAddress);
    in_addr outgoing{};
    outgoing.s_addr = htonl(interfaceAddress);
    // A TTL of 1 keeps the messages on the local network, and with loop off this host does not get
    // its own multicasts back.
    const unsigned char ttl = kMulticastTtl;
    const unsigned char loop = 0;
    if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0 ||
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &outgoing, sizeof outgoing) != 0 ||
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0 ||
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop) != 0) {
        *error = std::string("cannot join the group 239.255.255.250: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Returns a non-blocking listening socket that the caller must close, or -1 with the reason in
// `error`.
int Listen(std::uint32_t address, std::uint16_t port, std::string *error)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = std::string("cannot create a TCP socket: ") + std::strerror(errno);
        return -1;
    }
    const int on = 1;
    // Lets a restarted simulator bind its ports while old connections are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    local.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0 ||
        listen(fd, kListenBacklog) != 0) {
        *error = "cannot listen on TCP port " + std::to_string(port) + ": " + std::strerror(errno);
        // Closed only after the message is built, since close() may change errno.
        close(fd);
        return -1;
    }
    return fd;
}

// The descriptors this process may hold: the soft limit raised to the hard one.
std::size_t DescriptorLimit()
{
    rlimit limit{};
    // A limit of 0 makes Open refuse to start.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read back because raising the limit can fail, and then the old soft limit still holds.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

// The local address that datagrams to `peer` leave from: found by connecting a
// UDP socket, which sends nothing.
std::string LocalAddressToward(std::uint32_t peerAddress, std::uint16_t peerPort)
{
    // Connecting makes the kernel choose a route and with it a source address, which getsockname
    // then reads. The result is empty if any step fails.
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(peerAddress);
    peer.sin_port = htons(peerPort);
    sockaddr_in local{};
    socklen_t size = sizeof local;
    std::string host;
    if (connect(fd, reinterpret_cast<const sockaddr *>(&peer), sizeof peer) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&local), &size) == 0)
        host = text::FormatIpv4(ntohl(local.sin_addr.s_addr));
    close(fd);
    return host;
}

// Rounds up: 0.3 ms becomes 1. Rounded down to 0, the caller would spin without sleeping until the
// work was due. A time already past gives 0.
int CeilMilliseconds(std::chrono::steady_clock::duration wait)
{
    if (wait <= std::chrono::steady_clock::duration::zero())
        return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
}

} // namespace

// The start time serves as instance id, so a later run has a higher one although its message
// numbers begin again. The default time points in `downUntil` lie in the past, so each device
// starts up. The seed makes the sequence of random delays repeatable.
OnvifFamily::OnvifFamily(const OnvifOptions &options, const CommonOptions &common)
    : devices(OnvifFactorySettings(options), options.user, options.password, options.httpDigest),
      bindAddress(common.bindAddress), firstPort(options.firstPort),
      clockOffsetSeconds(options.clockOffsetSeconds), rebootTime(options.rebootSeconds),
      chaos(options.chaos), messageNumbers(options.count, 0),
      downUntil(options.count, Clock::time_point()),
      instanceId(static_cast<std::uint32_t>(std::time(nullptr))), random(common.seed)
{
}

// Says Bye for the devices that are up; one that is rebooting has already sent its own. A
// discovery socket that was never opened skips the Byes.
OnvifFamily::~OnvifFamily()
{
    const auto now = Clock::now();
    // One deadline for all Byes together, so that stopping many devices on a full socket does not
    // take a second for each.
    const auto deadline = now + kStopSendBudget;
    for (std::size_t i = 0; i < devices.size() && discovery.fd() >= 0; ++i) {
        if (downUntil[i] <= now)
            SendToGroup(onvif::EncodeBye(devices.device(i), AnnouncementOf(i, groupHost)),
                        deadline);
    }
    for (const auto &[fd, connection] : connections)
        close(fd);
    for (const int fd : listeners)
        close(fd);
}

// Must succeed before the other calls are of use. On failure the listeners opened so far stay in
// `listeners`, and the destructor closes them.
bool OnvifFamily::Open(std::string *error)
{
    // Bound to any address: datagrams sent to the group arrive only so.
    if (!discovery.Bind(0, onvif::kDiscoveryPort, error) ||
        !SetMulticastOptions(discovery.fd(), bindAddress, error))
        return false;
    const std::size_t limit = DescriptorLimit();
    // Keeps the subtraction below from wrapping around and leaves room for at least 64
    // connections: 100 devices need a limit of 228 or more.
    if (limit < devices.size() + kDescriptorsSpare * 2) {
        *error = "too few file descriptors for " + std::to_string(devices.size()) + " devices";
        return false;
    }
    // With a limit of 1024 and 100 devices this is 860, below the cap of 2048.
    maxConnections = std::min(kConnectionCap, limit - devices.size() - kDescriptorsSpare);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        // Device i listens on firstPort + i. XaddrOf computes the same sum for the address it
        // announces, so the two must change together.
        const int fd = Listen(bindAddress, static_cast<std::uint16_t>(firstPort + i), error);
        if (fd < 0)
            return false;
        listeners.push_back(fd);
        listenerDevice[fd] = i;
    }
    // Must be set before ScheduleHellos, whose messages carry this host in their address.
    groupHost = bindAddress != 0 ? text::FormatIpv4(bindAddress)
                                 : LocalAddressToward(onvif::kGroup, onvif::kDiscoveryPort);
    ReportLine("onvif: " + std::to_string(devices.size()) + " devices on " +
               text::FormatIpv4(bindAddress) + ":3702 (group 239.255.255.250), HTTP on ports " +
               std::to_string(firstPort) + " to " + std::to_string(firstPort + devices.size() - 1) +
               (chaos ? " (chaos)" : ""));
    ScheduleHellos();
    return true;
}

// Queues the Hellos and leaves the sending to DoScheduledWork. Spreading them over half a second
// avoids one burst from all devices.
void OnvifFamily::ScheduleHellos()
{
    const auto now = Clock::now();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        Task hello;
        hello.peer.sin_family = AF_INET;
        hello.peer.sin_addr.s_addr = htonl(onvif::kGroup);
        hello.peer.sin_port = htons(onvif::kDiscoveryPort);
        hello.bytes = onvif::EncodeHello(devices.device(i), AnnouncementOf(i, groupHost));
        tasks.emplace(now + RandomDelay(), std::move(hello));
    }
}

// The descriptors to watch for reading at this moment. The set changes with each connection, so
// ask again before every wait.
std::vector<int> OnvifFamily::Descriptors() const
{
    std::vector<int> fds = {discovery.fd()};
    // At the connection limit Accept takes nothing, and a listener with a waiting client would
    // wake the caller again and again. New clients wait in the backlog meanwhile.
    if (connections.size() < maxConnections)
        fds.insert(fds.end(), listeners.begin(), listeners.end());
    for (const auto &[fd, connection] : connections) {
        // Leaving a connection unread lets TCP slow down its client until the answers have gone
        // out.
        if (!connection.waitingForSlowAnswer && connection.output.size() <= kMaxPendingOutput)
            fds.push_back(fd);
    }
    return fds;
}

void OnvifFamily::OnReadable(int fd)
{
    if (fd == discovery.fd()) {
        ReadDiscovery();
        return;
    }
    const auto listener = listenerDevice.find(fd);
    if (listener != listenerDevice.end()) {
        Accept(fd, listener->second);
        return;
    }
    // The connection may have been closed since the caller collected its descriptors.
    if (connections.count(fd) != 0)
        ReadConnection(fd);
}

void OnvifFamily::ReadDiscovery()
{
    std::string datagram;
    sockaddr_in peer{};
    bool truncated = false;
    for (int i = 0; i < kMaxReadsPerWake; ++i) {
        if (!discovery.Receive(kReceiveCapacity, &datagram, &peer, &truncated))
            return;
        if (truncated) {
            ReportLine("onvif: over-long datagram from " + Peer(peer) + ", ignored");
            continue;
        }
        std::string why;
        const auto probe = onvif::DecodeProbe(datagram, &why);
        // The reason "no Probe" is passed over without a report. The comparison depends on the
        // exact text that DecodeProbe gives, so change both together.
        if (probe)
            AnswerProbe(*probe, peer);
        else if (why != "no Probe")
            ReportLine("onvif: malformed datagram from " + Peer(peer) + " (" + why + "), ignored");
    }
}

void OnvifFamily::AnswerProbe(const onvif::Probe &probe, const sockaddr_in &peer)
{
    // A retransmitted Probe repeats its MessageID; it is answered once.
    const std::string key = Peer(peer) + " " + probe.messageId;
    // The key holds the sender's address, port and MessageID, so the same id from another port
    // counts as a new Probe.
    if (std::find(recentProbes.begin(), recentProbes.end(), key) != recentProbes.end())
        return;
    // The oldest entry makes room: the 65th Probe pushes out the first.
    if (recentProbes.size() == kRememberedProbes)
        recentProbes.pop_front();
    recentProbes.push_back(key);
    const auto now = Clock::now();
    const std::string host = HostToward(peer);
    // Stops when the queue is full, so under a flood some matching devices stay silent.
    for (std::size_t i = 0; i < devices.size() && tasks.size() < kMaxQueuedTasks; ++i) {
        if (downUntil[i] > now || !onvif::ProbeMatches(probe, onvif::ScopesOf(devices.device(i))))
            continue;
        Task match;
        match.peer = peer;
        match.bytes =
            onvif::EncodeProbeMatch(devices.device(i), AnnouncementOf(i, host), probe.messageId);
        // Each match gets its own delay, so the answers of many devices do not reach the client
        // all at once.
        tasks.emplace(now + RandomDelay(), std::move(match));
    }
    if (!chaos)
        return;
    // The phantom answers draw from the same range of delays, so they arrive mixed with the real
    // ones.
    for (std::string &phantom : onvif::PhantomMatches(probe.messageId, host)) {
        if (tasks.size() >= kMaxQueuedTasks)
            return;
        Task junk;
        junk.peer = peer;
        junk.bytes = std::move(phantom);
        tasks.emplace(now + RandomDelay(), std::move(junk));
    }
}

void OnvifFamily::Accept(int listener, std::size_t device)
{
    // Accepts until no client is waiting or a limit is reached. Clients beyond the limit stay in
    // the backlog.
    for (int i = 0; i < kMaxAcceptsPerWake && connections.size() < maxConnections; ++i) {
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Each response leaves in one send; Nagle's algorithm would hold its
        // last part until the client acknowledged the first, which a client
        // may delay.
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Connection &connection = connections[fd];
        connection.device = device;
        // The kernel reuses descriptor numbers, so a delayed answer is matched by this serial as
        // well as by its descriptor.
        connection.serial = nextSerial++;
        connection.lastActivity = Clock::now();
    }
}

void OnvifFamily::ReadConnection(int fd)
{
    char chunk[kReadChunk];
    for (int i = 0; i < kMaxConnectionReadsPerWake; ++i) {
        const ssize_t length = recv(fd, chunk, sizeof chunk, 0);
        // Zero bytes mean that the client has ended its side. The errors left out here only mean
        // that nothing can be read now.
        if (length == 0 ||
            (length < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Close(fd);
            return;
        }
        if (length < 0)
            return;
        // A client that writes its headers and its body apart, with Nagle's
        // algorithm on, holds the body until the headers are acknowledged:
        // acknowledging at once spares it the delayed-ACK wait per request.
        const int quick = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &quick, sizeof quick);
        Connection &connection = connections.at(fd);
        connection.lastActivity = Clock::now();
        ServeReady(fd, connection, std::string_view(chunk, static_cast<std::size_t>(length)));
        Flush(fd);
        // Flush may have closed the connection and destroyed its entry, so `connection` must not
        // be used after it; the entry is looked up again by descriptor.
        if (connections.count(fd) == 0 || connections.at(fd).waitingForSlowAnswer)
            return;
    }
}

// Gives the bytes to the reader and serves each complete request in turn, so pipelined requests
// work. When the loop stops early, the remaining requests stay in the reader, and a later call
// with no bytes takes them up. It only fills the output, so callers must call Flush afterwards.
void OnvifFamily::ServeReady(int fd, Connection &connection, std::string_view received)
{
    auto state = connection.reader.Feed(received);
    // Stopping at a slow answer keeps the loop from answering later requests ahead of it, and the
    // limit on output keeps a client that does not read from using up memory.
    while (state == onvif::HttpRequestReader::State::Complete && !connection.waitingForSlowAnswer &&
           !connection.closeAfterOutput && connection.output.size() <= kMaxPendingOutput) {
        Serve(fd, connection, connection.reader.Take());
        // Feeding nothing asks whether another whole request is already buffered.
        state = connection.reader.Feed({});
    }
    // Without the test of closeAfterOutput, a later call would append the failure answer a second
    // time.
    if (state == onvif::HttpRequestReader::State::Failed && !connection.closeAfterOutput) {
        const int status = connection.reader.failureStatus();
        connection.output +=
            onvif::EncodeHttpResponse(status, kTextContentType, onvif::HttpReason(status), false);
        connection.closeAfterOutput = true;
    }
}

void OnvifFamily::Serve(int fd, Connection &connection, const onvif::HttpRequest &request)
{
    const std::size_t index = connection.device;
    // A rebooting device gives no answer: its connection closes once earlier output has left.
    if (downUntil[index] > Clock::now()) {
        connection.closeAfterOutput = true;
        return;
    }
    // The service address uses the local address that this client reached, which is one it can use
    // even when the listener is bound to any address.
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr *>(&local), &size);
    const std::string xaddr = XaddrOf(index, text::FormatIpv4(ntohl(local.sin_addr.s_addr)));
    OnvifDeviceSet::Answer answer = devices.Handle(index, request, xaddr, DeviceNow());
    for (const std::string &line : answer.lines)
        ReportLine(line);
    const onvif::HttpChaos odd = chaos ? onvif::HttpChaosOf(index) : onvif::HttpChaos::None;
    const std::string body = onvif::ChaoticBody(odd, answer.body);
    // Decided from the body before chaos alters it. An answer without a body gets the reason text
    // instead.
    const bool soap = !answer.body.empty();
    std::string response = onvif::EncodeHttpResponse(
        answer.status, soap ? kSoapContentType : kTextContentType,
        soap ? body : onvif::HttpReason(answer.status), request.keepAlive, answer.headers);
    if (!request.keepAlive)
        connection.closeAfterOutput = true;
    // The answer to the reboot request still goes out, because closeAfterOutput closes only once
    // the output is empty.
    if (answer.reboot) {
        const auto now = Clock::now();
        SendToGroup(onvif::EncodeBye(devices.device(index), AnnouncementOf(index, groupHost)),
                    now + kRebootSendBudget);
        // The task below falls due at the same moment, so the device serves requests again by the
        // time its Hello is sent.
        downUntil[index] = now + rebootTime;
        Task done;
        done.kind = Task::Kind::RebootDone;
        done.device = index;
        tasks.emplace(now + rebootTime, std::move(done));
        connection.closeAfterOutput = true;
    }
    // The finished response waits in the task, and the flag keeps the connection from being read,
    // closed as idle or closed by Flush until RunTask delivers it.
    if (odd == onvif::HttpChaos::Slow) {
        Task late;
        late.kind = Task::Kind::HttpAnswer;
        late.fd = fd;
        late.serial = connection.serial;
        late.bytes = std::move(response);
        tasks.emplace(Clock::now() + std::chrono::seconds(onvif::kSlowAnswerSeconds),
                      std::move(late));
        connection.waitingForSlowAnswer = true;
        return;
    }
    connection.output += response;
}

// Sends as much as the socket takes. It may close the connection, so references to it are invalid
// afterwards.
void OnvifFamily::Flush(int fd)
{
    const auto found = connections.find(fd);
    if (found == connections.end())
        return;
    Connection &connection = found->second;
    while (!connection.output.empty()) {
        const ssize_t sent =
            send(fd, connection.output.data(), connection.output.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            // The rest stays in `output`, and DoScheduledWork tries again.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return;
            Close(fd);
            return;
        }
        // send() may take only part, so just that part is removed.
        connection.output.erase(0, static_cast<std::size_t>(sent));
        connection.lastActivity = Clock::now();
    }
    if (connection.closeAfterOutput && !connection.waitingForSlowAnswer)
        Close(fd);
}

// Destroys the connection's entry. A slow answer still queued for it is left in `tasks` and
// dropped by RunTask when due.
void OnvifFamily::Close(int fd)
{
    connections.erase(fd);
    close(fd);
}

void OnvifFamily::SweepIdle(Clock::time_point now)
{
    // Collected first, because Close erases from the map that this loop walks.
    std::vector<int> idle;
    for (const auto &[fd, connection] : connections) {
        if (!connection.waitingForSlowAnswer && now - connection.lastActivity > kIdleTimeout)
            idle.push_back(fd);
    }
    for (const int fd : idle)
        Close(fd);
}

// The time until the earliest of the next task, the next send retry and the next idle sweep, or -1
// when nothing is pending. A task due in 250 ms and a sweep due in 800 ms give 250.
int OnvifFamily::MillisecondsUntilWork() const
{
    const auto now = Clock::now();
    int wait = -1;
    const auto consider = [&](Clock::time_point due) {
        const int ms = CeilMilliseconds(due - now);
        if (wait < 0 || ms < wait)
            wait = ms;
    };
    if (!tasks.empty())
        consider(tasks.begin()->first);
    bool output = false;
    for (const auto &[fd, connection] : connections)
        output = output || !connection.output.empty();
    // Considered only with output waiting; otherwise the caller would wake every millisecond for
    // nothing.
    if (output)
        consider(nextRetry);
    if (!connections.empty())
        consider(nextSweep);
    return wait;
}

void OnvifFamily::RunTask(Task &task, Clock::time_point now,
                          std::multimap<Clock::time_point, Task> *retry)
{
    switch (task.kind) {
    case Task::Kind::Datagram:
        // A full socket puts the datagram off by a millisecond; any other result ends the task.
        if (discovery.SendTo(task.bytes, task.peer) == UdpSocket::SendResult::WouldBlock)
            retry->emplace(now + kRetryInterval, std::move(task));
        return;
    case Task::Kind::HttpAnswer: {
        const auto found = connections.find(task.fd);
        // The client may have gone and its descriptor number passed to a new one, who must not get
        // this answer.
        if (found == connections.end() || found->second.serial != task.serial)
            return;
        found->second.output += task.bytes;
        // Must be cleared before ServeReady, which serves nothing while it is set.
        found->second.waitingForSlowAnswer = false;
        // Requests that came behind the slow one wait in the reader.
        ServeReady(task.fd, found->second, {});
        Flush(task.fd);
        return;
    }
    case Task::Kind::RebootDone:
        SendToGroup(
            onvif::EncodeHello(devices.device(task.device), AnnouncementOf(task.device, groupHost)),
            now + kRebootSendBudget);
        return;
    }
}

void OnvifFamily::DoScheduledWork()
{
    // Taken once, so that work queued for later while the loop runs cannot keep it going.
    const auto now = Clock::now();
    std::multimap<Clock::time_point, Task> retry;
    while (!tasks.empty() && tasks.begin()->first <= now) {
        // Taken out of the queue before it runs, since RunTask can add new tasks through
        // ServeReady.
        Task task = std::move(tasks.begin()->second);
        tasks.erase(tasks.begin());
        RunTask(task, now, &retry);
    }
    tasks.merge(retry);
    if (now >= nextRetry) {
        // Collected first, because Flush may erase connections.
        std::vector<int> pending;
        for (const auto &[fd, connection] : connections) {
            if (!connection.output.empty())
                pending.push_back(fd);
        }
        for (const int fd : pending) {
            Flush(fd);
            // Requests held back while the client was not reading its answers.
            const auto found = connections.find(fd);
            // Looked up again because Flush may have closed it. Held-back requests are served only
            // when the old output is gone completely.
            if (found != connections.end() && found->second.output.empty()) {
                ServeReady(fd, found->second, {});
                Flush(fd);
            }
        }
        nextRetry = now + kRetryInterval;
    }
    if (now >= nextSweep) {
        SweepIdle(now);
        nextSweep = now + kSweepInterval;
    }
}

// Blocks the caller while the socket is full, hence the small budget at a reboot. It tries at
// least once, even when the deadline has already passed.
void OnvifFamily::SendToGroup(const std::string &datagram, Clock::time_point deadline)
{
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_addr.s_addr = htonl(onvif::kGroup);
    group.sin_port = htons(onvif::kDiscoveryPort);
    while (discovery.SendTo(datagram, group) == UdpSocket::SendResult::WouldBlock &&
           Clock::now() < deadline)
        std::this_thread::sleep_for(kRetryInterval);
}

// Each call uses up a message number, so call it once per message. The count starts at 0 and is
// raised first, so a device's first message has number 1.
onvif::Announcement OnvifFamily::AnnouncementOf(std::size_t device, const std::string &host)
{
    return {NewMessageId(), XaddrOf(device, host), instanceId, ++messageNumbers[device]};
}

// Uses the port the device listens on, not its httpPort setting: SetNetworkProtocols changes what
// is reported, not where the device is reached.
std::string OnvifFamily::XaddrOf(std::size_t device, const std::string &host) const
{
    return "http://" + host + ":" + std::to_string(firstPort + device) + onvif::kServicePath;
}

// The host to announce to this peer: the bound address if there is one, otherwise the local
// address on the route to it.
std::string OnvifFamily::HostToward(const sockaddr_in &peer)
{
    if (bindAddress != 0)
        return text::FormatIpv4(bindAddress);
    const std::uint32_t address = ntohl(peer.sin_addr.s_addr);
    const auto cached = hostToward.find(address);
    if (cached != hostToward.end())
        return cached->second;
    // Emptying the whole cache bounds its size simply; a dropped entry is looked up again when
    // next needed.
    if (hostToward.size() >= kHostCacheSize)
        hostToward.clear();
    const std::string host = LocalAddressToward(address, ntohs(peer.sin_port));
    hostToward[address] = host;
    return host;
}

// Both the reported time and the token check use this clock, so a client that follows the reported
// time agrees with the check.
std::time_t OnvifFamily::DeviceNow() const
{
    return std::time(nullptr) + clockOffsetSeconds;
}

// Draws evenly from 0 to 500000 microseconds, both ends included, and advances the seeded
// generator.
OnvifFamily::Clock::duration OnvifFamily::RandomDelay()
{
    std::uniform_int_distribution<long> micros(
        0, std::chrono::duration_cast<std::chrono::microseconds>(kMaxAnswerDelay).count());
    return std::chrono::microseconds(micros(random));
}
