/*
 * Keeps a table of the devices that answer a broadcast search, filled by a service thread. The
 * caller's methods copy a command record under recordLock, count the request in pending and wake
 * the thread with a byte on a loopback socket. The thread opens one socket per adapter address,
 * then repeats a pass: serve one request, wait for readable sockets, decode a datagram from each,
 * store the device and notify. Both sides reach the table under recordLock; the cursor record and
 * infoText have no lock, so the cursor methods belong on one thread.
 */
#include "LumoObject.h"

#include "LumoReplyDecoder.h"
#include "net/AdapterAddresses.h"
#include "net/ReadableWait.h"
#include "net/SocketLayer.h"

#include <cstring>

#ifdef _WIN32
// Before windows.h, as the socket layer's headers include it too.
#include <winsock2.h>

#include <windows.h>
#endif

namespace nexo
{

using portico::net::Ipv4Address;
using portico::net::ReadableWait;
using portico::net::UdpSocket;

// The socket layer starts before the wake socket opens and is cleaned up in the destructor after
// the sockets are closed. No thread starts here.
LumoObject::LumoObject(NexoWindowHandle window, std::uint32_t message)
    : notifyWindow(window), notifyMessage(message)
{
    portico::net::SocketLayer::Startup();
    devices.fill(StampedRecord());
    std::memset(&commandCurrent, 0, sizeof commandCurrent);
    std::memset(&commandDesired, 0, sizeof commandDesired);
    cursorRecord = StampedRecord();
    std::memset(infoText, 0, sizeof infoText);
    OpenWakeSocket();
}

// Port 0 lets the system pick a free port, which LocalEndpoint reads back as the address Wake
// sends to. If a step fails, Wake does nothing and a request waits until the current kReplyWaitMs
// wait ends.
void LumoObject::OpenWakeSocket()
{
    if (wakeSocket.Open() && wakeSocket.Bind({portico::net::kLoopbackAddress, 0}) &&
        wakeSocket.LocalEndpoint(&wakeEndpoint))
        return;
    wakeSocket.Close();
}

void LumoObject::Wake()
{
    constexpr std::uint8_t kWakeByte = 1;
    if (wakeSocket.IsValid())
        wakeSocket.SendTo(&kWakeByte, sizeof kWakeByte, wakeEndpoint);
}

LumoObject::~LumoObject()
{
    running = 0;
    if (HasThread())
        Stop(kStopWaitMs);
    CloseSockets();
    wakeSocket.Close();
    portico::net::SocketLayer::Cleanup();
}

void LumoObject::Raise(LumoRequest request)
{
    // Counted before the wake byte goes out, so that the woken thread finds the request.
    ++pending[request];
    Wake();
}

// Each search starts again at the lowest number, so a lower request goes ahead of higher ones
// raised earlier.
LumoRequest LumoObject::TakePendingRequest()
{
    for (int request = kFirstRequest; request <= kLastRequest; ++request) {
        // Reset, not decrement: a request raised several times is served once.
        if (pending[request].exchange(0) != 0)
            return static_cast<LumoRequest>(request);
    }
    return LumoRequestNone;
}

// Both sizes are checked before either record is copied, and the copy comes before Raise, so that
// the service thread cannot serve this request with the older records.
void LumoObject::UpdateDevice(const LumoDeviceRecord *current, const LumoDeviceRecord *desired)
{
    if (!HasStandardSize(current) || !HasStandardSize(desired))
        return;
    {
        std::lock_guard lock(recordLock);
        commandCurrent = *current;
        commandDesired = *desired;
    }
    Raise(LumoRequestUpdate);
}

void LumoObject::SetCommand(LumoRequest request, const LumoDeviceRecord *device)
{
    if (!HasStandardSize(device))
        return;
    {
        std::lock_guard lock(recordLock);
        commandCurrent = *device;
    }
    Raise(request);
}

void LumoObject::StartServiceThread()
{
    if (!HasThread())
        Start();
}

void LumoObject::StopService()
{
    Stop(kStopWaitMs);
    // A thread that has not ended still uses its sockets.
    if (!HasThread())
        CloseSockets();
}

void LumoObject::CloseSockets()
{
    for (UdpSocket &socket : sockets)
        socket.Close();
}

// The search goes on past the first free slot because the same mac may be stored further on: with
// slot 0 free and the device in slot 3, slot 3 is replaced and the count stays. The record must
// come with inUse set, or its slot would still count as free.
void LumoObject::StoreDevice(const LumoDeviceRecord &record, Ipv4Address arrivedOn)
{
    std::int32_t count = 0;
    {
        std::lock_guard lock(recordLock);
        bool replaced = false;
        int freeSlot = -1;
        for (std::size_t slot = 0; slot < kTableSize && !replaced; ++slot) {
            LumoDeviceRecord &stored = devices[slot];
            if (stored.inUse && SameField(stored.mac, record.mac)) {
                stored = record;
                arrivals[slot] = arrivedOn;
                replaced = true;
            } else if (!stored.inUse && freeSlot < 0) {
                freeSlot = static_cast<int>(slot);
            }
        }
        if (replaced) {
            count = deviceCount;
        } else if (freeSlot >= 0) {
            devices[static_cast<std::size_t>(freeSlot)] = record;
            arrivals[static_cast<std::size_t>(freeSlot)] = arrivedOn;
            count = ++deviceCount;
        } else {
            return; // the table is full: the new device is dropped
        }
    }
    // recordLock is released by now, so the target's post does not run while it is held.
    Notify(kNotifyTableChanged, count);
}

// Clearing inUse is enough, as the lookups test it before using a slot; the other bytes stay until
// the slot is filled again.
void LumoObject::ClearTable()
{
    std::lock_guard lock(recordLock);
    for (LumoDeviceRecord &slot : devices)
        slot.inUse = 0;
    deviceCount = 0;
}

int LumoObject::FindInUse(std::size_t from) const
{
    for (std::size_t slot = from; slot < kTableSize; ++slot) {
        if (devices[slot].inUse)
            return static_cast<int>(slot);
    }
    return -1;
}

// Called with recordLock held.
std::int32_t LumoObject::CopyOut(int slot, std::int32_t *index, LumoDeviceRecord *out)
{
    if (slot < 0)
        return 0;
    // Written even when no record is copied, so a caller can walk the slot numbers alone.
    if (index)
        *index = slot;
    if (out && out->size == static_cast<std::uint32_t>(recordSize))
        *out = devices[static_cast<std::size_t>(slot)];
    return 1;
}

std::int32_t LumoObject::GetDeviceFirst(std::int32_t *index, LumoDeviceRecord *out)
{
    std::lock_guard lock(recordLock);
    return CopyOut(FindInUse(0), index, out);
}

std::int32_t LumoObject::GetDeviceNext(std::int32_t *index, LumoDeviceRecord *out)
{
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= kTableSize)
        return 0;
    std::lock_guard lock(recordLock);
    return CopyOut(FindInUse(static_cast<std::size_t>(*index) + 1), index, out);
}

