// A family's search without widgets: its transport and its found-device
// model behind one interface, shared by the family's list page and by
// portico-scan. A session is created, started and stopped on the window
// thread; its transport keeps whatever threads it has, and every event
// reaches the session's observer on the window thread, from the event loop,
// never from inside a call of the observer's own.
#pragma once

#include "DeviceRecord.h"

#include <QList>
#include <QString>
#include <vector>

// What a session tells, on the window thread.
class DeviceSessionEvents
{
public:
    virtual ~DeviceSessionEvents() = default;

    // A device the model did not hold is listed: the record is at the end of
    // Records(), or at its place there when the family's model keeps an order
    // of its own (the dedicated family lists in text order of ip).
    virtual void DeviceFound(const DeviceRecord &record) = 0;
    // A listed device answered with other values; `index` is its place in Records().
    virtual void DeviceChanged(int index, const DeviceRecord &record) = 0;
    // A listed device went away (its family announces departures); the
    // records after it moved up by one.
    virtual void DeviceGone(int index, const QString &identity) = 0;
    // A problem of the transport (a port in use, a socket that cannot be
    // opened, a full table), as one line for the user.
    virtual void SessionProblem(const QString &problem) = 0;
};

class DeviceSession
{
public:
    virtual ~DeviceSession() = default;

    // Opens the transport and sends the family's first search. False when
    // the family cannot search at all (reported through SessionProblem first).
    virtual bool Start() = 0;
    // Stops the transport: no event is delivered afterwards. Idempotent; the
    // destructor stops too.
    virtual void Stop() = 0;
    // Empties the model and searches again.
    virtual void Search() = 0;
    // Sends the family's search by unicast to each address (host order), for
    // devices behind a router; the answers join the model without emptying
    // it. Nothing for a family that cannot.
    virtual void SearchAddresses(const QList<quint32> &addresses) { (void)addresses; }
    // Every device the model holds, in the model's order.
    virtual std::vector<DeviceRecord> Records() const = 0;
};
