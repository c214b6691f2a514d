#include "OnvifSession.h"

#include "CredentialStore.h"
#include "OnvifDeviceRecord.h"
#include "OnvifDiscovery.h"
#include "OnvifSoap.h"
#include "OnvifXAddr.h"
#include "UiText.h"

#include <QHostAddress>
#include <QMetaObject>

namespace
{

constexpr QStringView kNoDiscovery =
    PORTICO_TRANSLATE_NOOP("OnvifSession", "无法打开ONVIF设备搜索的网络端口");

} // namespace

OnvifSession::OnvifSession(const SessionSettings &settings, DeviceSessionEvents &events)
    : settings(settings), events(events), adapters(LocalAdapters::FromSystem()),
      discovery(std::make_unique<OnvifDiscovery>(
          [this](const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp) {
              OnHeard(message, sourceIp);
          })),
      addressSweep([this](std::span<const quint32> addresses) {
          if (running)
              discovery->ProbeAddresses(addresses);
      })
{
}

OnvifSession::~OnvifSession()
{
    Stop();
}

bool OnvifSession::Start()
{
    if (running)
        return true;
    ReadCredentials();
    if (!discovery->Open()) {
        events.SessionProblem(UiText("OnvifSession", kNoDiscovery));
        return false;
    }
    running = true;
    discovery->Probe();
    return true;
}

// Closing the sockets and cancelling the requests drops every callback, and
// the flag keeps the address sweep from probing again. Called from inside an
// event of discovery, the sockets close once discovery has returned to the
// event loop: it is still reading one of them.
void OnvifSession::Stop()
{
    running = false;
    client.CancelAll();
    if (!hearing) {
        discovery->Close();
        return;
    }
    QMetaObject::invokeMethod(
        discovery.get(),
        [this] {
            if (!running)
                discovery->Close();
        },
        Qt::QueuedConnection);
}

// Read once per search, not per camera: the store may run an event loop.
void OnvifSession::ReadCredentials()
{
    if (settings.loginGiven) {
        credentials = {settings.user, settings.password};
    } else {
        credentials.user = platform::ReadSecret(QString::fromUtf16(platform::kOnvifDeviceUserKey));
        credentials.password =
            platform::ReadSecret(QString::fromUtf16(platform::kOnvifDevicePasswordKey));
    }
    if (credentials.user.isEmpty())
        credentials.user = QString::fromUtf16(kOnvifDefaultUser);
}

void OnvifSession::Search()
{
    if (!running)
        return;
    ++searchRound;
    client.CancelAll();
    foundDevices.Clear();
    // What is heard while the store runs its event loop is dropped, so that
    // no event reaches the observer from inside this call; the Probe asks again.
    readingStore = true;
    ReadCredentials();
    readingStore = false;
    discovery->Probe();
}

void OnvifSession::SearchAddresses(const QList<quint32> &addresses)
{
    if (running)
        addressSweep.Start(addresses);
}

std::vector<DeviceRecord> OnvifSession::Records() const
{
    std::vector<DeviceRecord> records;
    records.reserve(foundDevices.size());
    for (std::size_t i = 0; i < foundDevices.size(); ++i)
        records.push_back(Record(foundDevices[i]));
    return records;
}

void OnvifSession::OnHeard(const onvif::OnvifDiscoveryMessage &message, const QString &sourceIp)
{
    // An observer may search again or stop from inside an event: the rest of
    // the message then belongs to a round that has ended.
    const quint64 round = searchRound;
    hearing = true;
    for (const onvif::DiscoveryMatch &match : message.matches) {
        if (!running || readingStore || round != searchRound)
            break;
        if (message.kind == onvif::DiscoveryKind::kBye)
            OnBye(match.endpoint);
        else
            OnCamera(match, sourceIp);
    }
    hearing = false;
}

