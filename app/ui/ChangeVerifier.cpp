/*
 * Couples the model that judges pending changes to the labels that show them. Start files a
 * display under the model's id and sets two timers going: a repeating one for searches and a
 * single-shot one for the earliest deadline. See feeds the model answers and OnDeadline feeds it
 * the time; both pass what has ended to Show, which drops the display. All times come from one
 * clock started in the constructor.
 */
#include "ChangeVerifier.h"

#include "DialogItems.h"
#include "SkinKit.h"

#include <QLabel>
#include <algorithm>

using namespace Qt::StringLiterals;

QLabel *CreateChangeStatusLine(QWidget *page)
{
    auto *line = new QLabel(page);
    SetDlgCtrlID(line, kChangeStatusId);
    dsSkinWindow(line, platform::skin::kKindStatic, u"bluestatic"_s, 1);
    line->show();
    return line;
}

ChangeVerifier::ChangeVerifier(std::function<void()> searchAgain, std::function<void()> listAfresh,
                               QObject *parent)
    : QObject(parent), search(std::move(searchAgain)), relist(std::move(listAfresh))
{
    clock.start();
    deadlineTimer.setSingleShot(true);
    connect(&roundTimer, &QTimer::timeout, this, [this] { OnRound(); });
    connect(&deadlineTimer, &QTimer::timeout, this, [this] { OnDeadline(); });
}

void ChangeVerifier::Start(const ChangeCommand &command, QLabel *statusLine, Ended ended)
{
    const ChangeVerifications::Ended started = model.Start(command, Now());
    // The display must be stored before Show runs, because Show finds it by id. For a refused
    // command Show also removes it again at once.
    displays.insert(started.id, {statusLine, ChangeLabel(command), std::move(ended)});
    Show(started);
    if (started.outcome != ChangeOutcome::kPending)
        return;
    if (search)
        search();
    // A round already running is not restarted, so a further command does not put off the next
    // search for the earlier ones.
    if (!roundTimer.isActive())
        roundTimer.start(int(model.Times().roundMs));
    Schedule();
}

void ChangeVerifier::See(const DeviceAnswer &answer)
{
    const std::vector<ChangeVerifications::Ended> ended = model.See(answer, Now());
    if (ended.empty())
        return;
    for (const ChangeVerifications::Ended &state : ended)
        Show(state);
    // The change that ended may have held the earliest deadline, so the timer is aimed again.
    Schedule();
    // Not from inside the page's handling of this answer: the listing empties
    // what that handling is about to store.
    if (relist)
        QMetaObject::invokeMethod(
            this, [this] { relist(); }, Qt::QueuedConnection);
}

void ChangeVerifier::OnRound()
{
    if (!model.Pending()) {
        roundTimer.stop();
        return;
    }
    if (search)
        search();
}

void ChangeVerifier::OnDeadline()
{
    for (const ChangeVerifications::Ended &state : model.Expire(Now()))
        Show(state);
    Schedule();
}

// The deadline timer aims at the earliest pending deadline; with none left the
// searches stop too.
void ChangeVerifier::Schedule()
{
    const std::optional<qint64> next = model.NextDeadlineMs();
    if (!next) {
        deadlineTimer.stop();
        roundTimer.stop();
        return;
    }
    // A deadline that has already passed gives 0, which fires on the next pass of the event loop
    // instead of starting with a negative interval.
    deadlineTimer.start(int(std::max<qint64>(0, *next - Now())));
}

void ChangeVerifier::Show(const ChangeVerifications::Ended &state)
{
    const auto found = displays.constFind(state.id);
    if (found == displays.constEnd())
        return;
    // The pointer is null when no label was given or the label has since been destroyed; the
    // callback below still runs.
    if (found->line) {
        const QString text = ChangeStatusText(found->label, state.outcome);
        found->line->setText(text);
        found->line->setToolTip(text);
    }
    if (state.outcome == ChangeOutcome::kPending)
        return;
    // The callback is copied and the entry erased before the call, so the callback may start
    // another change, which inserts into the same hash.
    const Ended ended = found->ended;
    displays.erase(found);
    if (ended)
        ended(state.outcome);
}
