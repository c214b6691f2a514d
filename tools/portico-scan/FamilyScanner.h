// One family's search without widgets: the family's own transport feeding
// the family's own model, as the family's page does, on the window thread
// of the scan. The window messages of the transport reach the scanner's
// window through the event loop that the scan runs.
#pragma once

#include "DeviceRecord.h"
#include "ScanAdapters.h"

#include <QString>
#include <functional>
#include <vector>

class FamilyScanner
{
public:
    // Each problem of a transport (a port in use, a socket that cannot be
    // opened) as one line for the user, without the family's name.
    using Report = std::function<void(const QString &problem)>;

    virtual ~FamilyScanner() = default;

    // Opens the transport and sends the family's search. False when the
    // family cannot search at all (reported first).
    virtual bool Start(const Report &report) = 0;
    // Stops the transport: no answer is taken in afterwards. Idempotent.
    virtual void Stop() = 0;
    // Every device the model holds, in the model's order, with its identity
    // and the adapter its answer came in on; the family code is the caller's.
    virtual std::vector<DeviceRecord> Records(const ScanAdapters &adapters) const = 0;
};
