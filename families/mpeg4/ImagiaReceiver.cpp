#include "ImagiaReceiver.h"

#include "CSearchChannels.h"
#include "ImagiaAnswer.h"
#include "ImagiaRepeatFilter.h"
#include "ImagiaRequest.h"
#include "net/ReadableWait.h"
#include "net/SocketLayer.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

namespace
{

using platform::LPARAM;
using platform::UINT;
using platform::WPARAM;
using portico::net::UdpSocket;

constexpr int kBindFailed = 0;
constexpr int kOrderlyEnd = 1;
// Bounds the rate at which answers are taken in.
constexpr auto kPauseAfterDatagram = std::chrono::milliseconds(10);
// The longest the receiver thread waits for a datagram before it looks at
// the stop flag again, and so the longest a stop can wait for it.
constexpr int kStopCheckMs = 100;

ImagiaReceiver::ThreadStarter &StarterOverride()
{
    static ImagiaReceiver::ThreadStarter starter;
    return starter;
}

std::thread StartReceiverThread(ImagiaReceiver *receiver)
{
    if (StarterOverride())
        return StarterOverride()(receiver);
    return std::thread(&ImagiaReceiver::ImagiaReceiverProc, receiver);
}

void FreeUndeliveredRecord(UINT message, WPARAM wParam, LPARAM)
{
    if (message == kWmImagiaDeviceFound)
        delete reinterpret_cast<ImagiaDeviceInfo *>(wParam);
}

} // namespace

ImagiaReceiver::ImagiaReceiver(platform::CWindow &page, ThreadFailure threadFailed)
    : page(page), threadFailed(std::move(threadFailed)), pageWindow(page.GetSafeHwnd())
{
    page.SetUndeliveredHandler(&FreeUndeliveredRecord);
}

ImagiaReceiver::~ImagiaReceiver()
{
    Stop();
}

void ImagiaReceiver::InitSearchNetwork()
{
    if (receiverThread.joinable())
        return;
    socketLayerStarted = portico::net::SocketLayer::Startup();
    OpenBroadcastSocket();
    if (receiveSocket.Open()) {
        receiveSocket.SetBroadcast(true);
        receiveSocket.SetReceiveBuffer(portico::net::kDiscoveryReceiveBuffer);
    }
    stopReceiver = 0;
    try {
        receiverThread = StartReceiverThread(this);
    } catch (const std::system_error &) {
        if (threadFailed)
            threadFailed();
        return;
    }
    WaitForBindTried();
}

void ImagiaReceiver::SetThreadStarter(ThreadStarter starter)
{
    StarterOverride() = std::move(starter);
}

// Signalled before a bind failure is sent to the page, so that the window
// thread waiting here never waits for a thread that waits for it.
void ImagiaReceiver::ReportBindTried()
{
    {
        std::lock_guard lock(bindLock);
        bindTried = true;
    }
    bindTriedSignal.notify_all();
}

void ImagiaReceiver::WaitForBindTried()
{
    std::unique_lock lock(bindLock);
    bindTriedSignal.wait_for(lock, kBindWait, [this] { return bindTried; });
}

void ImagiaReceiver::OpenBroadcastSocket()
{
    CSearchChannels *channels = CSearchChannels::GetInstance();
    // A socket already there stays its opener's.
    if (channels->broadcastSocket != CSearchChannels::kInvalidSocket)
        return;
    UdpSocket socket;
    if (!socket.Open())
        return;
    socket.SetBroadcast(true);
    channels->broadcastSocket = socket.Release();
    ownsBroadcastSocket = true;
}

void ImagiaReceiver::CloseBroadcastSocket()
{
    if (!ownsBroadcastSocket)
        return;
    ownsBroadcastSocket = false;
    CSearchChannels *channels = CSearchChannels::GetInstance();
    UdpSocket::Adopt(std::exchange(channels->broadcastSocket, CSearchChannels::kInvalidSocket));
}

void ImagiaReceiver::ForgetAnswers()
{
    ++searchGeneration;
}

void ImagiaReceiver::Stop()
{
    page.CloseMessageQueue();
    stopReceiver = 1;
    if (receiverThread.joinable()) {
        receiveSocket.Shutdown();
        receiverThread.join();
    }
    receiveSocket.Close();
    CloseBroadcastSocket();
    if (socketLayerStarted)
        portico::net::SocketLayer::Cleanup();
    socketLayerStarted = false;
}

int ImagiaReceiver::ImagiaReceiverProc(ImagiaReceiver *receiver)
{
    const bool bound =
        receiver->receiveSocket.Bind({portico::net::kAnyAddress, imagia::kAnswerPort});
    receiver->ReportBindTried();
    if (!bound) {
        platform::SendWindowMessage(receiver->pageWindow, kWmImagiaBindFailed, 0, 0);
        return kBindFailed;
    }
    char datagram[imagia::kMaxAnswerBytes];
    portico::net::ReadableWait wait;
    wait.Add(receiver->receiveSocket);
    ImagiaRepeatFilter repeats;
    std::uint32_t generation = receiver->searchGeneration.load();
    while (receiver->stopReceiver == 0) {
        // Not a blocking receive: a shutdown wakes one on Linux but not
        // everywhere (not under wine), and a stop must not wait for a datagram.
        if (wait.Wait(kStopCheckMs) <= 0)
            continue;
        portico::net::Ipv4Endpoint source;
        const long received =
            receiver->receiveSocket.ReceiveFrom(datagram, sizeof datagram, &source);
        // A failed receive, or a datagram longer than an answer can be, is skipped at once.
        if (received < 0 || static_cast<std::size_t>(received) > sizeof datagram)
            continue;
        const std::uint32_t current = receiver->searchGeneration.load();
        if (current != generation) {
            generation = current;
            repeats.Forget();
        }
        if (repeats.IsRepeat(source, {datagram, static_cast<std::size_t>(received)}))
            continue;
        receiver->HandOver(datagram, static_cast<std::size_t>(received), source.address);
        std::this_thread::sleep_for(kPauseAfterDatagram);
    }
    return kOrderlyEnd;
}

void ImagiaReceiver::HandOver(const char *datagram, std::size_t length,
                              portico::net::Ipv4Address source) const
{
    const auto device = imagia::DecodeAnswer(datagram, length);
    if (!device)
        return;
    auto record = std::make_unique<ImagiaDeviceInfo>(*device);
    record->sourceAddress = source;
    // The window owns the record once the post succeeds; a window that is gone leaves it here.
    if (platform::PostWindowMessage(pageWindow, kWmImagiaDeviceFound,
                                    reinterpret_cast<WPARAM>(record.get()), 0))
        record.release();
}
