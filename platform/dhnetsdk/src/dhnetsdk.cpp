// The exports: argument checks and the SDK's one state, then the search
// engine and the IP change.
#include "dhnetsdk.h"

#include "Crypto.h"
#include "DhDatagrams.h"
#include "DhIpChange.h"
#include "DhSearchEngine.h"
#include "net/SocketLayer.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace
{

constexpr int kSuccess = 1;
constexpr int kFailure = 0;
constexpr int kMaxWaitMs = 60000;

struct Login {
    char user[DH_LOGIN_TEXT_SIZE] = {};
    char password[DH_LOGIN_TEXT_SIZE] = {};

    // Each copy wipes itself, so the one in DhSdkModifyDeviceIp is erased on every return path.
    ~Login() { crypto::Wipe(this, sizeof *this); }
};

// The SDK's state between DhSdkInit and DhSdkCleanup. The exports come from
// one caller thread; the lock keeps them sound if they do not.
struct SdkState {
    std::mutex lock;
    bool initialised = false;
    std::unique_ptr<dhnetsdk::DhSearchEngine> engine;
    // Both counters run on through DhSdkCleanup, so a handle from before it does not match a later
    // search.
    std::uintptr_t lastSearch = 0;
    std::uint32_t lastSequence = 0;
    Login login;
};

SdkState &State()
{
    static SdkState state;
    return state;
}

// Takes the state lock, which is not recursive, so no export may hold it while a change is being
// sent. The first number is 1.
std::uint32_t NextSequence()
{
    SdkState &state = State();
    std::lock_guard guard(state.lock);
    return ++state.lastSequence;
}

bool ValidTargets(const DhSearchTargets *targets)
{
    return targets->size == sizeof(DhSearchTargets) && targets->addresses && targets->count >= 1 &&
           targets->count <= DH_MAX_SEARCH_TARGETS;
}

// The handle is the search number in pointer form and must not be dereferenced; numbering starts
// at 1, so the first handles differ from the null that means failure.
DhSearchHandle HandleOf(std::uintptr_t token)
{
    return reinterpret_cast<DhSearchHandle>(token);
}

void SetError(int *error, int code)
{
    if (error)
        *error = code;
}

int Fail(int *error, int code)
{
    SetError(error, code);
    return kFailure;
}

} // namespace

extern "C" {

DHNETSDK_API int DHNETSDK_CALL DhSdkInit(DhDisconnectCallback, void *)
{
    SdkState &state = State();
    std::lock_guard guard(state.lock);
    // A repeated call succeeds without a second Startup, so the single Cleanup in DhSdkCleanup
    // balances it.
    if (state.initialised)
        return kSuccess;
    if (!portico::net::SocketLayer::Startup())
        return kFailure;
    state.initialised = true;
    return kSuccess;
}

DHNETSDK_API void DHNETSDK_CALL DhSdkCleanup(void)
{
    SdkState &state = State();
    std::unique_ptr<dhnetsdk::DhSearchEngine> engine;
    {
        std::lock_guard guard(state.lock);
        if (!state.initialised)
            return;
        state.initialised = false;
        // Once taken out under the lock, the engine can no longer be reached by other exports.
        engine = std::move(state.engine);
        crypto::Wipe(&state.login, sizeof state.login);
    }
    // Outside the lock: a running callback may still call an export.
    engine.reset();
    // Comes last because the engine's destructor still sends a datagram to wake its receive
    // thread.
    portico::net::SocketLayer::Cleanup();
}

DHNETSDK_API DhSearchHandle DHNETSDK_CALL DhSdkStartSearch(DhSearchCallback callback, void *context,
                                                           void *reserved)
{
    const auto *targets = static_cast<const DhSearchTargets *>(reserved);
    SdkState &state = State();
    std::lock_guard guard(state.lock);
    if (!state.initialised || !callback || (targets && !ValidTargets(targets)))
        return nullptr;
    if (!state.engine)
        state.engine = dhnetsdk::DhSearchEngine::Open();
    if (!state.engine)
        return nullptr;
    const std::uintptr_t token = ++state.lastSearch;
    // Set before sending, so that a reply arriving at once finds the callback. It replaces an
    // earlier search's callback, whose handle then no longer matches.
    state.engine->SetCallback(callback, context, token);
    const int sent = targets ? state.engine->SendSearchTo(targets->addresses, targets->count)
                             : state.engine->SendSearch();
    if (sent == 0)
        return nullptr;
    return HandleOf(token);
}

DHNETSDK_API int DHNETSDK_CALL DhSdkStopSearch(DhSearchHandle search)
{
    SdkState &state = State();
    std::lock_guard guard(state.lock);
    if (!state.engine || !search)
        return kFailure;
    // Only the latest search matches: with 4 replaced by 5, stopping 4 gives kFailure and 5 goes
    // on.
    return state.engine->ClearCallback(reinterpret_cast<std::uintptr_t>(search)) ? kSuccess
                                                                                 : kFailure;
}

DHNETSDK_API int DHNETSDK_CALL DhSdkSetLogin(const char *user, const char *password)
{
    // The strcpy calls below rely on this check that each text ends within DH_LOGIN_TEXT_SIZE
    // bytes.
    if (!user || !password || !dhnetsdk::IsTerminated(user, DH_LOGIN_TEXT_SIZE) ||
        !dhnetsdk::IsTerminated(password, DH_LOGIN_TEXT_SIZE))
        return kFailure;
    SdkState &state = State();
    std::lock_guard guard(state.lock);
    if (!state.initialised)
        return kFailure;
    // Clears the whole buffers first, since strcpy would leave the tail of a longer old password
    // behind a shorter new one.
    crypto::Wipe(&state.login, sizeof state.login);
    std::strcpy(state.login.user, user);
    std::strcpy(state.login.password, password);
    return kSuccess;
}

DHNETSDK_API int DHNETSDK_CALL DhSdkModifyDeviceIp(const DhDeviceInfo *device, int waitMs,
                                                   int *error, const char *newIp, void *reserved)
{
    if (!device || !newIp || reserved || waitMs < 1 || waitMs > kMaxWaitMs)
        return Fail(error, DH_ERROR_ARGUMENT);
    Login login;
    {
        SdkState &state = State();
        std::lock_guard guard(state.lock);
        if (!state.initialised)
            return Fail(error, DH_ERROR_NOT_INITIALISED);
        // Copied so that the lock is free during the exchange, which may last a minute and calls
        // NextSequence.
        login = state.login;
    }
    if (login.password[0] == '\0')
        return Fail(error, DH_ERROR_NO_LOGIN);
    // Holds pointers into the local login, which lives on because ChangeDeviceIp blocks until the
    // exchange is over.
    const dhnetsdk::ChangeRequest request{device, login.user, login.password, newIp, &NextSequence};
    const int code = dhnetsdk::ChangeDeviceIp(request, waitMs);
    SetError(error, code);
    return code == DH_ERROR_NONE ? kSuccess : kFailure;
}

} // extern "C"
