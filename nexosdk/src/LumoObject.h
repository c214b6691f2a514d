#pragma once

#include "CMyThread.h"
#include "LumoDeviceRecord.h"
#include "LumoRequest.h"
#include "LumoRequestBuilder.h"
#include "net/Ipv4Endpoint.h"
#include "net/UdpSocket.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace nexo
{

// The search object behind a NexoSdk handle: the device table, the command
// slot, the request counters, and the service thread (Run) that speaks the
// search protocol on one UDP socket per local adapter address.
//
// The caller's thread runs the export operations; the service thread runs
// Run and everything it calls. One lock, held for each single record copy
// (into or out of the table and the command slot) and for deviceCount, keeps
// the two consistent; the request counters are atomic.
class LumoObject final : public CMyThread
{
public:
    static constexpr std::size_t kMaxSockets = 50;
    static constexpr std::size_t kTableSize = 512;
    static constexpr std::size_t kInfoTextSize = 260;
    static constexpr std::size_t kReceiveCapacity = 2048;
    static constexpr std::uint16_t kSearchPort = 43440;
    static constexpr int kReplyWaitMs = 500;
    static constexpr int kRepeatPauseMs = 10;
    static constexpr int kRequestRepeats = 3;
    static constexpr int kStopWaitMs = 10000;

    static constexpr std::uintptr_t kNotifyTableChanged = 1;
    static constexpr std::uintptr_t kNotifySetupFailed = 2;

    LumoObject(NexoWindowHandle window, std::uint32_t message);
    ~LumoObject() override;

    // Caller's thread.
    void Raise(LumoRequest request);
    void StartServiceThread();
    void StopService();
    void UpdateDevice(const LumoDeviceRecord *current, const LumoDeviceRecord *desired);
    void SetCommand(LumoRequest request, const LumoDeviceRecord *device);
    std::int32_t GetDeviceFirst(std::int32_t *index, LumoDeviceRecord *out);
    std::int32_t GetDeviceNext(std::int32_t *index, LumoDeviceRecord *out);
    std::int32_t MoveDeviceFirst();
    std::int32_t MoveDeviceNext();
    std::int32_t ShowDeviceInfoLong(std::uint32_t selector) const;
    const char *ShowDeviceInfoString(std::int32_t selector);
    std::int32_t GetDeviceCount();
    portico::net::Ipv4Address GetDeviceAdapter(std::int32_t index);

    // Service thread.
    int Run() override;
    LumoRequest TakePendingRequest();
    void ServeRequest(LumoRequest request);
    std::size_t BuildRequestDatagram(LumoRequest request, std::uint8_t *buffer,
                                     std::size_t capacity);
    // `arrivedOn` is the local address of the socket the reply was read on.
    void ParseReply(const std::uint8_t *data, std::size_t length,
                    portico::net::Ipv4Address arrivedOn = portico::net::kAnyAddress);
    void StoreDevice(const LumoDeviceRecord &record,
                     portico::net::Ipv4Address arrivedOn = portico::net::kAnyAddress);
    static std::size_t ListAdapterAddresses(portico::net::Ipv4Address *addresses,
                                            std::size_t capacity);

private:
    void OpenSockets();
    void CloseSockets();
    void RunPass();
    void ReceiveOne(portico::net::UdpSocket &socket, portico::net::Ipv4Address local);
    void OpenWakeSocket();
    void Wake();
    void SendToAll(std::size_t length);
    void ClearTable();
    int FindInUse(std::size_t from) const;
    std::int32_t CopyOut(int slot, std::int32_t *index, LumoDeviceRecord *out);
    void Notify(std::uintptr_t wParam, std::intptr_t lParam);

    NexoWindowHandle notifyWindow;
    std::uint32_t notifyMessage;
    std::array<portico::net::UdpSocket, kMaxSockets> sockets;
    std::int32_t socketCount = 0;
    std::array<LumoDeviceRecord, kTableSize> devices;
    // Per slot, the local address its record arrived on.
    std::array<portico::net::Ipv4Address, kTableSize> arrivals{};
    // Per socket, the adapter address it is bound to.
    std::array<portico::net::Ipv4Address, kMaxSockets> socketAddresses{};
    LumoDeviceRecord commandCurrent;
    LumoDeviceRecord commandDesired;
    std::int32_t deviceCount = 0;
    std::int32_t recordSize = kRecordSize;
    std::array<std::atomic<std::int32_t>, kLastRequest + 1> pending{}; // indexed 1..6
    std::int32_t cursorIndex = 0;
    LumoDeviceRecord cursorRecord;
    char infoText[kInfoTextSize];

    std::mutex recordLock;
    // A loopback socket that Raise writes one byte to, so that a request
    // raised while the service thread waits for replies is served at once
    // rather than after the rest of the 500 ms wait.
    portico::net::UdpSocket wakeSocket;
    portico::net::Ipv4Endpoint wakeEndpoint{};
    // Allocated with the object and used by the service thread only.
    std::uint8_t sendBuffer[kRequestCapacity];
    std::uint8_t receiveBuffer[kReceiveCapacity];
};

} // namespace nexo
