/*
 * Plays a fixed script of devices as a session. Start reports any problem at once and then fails
 * or queues Find, which stores and announces the devices until Stop; Search empties the list and
 * starts again. ListFamily wraps this in a family whose factory builds such a session for each
 * call.
 */
#include "ListSession.h"

#include <QTimer>
#include <utility>

ListSession::ListSession(Script script, DeviceSessionEvents &events)
    : script(std::move(script)), events(events)
{
}

bool ListSession::Start()
{
    if (script.problem)
        events.SessionProblem(*script.problem);
    if (script.startFails)
        return false;
    // Queued, so the caller has Start's result before the first DeviceFound.
    QTimer::singleShot(0, &turns, [this] { Find(); });
    return true;
}

void ListSession::Stop()
{
    stopped = true;
}

void ListSession::Search()
{
    found.clear();
    stopped = false;
    Start();
}

std::vector<DeviceRecord> ListSession::Records() const
{
    return found;
}

void ListSession::Find()
{
    for (const DeviceRecord &device : script.devices) {
        // Tested before each device, because a DeviceFound handler may call Stop midway.
        if (stopped)
            return;
        found.push_back(device);
        events.DeviceFound(device);
    }
}

Family ListFamily(const QString &stem, const QString &familyCode,
                  const std::vector<SchemaColumn> &columns, const ListSession::Script &script,
                  std::vector<SessionSettings> *given)
{
    Family family;
    family.stem = stem;
    family.familyCode = familyCode;
    family.columns = columns;
    family.sameDevice = {SameDeviceTest::kMac};
    family.createSession = [script, given](const SessionSettings &settings,
                                           DeviceSessionEvents &events) {
        if (given)
            given->push_back(settings);
        return std::make_unique<ListSession>(script, events);
    };
    return family;
}
