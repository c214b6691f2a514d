/*
 * Stands in for the Nexo library with a single State that tests script and inspect. Commands
 * append their name to the call list and copy the records they were given, while the two Get
 * functions walk the scripted table without being recorded. NexoCreateObject stores the window
 * target and message, so it has to run before PostFromServiceThread can deliver anything.
 */
#include "FakeNexoSdk.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace
{

// The one object the fake hands out; only its address matters.
struct FakeObject {
} fakeObject;

NexoObject *Handle()
{
    return reinterpret_cast<NexoObject *>(&fakeObject);
}

// Calls with another handle, null included, do nothing and are not recorded, so a wrong handle
// shows up as a missing call.
bool Known(NexoObject *object)
{
    return object == Handle();
}

void Record(const char *call)
{
    fakenexo::Fake().calls.emplace_back(call);
}

// Pads with zeros and cuts at Width. Text that fills the field leaves no terminator: "10.77" in a
// field of 4 becomes "10.7" with no zero after it.
template <std::size_t Width> void Put(char (&field)[Width], const std::string &text)
{
    std::memset(field, 0, Width);
    std::memcpy(field, text.data(), std::min(text.size(), Width));
}

int32_t CopySlot(std::size_t slot, int32_t *index, LumoDeviceRecord *out)
{
    const std::vector<LumoDeviceRecord> &table = fakenexo::Fake().table;
    // Past the end, index and out stay untouched.
    if (slot >= table.size())
        return 0;
    if (index)
        *index = static_cast<int32_t>(slot);
    // A record without the right size stamp is left as it was, though the call still returns 1.
    if (out && out->size == NEXO_RECORD_SIZE)
        *out = table[slot];
    return 1;
}

} // namespace

namespace fakenexo
{

State &Fake()
{
    static State state;
    return state;
}

void Reset()
{
    // Also drops the target and message, so a new NexoCreateObject is needed before the next post.
    Fake() = State{};
}

void PostFromServiceThread(std::uintptr_t wParam)
{
    const State &state = Fake();
    NexoNotifyTarget *target = state.target;
    const unsigned int message = state.message;
    const auto count = static_cast<intptr_t>(state.table.size());
    // The lambda copies its values, and join makes the post finish before the caller goes on. The
    // post must therefore not wait for the calling thread.
    std::thread([=] { target->post(target, message, wParam, count); }).join();
}

LumoDeviceRecord Device(const std::string &name, const std::string &ip, const std::string &mac,
                        std::uint16_t httpPort)
{
    // Zeroed first, so fields not set below stay empty.
    LumoDeviceRecord record{};
    record.size = NEXO_RECORD_SIZE;
    Put(record.typeTag, "IPC");
    Put(record.name, name);
    Put(record.ip, ip);
    record.httpPort = httpPort;
    record.rtspPort = 554;
    Put(record.gateway, "10.77.1.254");
    Put(record.netmask, "255.255.255.0");
    Put(record.dns1, "10.77.1.254");
    Put(record.dns2, "0.0.0.0");
    Put(record.mac, mac);
    record.value510 = 1;
    record.kind = 1;
    record.inUse = 1;
    return record;
}

} // namespace fakenexo

extern "C" {

NexoObject *NexoCreateObject(NexoWindowHandle window, unsigned int message)
{
    Record("CreateObject");
    fakenexo::Fake().target = window;
    fakenexo::Fake().message = message;
    return Handle();
}

void NexoReleaseObject(NexoObject *object)
{
    if (Known(object))
        Record("ReleaseObject");
}

void NexoStartService(NexoObject *object)
{
    if (Known(object))
        Record("StartService");
}

void NexoClearDevice(NexoObject *object)
{
    if (Known(object))
        Record("ClearDevice");
}

void NexoQuery(NexoObject *object)
{
    if (Known(object))
        Record("Query");
}

void NexoUpdateDevice(NexoObject *object, const LumoDeviceRecord *current,
                      const LumoDeviceRecord *desired)
{
    if (!Known(object))
        return;
    Record("UpdateDevice");
    fakenexo::Fake().current = *current;
    fakenexo::Fake().desired = *desired;
}

void NexoRebootDevice(NexoObject *object, const LumoDeviceRecord *device)
{
    if (!Known(object))
        return;
    Record("RebootDevice");
    // Only current is replaced; desired still holds the record of the last update.
    fakenexo::Fake().current = *device;
}

void NexoDefaultDevice(NexoObject *object, const LumoDeviceRecord *device)
{
    if (!Known(object))
        return;
    Record("DefaultDevice");
    fakenexo::Fake().current = *device;
}

int32_t NexoGetDeviceFirst(NexoObject *object, int32_t *index, LumoDeviceRecord *out)
{
    return Known(object) ? CopySlot(0, index, out) : 0;
}

int32_t NexoGetDeviceNext(NexoObject *object, int32_t *index, LumoDeviceRecord *out)
{
    if (!Known(object) || !index || *index < 0)
        return 0;
    // With three slots, index 1 moves on to 2; from 2 the call returns 0 and index stays 2.
    return CopySlot(static_cast<std::size_t>(*index) + 1, index, out);
}

// The scripted records came in on no socket.
uint32_t NexoGetDeviceAdapter(NexoObject *, int32_t)
{
    return 0;
}

} // extern "C"
