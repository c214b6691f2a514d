/*
 * Sends a device's new settings as two blocking calls of the configure function, first the network
 * block, then the port text, and folds both results into one outcome. Texts pass through Put into
 * zero-filled buffers of fixed size. The block comes from HxwsNetworkBlock, which also supplies
 * the expected values for verifying the change.
 */
#include "HxwsConfiguration.h"

#include "AnsiCodePage.h"
#include "HxwsCommandTarget.h"

namespace
{

constexpr int kNetworkCommand = SEARCHLIB_COMMAND_NETWORK;
constexpr int kHttpPortCommand = SEARCHLIB_COMMAND_HTTP_PORT;

// The buffers are sized by the program's own constant; the build stops if the library expects
// another size.
static_assert(kHxwsTextBufferSize == SEARCHLIB_TEXT_BUFFER_SIZE);

template <std::size_t Width> void Put(const QString &text, char (&field)[Width])
{
    platform::UnicodeToAnsi(text, field, Width, true);
}

// Clears a buffer that held a secret in a way the compiler keeps.
void Wipe(char *buffer, std::size_t size)
{
    // Volatile writes must be carried out even though the buffer is not read again; a plain memset
    // here could be dropped.
    volatile char *bytes = buffer;
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = 0;
}

SearchLibCommandTarget ToLibraryTarget(const HxwsCommandTarget &target)
{
    return {target.device, target.user, target.password};
}

} // namespace

HxwsDeviceInfo HxwsNetworkBlock(const HxwsConfigurationValues &values)
{
    HxwsDeviceInfo block = {};
    Put(values.ip, block.ip);
    Put(values.netmask, block.netmask);
    Put(values.gateway, block.gateway);
    Put(values.name, block.name);
    Put(values.mac, block.mac);
    return block;
}

HxwsConfigurationOutcome SendHxwsConfiguration(SearchLibHandle endpoint,
                                               const HxwsDeviceInfo &device,
                                               const HxwsConfigurationValues &values,
                                               HxwsConfigureFunction configure)
{
    const QString portText = QString::number(values.httpPort);
    char user[kHxwsTextBufferSize] = {};
    char password[kHxwsTextBufferSize] = {};
    char port[kHxwsTextBufferSize] = {};
    const HxwsDeviceInfo block = HxwsNetworkBlock(values);
    Put(values.user, user);
    Put(values.password, password);
    const HxwsCommandTarget target{&device, user, password};
    const SearchLibCommandTarget libraryTarget = ToLibraryTarget(target);
    // The pointer is to ip at offset 164, but name lies 57 bytes before it, at 107, so a separate
    // ip buffer could not take the block's place.
    const int network = configure(endpoint, &libraryTarget, kNetworkCommand, block.ip);
    Put(portText, port);
    const int httpPort = configure(endpoint, &libraryTarget, kHttpPortCommand, port);
    Wipe(password, sizeof password);
    // Evaluated after both calls, so a refused first command does not hold back the second. Any
    // result other than a refusal counts as Sent.
    const bool refused =
        network == SEARCHLIB_RESULT_REFUSED || httpPort == SEARCHLIB_RESULT_REFUSED;
    return refused ? HxwsConfigurationOutcome::Refused : HxwsConfigurationOutcome::Sent;
}