std::int32_t LumoObject::GetDeviceCount()
{
    std::lock_guard lock(recordLock);
    return deviceCount;
}

Ipv4Address LumoObject::GetDeviceAdapter(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= kTableSize)
        return portico::net::kAnyAddress;
    const auto slot = static_cast<std::size_t>(index);
    std::lock_guard lock(recordLock);
    return devices[slot].inUse ? arrivals[slot] : portico::net::kAnyAddress;
}

std::int32_t LumoObject::MoveDeviceFirst()
{
    cursorIndex = 0;
    return GetDeviceFirst(&cursorIndex, &cursorRecord);
}

std::int32_t LumoObject::MoveDeviceNext()
{
    return GetDeviceNext(&cursorIndex, &cursorRecord);
}

std::int32_t LumoObject::ShowDeviceInfoLong(std::uint32_t selector) const
{
    switch (selector) {
    case 1:
        return cursorRecord.httpPort;
    case 2:
        return cursorRecord.rtspPort;
    case 3:
        return cursorRecord.value510;
    case 4:
        return cursorRecord.kind;
    default:
        return 0;
    }
}

const char *LumoObject::ShowDeviceInfoString(std::int32_t selector)
{
    // Fields are copied at full width, 20 or 32 bytes, so without this zeroing the tail of a
    // longer text would remain behind a shorter field.
    std::memset(infoText, 0, sizeof infoText);
    const auto show = [this](const auto &field) { std::memcpy(infoText, field, sizeof field); };
    switch (selector) {
    case 1:
        show(cursorRecord.typeTag);
        break;
    case 2:
        show(cursorRecord.name);
        break;
    case 3:
        show(cursorRecord.ip);
        break;
    case 4:
        show(cursorRecord.gateway);
        break;
    case 5:
        show(cursorRecord.netmask);
        break;
    case 6:
        show(cursorRecord.dns1);
        break;
    case 7:
        show(cursorRecord.dns2);
        break;
    case 8:
        show(cursorRecord.mac);
        break;
    default:
        break;
    }
    return infoText;
}

void LumoObject::Notify(std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!notifyWindow || notifyMessage == 0)
        return;
#ifdef _WIN32
    PostMessage(notifyWindow, notifyMessage, static_cast<WPARAM>(wParam),
                static_cast<LPARAM>(lParam));
#else
    if (notifyWindow->post)
        notifyWindow->post(notifyWindow, notifyMessage, wParam, lParam);
#endif
}

std::size_t LumoObject::ListAdapterAddresses(Ipv4Address *addresses, std::size_t capacity)
{
    // The qualified name reaches the free function; a bare one would find this method and recurse.
    return portico::net::ListAdapterAddresses(addresses, capacity);
}

int LumoObject::Run()
{
    if (!IsRunning())
        return 0;
    OpenSockets();
    while (IsRunning())
        RunPass();
    return 0;
}

