// The library's C exports: each checks its handle and forwards to the search
// object. Nothing thrown inside the library crosses this boundary.
#include "NexoSdk.h"

#include "LumoObject.h"
#include "NexoDeviceAdapter.h"

#include <new>

namespace
{

constexpr std::uint32_t kLibraryVersion = 0x1000A;

// A handle is the object's address under an opaque type. The cast keeps null as null, which is
// what the test in each export relies on.
nexo::LumoObject *FromHandle(NexoObject *object)
{
    return reinterpret_cast<nexo::LumoObject *>(object);
}

} // namespace

extern "C" {

NEXO_API uint32_t NEXO_CALL NexoVersion(void)
{
    return kLibraryVersion;
}

NEXO_API NexoObject *NEXO_CALL NexoCreateObject(NexoWindowHandle window, unsigned int message)
{
    // Failure reaches the caller as null by two routes: nothrow makes a failed allocation of the
    // object return null, and the catch covers an exception from the constructor, after which the
    // language has already released the memory.
    try {
        auto *object = new (std::nothrow) nexo::LumoObject(window, message);
        return reinterpret_cast<NexoObject *>(object);
    } catch (...) {
        return nullptr;
    }
}

NEXO_API void NEXO_CALL NexoReleaseObject(NexoObject *object)
{
    nexo::LumoObject *self = FromHandle(object);
    if (!self)
        return;
    // This must come before the delete, since the service thread runs member functions of this
    // object. The wait is bounded by 10000 ms, so HasThread has to be asked afterwards whether the
    // thread has really ended.
    self->Stop(nexo::LumoObject::kStopWaitMs);
    // A thread that has not ended in time still uses the object: leave it.
    if (self->HasThread())
        return;
    delete self;
}

NEXO_API void NEXO_CALL NexoStartService(NexoObject *object)
{
    if (nexo::LumoObject *self = FromHandle(object))
        self->StartServiceThread();
}

NEXO_API void NEXO_CALL NexoStopService(NexoObject *object)
{
    if (nexo::LumoObject *self = FromHandle(object))
        self->StopService();
}

NEXO_API void NEXO_CALL NexoClearDevice(NexoObject *object)
{
    // Only hands the request over; the service thread does the work, so it may still be pending
    // when this returns. If a Query is pending too, Clear goes first even when it was raised
    // later, because 1 is below 2.
    if (nexo::LumoObject *self = FromHandle(object))
        self->Raise(nexo::LumoRequestClear);
}

NEXO_API void NEXO_CALL NexoQuery(NexoObject *object)
{
    if (nexo::LumoObject *self = FromHandle(object))
        self->Raise(nexo::LumoRequestQuery);
}

NEXO_API void NEXO_CALL NexoUpdateDevice(NexoObject *object, const LumoDeviceRecord *current,
                                         const LumoDeviceRecord *desired)
{
    // current supplies the mac and login that the datagram is addressed with, and desired the new
    // values, so the two must not be swapped.
    if (nexo::LumoObject *self = FromHandle(object))
        self->UpdateDevice(current, desired);
}

NEXO_API void NEXO_CALL NexoRebootDevice(NexoObject *object, const LumoDeviceRecord *device)
{
    // Uses SetCommand rather than Raise because the datagram needs the mac and login of a
    // particular record. Restore and Default below take the same path and differ only in the
    // request they pass.
    if (nexo::LumoObject *self = FromHandle(object))
        self->SetCommand(nexo::LumoRequestReboot, device);
}

NEXO_API void NEXO_CALL NexoRestoreDevice(NexoObject *object, const LumoDeviceRecord *device)
{
    if (nexo::LumoObject *self = FromHandle(object))
        self->SetCommand(nexo::LumoRequestRestore, device);
}

NEXO_API void NEXO_CALL NexoDefaultDevice(NexoObject *object, const LumoDeviceRecord *device)
{
    if (nexo::LumoObject *self = FromHandle(object))
        self->SetCommand(nexo::LumoRequestDefault, device);
}

NEXO_API int32_t NEXO_CALL NexoGetDeviceFirst(NexoObject *object, int32_t *index,
                                              LumoDeviceRecord *out)
{
    nexo::LumoObject *self = FromHandle(object);
    // With a null handle the 0 comes back without *index or *out being written, so the caller must
    // test the result before reading them.
    return self ? self->GetDeviceFirst(index, out) : 0;
}

NEXO_API int32_t NEXO_CALL NexoGetDeviceNext(NexoObject *object, int32_t *index,
                                             LumoDeviceRecord *out)
{
    nexo::LumoObject *self = FromHandle(object);
    return self ? self->GetDeviceNext(index, out) : 0;
}

NEXO_API int32_t NEXO_CALL NexoMoveDeviceFirst(NexoObject *object)
{
    nexo::LumoObject *self = FromHandle(object);
    // Unlike NexoGetDeviceFirst this takes no index: the position is kept in the object, so two
    // walks over the same handle would share it.
    return self ? self->MoveDeviceFirst() : 0;
}

NEXO_API int32_t NEXO_CALL NexoMoveDeviceNext(NexoObject *object)
{
    nexo::LumoObject *self = FromHandle(object);
    return self ? self->MoveDeviceNext() : 0;
}

NEXO_API int32_t NEXO_CALL NexoShowDeviceInfoLong(NexoObject *object, unsigned int selector)
{
    nexo::LumoObject *self = FromHandle(object);
    return self ? self->ShowDeviceInfoLong(selector) : 0;
}

NEXO_API const char *NEXO_CALL NexoShowDeviceInfoString(NexoObject *object, int32_t selector)
{
    nexo::LumoObject *self = FromHandle(object);
    // A null handle gives a null pointer, not an empty string.
    return self ? self->ShowDeviceInfoString(selector) : nullptr;
}

NEXO_API int32_t NEXO_CALL NexoGetDeviceCount(NexoObject *object)
{
    nexo::LumoObject *self = FromHandle(object);
    return self ? self->GetDeviceCount() : 0;
}

NEXO_API int32_t NEXO_CALL NexoGetDeviceStandardSize(NexoObject *)
{
    // The handle is ignored, so the size can be asked for with null, before an object exists.
    return NEXO_RECORD_SIZE;
}

NEXO_API uint32_t NEXO_CALL NexoGetDeviceAdapter(NexoObject *object, int32_t index)
{
    return nexo::DeviceAdapter(object, index);
}

} // extern "C"

// Defined outside the extern "C" block, so it has C++ linkage and is reached through its own
// header.
uint32_t nexo::DeviceAdapter(NexoObject *object, int32_t index)
{
    nexo::LumoObject *self = FromHandle(object);
    return self ? self->GetDeviceAdapter(index) : 0;
}