void OnvifSession::OnCamera(const onvif::DiscoveryMatch &match, const QString &sourceIp)
{
    OnvifDeviceInfo discovered;
    discovered.endpoint = match.endpoint;
    discovered.xaddr = onvif::AcceptedXAddr(match.xaddrs, sourceIp);
    if (discovered.xaddr.isEmpty())
        return;
    discovered.sourceIp = sourceIp;
    discovered.metadataVersion = match.metadataVersion;
    discovered.scopeName = onvif::ScopeValue(match.scopes, u"name");
    discovered.scopeHardware = onvif::ScopeValue(match.scopes, u"hardware");
    discovered.scopeLocation = onvif::ScopeValue(match.scopes, u"location");
    const int known = foundDevices.IndexOf(discovered.endpoint);
    const OnvifDeviceInfo before = known >= 0 ? foundDevices[std::size_t(known)] : discovered;
    const OnvifFoundDevices::Heard heard = foundDevices.Discovered(discovered);
    const int at = foundDevices.IndexOf(discovered.endpoint);
    const OnvifDeviceInfo &device = foundDevices[std::size_t(at)];
    if (heard == OnvifFoundDevices::Heard::kNew)
        events.DeviceFound(Record(device));
    else if (!(device == before))
        events.DeviceChanged(at, Record(device));
    if (heard == OnvifFoundDevices::Heard::kKnown && !watched.contains(discovered.endpoint))
        return;
    // Looked up again: the observer may have searched again or stopped.
    const int still = foundDevices.IndexOf(discovered.endpoint);
    if (running && still >= 0)
        Describe(foundDevices[std::size_t(still)]);
}

void OnvifSession::OnBye(const QString &endpoint)
{
    const int at = foundDevices.IndexOf(endpoint);
    if (at < 0)
        return;
    const QString identity = OnvifIdentity(foundDevices[std::size_t(at)]);
    foundDevices.Remove(endpoint);
    events.DeviceGone(at, identity);
}

OnvifCredentials OnvifSession::CredentialsFor(const QString &endpoint) const
{
    return deviceCredentials.value(endpoint, credentials);
}

void OnvifSession::SetCredentials(const QString &endpoint, const OnvifCredentials &login)
{
    deviceCredentials.insert(endpoint, login);
    refusedLogins.remove(endpoint);
    const int at = foundDevices.IndexOf(endpoint);
    if (running && at >= 0)
        Describe(foundDevices[std::size_t(at)]);
}

void OnvifSession::KeepCredentials(const QString &endpoint, const OnvifCredentials &login)
{
    deviceCredentials.insert(endpoint, login);
}

void OnvifSession::Watch(const QString &endpoint)
{
    watched.insert(endpoint);
}

void OnvifSession::ReadWatched(const std::function<bool(const QString &endpoint)> &stillWatched)
{
    if (!running)
        return;
    for (auto endpoint = watched.begin(); endpoint != watched.end();) {
        if (!stillWatched(*endpoint)) {
            endpoint = watched.erase(endpoint);
            continue;
        }
        const int at = foundDevices.IndexOf(*endpoint);
        if (at >= 0)
            Describe(foundDevices[std::size_t(at)]);
        ++endpoint;
    }
    discovery->Probe();
}

bool OnvifSession::IsReading(const OnvifDeviceInfo &before, const OnvifDeviceInfo &after)
{
    return before.scopeName == after.scopeName && before.scopeHardware == after.scopeHardware &&
           before.scopeLocation == after.scopeLocation && before.xaddr == after.xaddr &&
           before.sourceIp == after.sourceIp && before.metadataVersion == after.metadataVersion;
}

void OnvifSession::Describe(const OnvifDeviceInfo &device)
{
    const OnvifCredentials login = CredentialsFor(device.endpoint);
    const auto refused = refusedLogins.constFind(device.endpoint);
    if (refused != refusedLogins.cend() && *refused == login) {
        OnvifDeviceInfo reading = device;
        reading.needsPassword = true;
        OnDescribed(reading, DescribeOutcome::kNeedsPassword);
        return;
    }
    const quint64 round = searchRound;
    client.Describe(device, login,
                    [this, round, login](const OnvifDeviceInfo &reading, DescribeOutcome outcome) {
                        if (round != searchRound || !running)
                            return;
                        if (outcome == DescribeOutcome::kNeedsPassword)
                            refusedLogins.insert(reading.endpoint, login);
                        else if (outcome == DescribeOutcome::kDescribed)
                            refusedLogins.remove(reading.endpoint);
                        OnDescribed(reading, outcome);
                    });
}

void OnvifSession::OnDescribed(const OnvifDeviceInfo &reading, DescribeOutcome outcome)
{
    if (outcome == DescribeOutcome::kUnreachable)
        return;
    const int at = foundDevices.Described(reading);
    if (at < 0)
        return;
    events.DeviceChanged(at, Record(foundDevices[std::size_t(at)]));
}

DeviceRecord OnvifSession::Record(const OnvifDeviceInfo &device) const
{
    DeviceRecord record = OnvifDeviceRecord(device);
    const QHostAddress source(device.sourceIp);
    if (source.protocol() == QAbstractSocket::IPv4Protocol)
        record.adapter = ReportedAdapter(adapters.BySubnet(source.toIPv4Address()));
    return record;
}