void LumoObject::OpenSockets()
{
    for (std::int32_t i = 0; i < socketCount; ++i)
        sockets[static_cast<std::size_t>(i)].Close();
    socketCount = 0;

    Ipv4Address addresses[kMaxSockets];
    const std::size_t found = ListAdapterAddresses(addresses, kMaxSockets);
    if (found == 0)
        Notify(kNotifySetupFailed, GetDeviceCount());
    // A failed creation still counts, and ends the creating.
    while (static_cast<std::size_t>(socketCount) < found &&
           sockets[static_cast<std::size_t>(socketCount++)].Open()) {
    }
    bool failed = false;
    // Socket i binds to port kSearchPort + i on its own adapter address. With three addresses and
    // a failed second creation, socketCount is 2, the third is not tried, and this loop marks the
    // second as failed.
    for (std::size_t i = 0; i < static_cast<std::size_t>(socketCount); ++i) {
        UdpSocket &socket = sockets[i];
        const auto port = static_cast<std::uint16_t>(kSearchPort + i);
        if (socket.IsValid()) {
            socket.SetBroadcast(true);
            socket.SetReceiveBuffer(portico::net::kDiscoveryReceiveBuffer);
        }
        socketAddresses[i] = addresses[i];
        if (!socket.IsValid() || !socket.Bind({addresses[i], port})) {
            socket.Close();
            failed = true;
        }
    }
    if (failed)
        Notify(kNotifySetupFailed, GetDeviceCount());
}

// Serves at most one request and reads at most one datagram per socket, so further ones wait for
// later passes. The limit on the wait lets Run see a cleared running even when nothing arrives.
void LumoObject::RunPass()
{
    if (const LumoRequest request = TakePendingRequest(); request != LumoRequestNone)
        ServeRequest(request);
    ReadableWait wait;
    for (std::int32_t i = 0; i < socketCount; ++i)
        wait.Add(sockets[static_cast<std::size_t>(i)]);
    wait.Add(wakeSocket);
    if (wait.Wait(kReplyWaitMs) <= 0)
        return;
    // One byte is read per pass; others left by several Raise calls make the next waits return at
    // once.
    if (wait.IsReadable(wakeSocket)) {
        std::uint8_t wakeByte;
        wakeSocket.ReceiveFrom(&wakeByte, sizeof wakeByte, nullptr);
    }
    for (std::int32_t i = 0; i < socketCount; ++i) {
        UdpSocket &socket = sockets[static_cast<std::size_t>(i)];
        if (wait.IsReadable(socket))
            ReceiveOne(socket, socketAddresses[static_cast<std::size_t>(i)]);
    }
}

void LumoObject::ReceiveOne(UdpSocket &socket, Ipv4Address local)
{
    const long received = socket.ReceiveFrom(receiveBuffer, sizeof receiveBuffer, nullptr);
    // Errors, empty datagrams and datagrams longer than the buffer are dropped.
    if (received < 1 || static_cast<std::size_t>(received) > sizeof receiveBuffer) {
        // The pause keeps a socket that stays readable with an error from spinning the loop.
        SleepWhileRunning(kRepeatPauseMs);
        return;
    }
    ParseReply(receiveBuffer, static_cast<std::size_t>(received), local);
}

// Clear works on the table alone. The others go out kRequestRepeats times, since UDP may lose a
// datagram, with a pause after each round that ends early once running clears; replies arriving
// meanwhile wait in the sockets.
void LumoObject::ServeRequest(LumoRequest request)
{
    if (request == LumoRequestClear) {
        ClearTable();
        return;
    }
    std::memset(sendBuffer, 0, sizeof sendBuffer);
    const std::size_t length = BuildRequestDatagram(request, sendBuffer, sizeof sendBuffer);
    if (length == 0)
        return;
    for (int repeat = 0; repeat < kRequestRepeats; ++repeat) {
        SendToAll(length);
        SleepWhileRunning(kRepeatPauseMs);
    }
}

std::size_t LumoObject::BuildRequestDatagram(LumoRequest request, std::uint8_t *buffer,
                                             std::size_t capacity)
{
    LumoDeviceRecord current;
    LumoDeviceRecord desired;
    {
        // One lock covers both copies, so an UpdateDevice call cannot change one record between
        // them; the datagram is built after it is released.
        std::lock_guard lock(recordLock);
        current = commandCurrent;
        desired = commandDesired;
    }
    return BuildRequest(request, current, desired, buffer, capacity);
}

// The target port is kSearchPort whatever port a socket is bound to; sockets closed after a failed
// bind are skipped.
void LumoObject::SendToAll(std::size_t length)
{
    for (std::int32_t i = 0; i < socketCount; ++i) {
        UdpSocket &socket = sockets[static_cast<std::size_t>(i)];
        if (socket.IsValid())
            socket.SendTo(sendBuffer, length, {portico::net::kLimitedBroadcast, kSearchPort});
    }
}

// Data that DecodeReply refuses leaves the table as it is and posts nothing.
void LumoObject::ParseReply(const std::uint8_t *data, std::size_t length, Ipv4Address arrivedOn)
{
    LumoDeviceRecord record;
    if (DecodeReply(data, length, &record))
        StoreDevice(record, arrivedOn);
}

} // namespace nexo
