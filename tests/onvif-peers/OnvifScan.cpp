/*
 * Turns discovery messages into a list of devices and reads each newly listed one once with the
 * stored login. Messages reach OnHeard through the discovery callback, which updates the list and
 * starts Describe; the reply later updates the entry and the counts. Open comes before Probe, and
 * PumpUntil runs the event loop in which the replies arrive.
 */
#include "OnvifScan.h"

#include "OnvifXAddr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace
{
constexpr int kTickMs = 1;
}

// The callback holds this. The discovery member is declared after the devices and client that
// OnHeard uses, so it is destroyed before them.
OnvifScan::OnvifScan(OnvifCredentials credentials)
    : credentials(std::move(credentials)),
      discovery([this](const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp) {
          OnHeard(message, sourceIp);
      })
{
}

bool OnvifScan::Open()
{
    return discovery.Open();
}

void OnvifScan::Probe()
{
    discovery.Probe();
}

bool OnvifScan::PumpUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    // The tick wakes the wait below, which otherwise sleeps until a socket or timer event.
    QTimer tick;
    tick.start(kTickMs);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // zero timeout. A condition that is always false makes this a plain delay.
    while (!done()) {
        if (clock.elapsed() >= timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void OnvifScan::OnHeard(const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp)
{
    for (const onvif::DiscoveryMatch &match : message.matches) {
        if (message.kind == onvif::DiscoveryKind::kBye) {
            devices.Remove(match.endpoint);
            continue;
        }
        OnvifDeviceInfo heard;
        heard.endpoint = match.endpoint;
        heard.xaddr = onvif::AcceptedXAddr(match.xaddrs, sourceIp);
        // Without an accepted address there is nothing to read, so the device is not listed
        // either.
        if (heard.xaddr.isEmpty())
            continue;
        heard.sourceIp = sourceIp;
        heard.metadataVersion = match.metadataVersion;
        heard.scopeName = onvif::ScopeValue(match.scopes, u"name");
        heard.scopeHardware = onvif::ScopeValue(match.scopes, u"hardware");
        heard.scopeLocation = onvif::ScopeValue(match.scopes, u"location");
        // A device heard again must not start a second read, or it would be counted twice.
        if (devices.Discovered(heard) != OnvifFoundDevices::Heard::kNew)
            continue;
        const int at = devices.IndexOf(heard.endpoint);
        client.Describe(devices[std::size_t(at)], credentials,
                        [this](const OnvifDeviceInfo &reading, DescribeOutcome outcome) {
                            // A negative result means the list did not take the reading, so
                            // neither count moves.
                            if (devices.Described(reading) < 0)
                                return;
                            if (outcome == DescribeOutcome::kDescribed)
                                ++describedCount;
                            else if (outcome == DescribeOutcome::kNeedsPassword)
                                ++refusedCount;
                        });
    }
}
