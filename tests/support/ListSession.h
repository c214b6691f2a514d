// A toy family for the tests of the consumers of a registry (the scan, the
// schema list page): its session "finds" the records of a list given to it,
// all in one turn of the event loop after Start, as a real transport's
// answers arrive, and may be told to fail at Start or to report a problem.
// No socket: it shows what a consumer does with any family of a registry.
#pragma once

#include "Family.h"

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class ListSession : public DeviceSession
{
public:
    struct Script {
        std::vector<DeviceRecord> devices;
        // Told through SessionProblem when Start runs.
        std::optional<QString> problem;
        bool startFails = false;
    };

    ListSession(Script script, DeviceSessionEvents &events);

    bool Start() override;
    void Stop() override;
    void Search() override;
    std::vector<DeviceRecord> Records() const override;

private:
    void Find();

    const Script script;
    DeviceSessionEvents &events;
    std::vector<DeviceRecord> found;
    bool stopped = false;
    // Ends the pending turn with the session.
    QObject turns;
};

// The toy family "stem": its columns, each a number or a text, and a session
// playing `script`; each SessionSettings it is given is kept in `given`
// unless it is null.
Family ListFamily(const QString &stem, const QString &familyCode,
                  const std::vector<SchemaColumn> &columns, const ListSession::Script &script,
                  std::vector<SessionSettings> *given);
