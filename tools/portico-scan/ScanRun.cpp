/*
 * Runs the chosen families side by side for the set time and gathers what their sessions hold at
 * the end. All sessions are started first, then a single event loop lets them work together, and
 * only when it has ended is each one stopped and read. Run() blocks its caller meanwhile, though
 * events of this thread are still handled.
 */
#include "ScanRun.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// What a session tells during the scan: only its problems matter, since the
// records are read from the session's model once it has stopped.
class ScanListener : public DeviceSessionEvents
{
public:
    ScanListener(const QString &stem, const ScanRun::Report &report) : stem(stem), report(report) {}

    void DeviceFound(const DeviceRecord &) override {}
    void DeviceChanged(int, const DeviceRecord &) override {}
    void DeviceGone(int, const QString &) override {}
    void SessionProblem(const QString &problem) override { report(stem + u": "_s + problem); }

private:
    const QString stem;
    // Refers to the callback passed to Run(), so a listener must not outlive that call.
    const ScanRun::Report &report;
};

// Members are destroyed in reverse order, so the session goes before the listener it was given;
// swapping them would leave it with a dangling reference.
struct RunningFamily {
    std::unique_ptr<ScanListener> listener;
    std::unique_ptr<DeviceSession> session;
};

} // namespace

ScanRun::ScanRun(const Families &families, const ScanOptions &options)
    : families(families), options(options)
{
}

std::vector<DeviceRecord> ScanRun::Run(const Report &report)
{
    const SessionSettings settings = Settings();
    std::vector<RunningFamily> running;
    for (const Family &family : families) {
        if (!options.families.contains(family.stem) || !family.createSession)
            continue;
        RunningFamily started{std::make_unique<ScanListener>(family.stem, report), nullptr};
        started.session = family.createSession(settings, *started.listener);
        // A session that does not start is dropped along with its listener, and the other families
        // go on.
        if (started.session && started.session->Start())
            running.push_back(std::move(started));
    }
    QEventLoop loop;
    QTimer::singleShot(options.time, &loop, &QEventLoop::quit);
    loop.exec();

    std::vector<DeviceRecord> records;
    for (const RunningFamily &family : running) {
        family.session->Stop();
        for (DeviceRecord &record : family.session->Records()) {
            if (Chosen(record))
                records.push_back(std::move(record));
        }
    }
    return records;
}

SessionSettings ScanRun::Settings() const
{
    return {options.interfaces, options.user, options.password, options.loginGiven};
}

// Once adapters are chosen, a record with an empty adapter name is left out, since the parser
// accepts no empty name.
bool ScanRun::Chosen(const DeviceRecord &record) const
{
    return options.interfaces.isEmpty() || options.interfaces.contains(record.adapter.name);
}
