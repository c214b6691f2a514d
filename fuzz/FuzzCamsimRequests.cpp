// Feeds every input to camsim's request decoders as one received datagram of
// each family's protocol, and checks what a decoded request must always be.
#include "DedicatedCodec.h"
#include "DhCodec.h"
#include "Mpeg4Codec.h"
#include "SmartCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{

constexpr std::uint32_t kFirstField = 501;
constexpr std::uint32_t kLastField = 510;

void CheckSmart(std::string_view datagram)
{
    // A refused datagram is a normal result; the checks below apply to accepted ones.
    const std::optional<SmartRequest> request = smart::DecodeRequest(datagram);
    if (!request)
        return;
    for (const auto &[code, text] : request->fields) {
        // Both bounds are allowed: 501 and 510 pass, 500 and 511 abort.
        if (code < kFirstField || code > kLastField)
            std::abort();
        // Uses the field's own first half as the second argument, so a text of 5 bytes is paired
        // with its first 2. The result is dropped; the call is there to run the code on hostile
        // lengths.
        smart::DesiredPart(text, text.substr(0, text.size() / 2));
    }
    smart::DecodeBase64(request->credentials);
    const SmartDeviceSettings device{};
    smart::ApplyUpdate(device, *request);
}

void CheckMpeg4(std::string_view datagram)
{
    const std::optional<Mpeg4Request> request = mpeg4::DecodeRequest(datagram);
    if (!request)
        return;
    if (datagram.size() > mpeg4::kMaxRequestBytes)
        std::abort();
    // The port is checked for this command alone; other commands may leave it at 0.
    if (request->command == Mpeg4Command::HttpPort && request->httpPort == 0)
        std::abort();
    if (request->command == Mpeg4Command::Mac && !mpeg4::IsMacText(request->newMac))
        std::abort();
}

// A command or change is signed over bytes of the datagram itself.
template <typename Signed> void CheckSigned(const Signed &request, std::string_view datagram)
{
    // Tests the length only: for a datagram of 40 bytes, 1 to 40 signed bytes pass, while 0 or 41
    // abort.
    if (request.signedBytes.empty() || request.signedBytes.size() > datagram.size())
        std::abort();
}

void CheckDedicated(std::string_view datagram)
{
    const std::optional<dedicated::Request> request = dedicated::DecodeRequest(datagram);
    // Other kinds carry no signed command to check, so decoding them is the whole test.
    if (request && request->kind == dedicated::Request::Kind::Command)
        CheckSigned(request->command, datagram);
}

void CheckDh(std::string_view datagram)
{
    const std::optional<dh::Request> request = dh::DecodeRequest(datagram);
    if (request && request->kind == dh::Request::Kind::Change)
        CheckSigned(request->change, datagram);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The view has no terminator after its last byte, so a decoder must stay within its size.
    const std::string_view datagram(reinterpret_cast<const char *>(data), size);
    CheckSmart(datagram);
    CheckMpeg4(datagram);
    CheckDedicated(datagram);
    CheckDh(datagram);
    return 0;
}
