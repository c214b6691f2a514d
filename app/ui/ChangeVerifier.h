// A family page's watch over the changes sent to its devices: after each
// command it searches again at once and every few seconds while a change is
// unconfirmed, hands the answers the page hears to the ChangeVerifications
// model, and writes each change's state into the status line of the page on
// which the user made it ("设备 10.82.1.160: 已确认"). Once a change is
// confirmed the page lists its devices afresh, so that its rows and records
// show the new values. Nothing here waits: the searches go out on timers of
// the window thread and the answers come in as the page receives them. The
// messages the settings dialogs show stay as they are; this line comes after
// them. Window thread only.
#pragma once

#include "ChangeVerification.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QLabel;
class QWidget;

// The id of the status line on every list page.
inline constexpr int kChangeStatusId = 1113;

// A page's status line: empty until a change is verified, skinned as the
// page's other texts. The page places it (PlaceChangeStatusLine).
QLabel *CreateChangeStatusLine(QWidget *page);

class ChangeVerifier : public QObject
{
public:
    // Told once of a change's final outcome.
    using Ended = std::function<void(ChangeOutcome outcome)>;

    // `search` sends the family's search once more without emptying the page,
    // so that the rows stay as they are while the answers reach See; `relist`
    // is the page's own search, run from the event loop after a confirmation.
    ChangeVerifier(std::function<void()> search, std::function<void()> relist,
                   QObject *parent = nullptr);

    // Watches a command the family has just sent and shows it as being
    // confirmed on `statusLine`; a command the library reports refused shows
    // its outcome at once. `statusLine` may be null; `ended`, when given, is
    // told the final outcome, also at once for a refused command.
    void Start(const ChangeCommand &command, QLabel *statusLine, Ended ended = {});
    // Whether an answer under this identity concerns a pending change: one
    // hashed look-up, for the page to ask before it builds the answer.
    bool Watches(const QString &identity) const { return model.Watches(identity); }
    bool Pending() const { return model.Pending(); }
    // One answer the page heard.
    void See(const DeviceAnswer &answer);

    // Shorter times, for tests.
    void SetTimes(const ChangeVerificationTimes &times) { model.SetTimes(times); }
    const ChangeVerificationTimes &Times() const { return model.Times(); }

private:
    struct Display {
        QPointer<QLabel> line;
        QString label;
        Ended ended;
    };

    void OnRound();
    void OnDeadline();
    void Show(const ChangeVerifications::Ended &state);
    void Schedule();
    qint64 Now() const { return clock.elapsed(); }

    std::function<void()> search;
    std::function<void()> relist;
    ChangeVerifications model;
    QElapsedTimer clock;
    QTimer roundTimer;
    QTimer deadlineTimer;
    QHash<ChangeVerifications::Id, Display> displays;
};
