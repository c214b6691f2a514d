// The MPEG4 family's sockets and receiver thread, owned by the MPEG4 page.
//
// InitSearchNetwork opens the shared broadcast socket of CSearchChannels (the
// page and its settings dialog send every request from it, see
// ImagiaBroadcast.h) and the receive socket, and starts the receiver thread.
// The thread binds UDP port 9999 on every local address, turns each search
// answer into a heap ImagiaDeviceInfo and posts it to the page window as
// kWmImagiaDeviceFound (wParam; the window then owns and deletes it; its
// sourceAddress is the address the answer came from), and
// sends kWmImagiaBindFailed when the port is taken, by another copy of the
// program most likely: the port is bound without address reuse so that a
// second copy fails.
//
// Threads: construct, InitSearchNetwork, Stop and destroy on the page's
// window thread. The receiver thread touches only the receive socket, reads
// the stop flag, and reaches the page through its window handle.
#pragma once

#include "CWindow.h"
#include "WindowMessages.h"
#include "net/UdpSocket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Posted by the receiver thread; wParam is a heap ImagiaDeviceInfo the window
// then owns.
inline constexpr platform::UINT kWmImagiaDeviceFound = platform::kWmUser + 1000;
// Sent by the receiver thread when UDP port 9999 cannot be bound.
inline constexpr platform::UINT kWmImagiaBindFailed = platform::kWmUser + 120;

class ImagiaReceiver
{
public:
    // Called on the window thread when the system gives the receiver no
    // thread: the page shows its message box, a session reports a problem.
    using ThreadFailure = std::function<void()>;

    // `page` receives the records and the bind failure; `threadFailed` (may
    // be empty) tells that the thread cannot start. Any record posted to the
    // page but not yet delivered when its queue closes is freed here.
    ImagiaReceiver(platform::CWindow &page, ThreadFailure threadFailed);
    ~ImagiaReceiver();
    ImagiaReceiver(const ImagiaReceiver &) = delete;
    ImagiaReceiver &operator=(const ImagiaReceiver &) = delete;

    // Once, before the first request is sent. A socket that cannot be opened
    // is not reported: sends and receives on it just fail. A thread that
    // cannot be started is told to `threadFailed`; the page goes on
    // without a receiver. Returns once the thread has tried its bind (or
    // after kBindWait), so that answers to the page's first search find port
    // 9999 open.
    void InitSearchNetwork();

    static constexpr std::chrono::milliseconds kBindWait{1000};

    // Part of the page's destruction, before the page window goes: closes the
    // page's message queue (a bind failure being sent returns at once and no
    // record is posted any more), sets stopReceiver, shuts the receive socket
    // down so that a waiting receiver thread wakes at once where the system
    // wakes it (elsewhere it sees the flag within 100 ms, as it waits for
    // datagrams in slices), joins the thread and closes both sockets, in that
    // order: the sockets close only once no thread uses them. Safe to call
    // more than once.
    void Stop();

    // A search was sent: the receiver takes in every answer to it, also one
    // that repeats an answer to an earlier search. Copies of one answer to
    // the same search are dropped (ImagiaRepeatFilter). Any thread.
    void ForgetAnswers();

    // The receiver thread: 0 when the port cannot be bound, 1 after an
    // orderly end.
    static int ImagiaReceiverProc(ImagiaReceiver *receiver);

    // Test hook: starts the receiver thread in place of std::thread; it may
    // throw std::system_error, as the system does when it cannot create a
    // thread. Null restores std::thread. Window thread.
    using ThreadStarter = std::function<std::thread(ImagiaReceiver *receiver)>;
    static void SetThreadStarter(ThreadStarter starter);

private:
    void OpenBroadcastSocket();
    void CloseBroadcastSocket();
    void HandOver(const char *datagram, std::size_t length, portico::net::Ipv4Address source) const;
    void ReportBindTried();
    void WaitForBindTried();

    platform::CWindow &page;
    ThreadFailure threadFailed;
    const platform::HWND pageWindow;
    portico::net::UdpSocket receiveSocket;
    std::atomic<std::int32_t> stopReceiver{0};
    // Raised by ForgetAnswers; the receiver thread starts its filter afresh when it changes.
    std::atomic<std::uint32_t> searchGeneration{0};
    std::thread receiverThread;
    std::mutex bindLock;
    std::condition_variable bindTriedSignal;
    bool bindTried = false;
    bool socketLayerStarted = false;
    // The broadcast socket is closed by the receiver that opened it.
    bool ownsBroadcastSocket = false;
};
