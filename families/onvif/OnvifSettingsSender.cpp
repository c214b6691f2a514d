/*
 * Carries out a settings change as a chain of asynchronous requests. Steps turns the change into
 * an ordered list, SendNext sends one entry, and the callback for its answer calls SendNext again
 * until the list is used up, a request is refused or a reboot is called for. The shared Run holds
 * the list, the position and the outcome, and each pending callback keeps it alive.
 */
#include "OnvifSettingsSender.h"

#include "OnvifDeviceClient.h"
#include "OnvifSoap.h"

#include <memory>
#include <vector>

namespace
{

struct Step {
    onvif::Operation operation;
    QString body;
};

// Fields that are not set add no step. The address must stay last: after it the device may have
// left run->xaddr, where the other requests go.
std::vector<Step> Steps(const OnvifDeviceInfo &device, const OnvifSettingsChange &change)
{
    using onvif::Operation;
    std::vector<Step> steps;
    if (change.hostname)
        steps.push_back({Operation::kSetHostname, onvif::SetHostnameRequest(*change.hostname)});
    if (change.dns)
        steps.push_back({Operation::kSetDNS, onvif::SetDnsRequest(*change.dns)});
    if (change.gateway)
        steps.push_back({Operation::kSetNetworkDefaultGateway,
                         onvif::SetNetworkDefaultGatewayRequest(*change.gateway)});
    if (change.httpPort)
        steps.push_back(
            {Operation::kSetNetworkProtocols, onvif::SetHttpPortRequest(*change.httpPort)});
    if (change.ip)
        steps.push_back({Operation::kSetNetworkInterfaces,
                         onvif::SetNetworkInterfacesRequest(device.interfaceToken, *change.ip,
                                                            change.prefixLength)});
    return steps;
}

// Owned jointly by the callbacks of the chain, so it ends with the last one. The client is a bare
// pointer and has to outlive the run.
struct Run {
    OnvifDeviceClient *client;
    QString xaddr;
    OnvifCredentials credentials;
    qint64 clockOffsetMs;
    std::vector<Step> steps;
    std::size_t next = 0;
    OnvifSendOutcome outcome;
    std::function<void(const OnvifSendOutcome &)> done;
};

void Reboot(const std::shared_ptr<Run> &run)
{
    run->client->Call(run->xaddr, onvif::Operation::kSystemReboot, onvif::SystemRebootRequest(),
                      &run->credentials, run->clockOffsetMs, [run](const OnvifCallResult &result) {
                          // Set by a proper answer to the reboot request, not by sending it. No
                          // answer leaves it false and marks the run as unanswered.
                          run->outcome.rebooting = result.kind == onvif::ReplyKind::kResponse;
                          run->outcome.unanswered = run->outcome.unanswered || result.failed;
                          run->done(run->outcome);
                      });
}

void SendNext(const std::shared_ptr<Run> &run)
{
    // With an empty change this is reached at once, so done can run before SendOnvifSettings
    // returns.
    if (run->next >= run->steps.size()) {
        run->done(run->outcome);
        return;
    }
    // The position moves on before the call, so the callback finds the next step already selected.
    const Step &step = run->steps[run->next++];
    run->client->Call(run->xaddr, step.operation, step.body, &run->credentials, run->clockOffsetMs,
                      [run, operation = step.operation](const OnvifCallResult &result) {
                          // Silence does not end the chain: the remaining steps are still sent. A
                          // fault or malformed answer does end it.
                          if (result.failed) {
                              run->outcome.unanswered = true;
                          } else if (result.kind != onvif::ReplyKind::kResponse) {
                              run->outcome.refused = true;
                              run->done(run->outcome);
                              return;
                          }
                          // An answer that cannot be read counts as no reboot needed.
                          if (operation == onvif::Operation::kSetNetworkInterfaces &&
                              onvif::ReadRebootNeeded(result.body).value_or(false)) {
                              Reboot(run);
                              return;
                          }
                          SendNext(run);
                      });
}

} // namespace

void SendOnvifSettings(OnvifDeviceClient &client, const OnvifDeviceInfo &device,
                       const OnvifCredentials &credentials, const OnvifSettingsChange &change,
                       std::function<void(const OnvifSendOutcome &outcome)> done)
{
    auto run = std::make_shared<Run>();
    run->client = &client;
    run->xaddr = device.xaddr;
    run->credentials = credentials;
    // Read once, so all requests of the run use the same clock offset.
    run->clockOffsetMs = client.ClockOffsetMs(device.xaddr);
    run->steps = Steps(device, change);
    run->done = std::move(done);
    SendNext(run);
}
