/*
 * Decides from later answers whether a command took effect. Start gives each command an id and
 * indexes its watch under one or two identities; See finds the watches for an answer through that
 * index, and Expire settles those whose time has run out. A watch leaves kPending once and never
 * changes again, and both calls drop the watches they decide. The caller supplies the time, and it
 * must come from the same clock throughout.
 */
#include "ChangeVerification.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

ChangeVerification::ChangeVerification(const ChangeCommand &sent, qint64 start,
                                       const ChangeVerificationTimes &watchTimes)
    : command(sent), times(watchTimes), startMs(start)
{
    // With the default times, a plain settings change sent at 1000 expires at 11000, and a reboot
    // sent then at 31000.
    const bool longer = command.restarts || command.kind != ChangeKind::kSettings;
    deadlineMs = startMs + (longer ? times.restartDeadlineMs : times.deadlineMs);
    // Decided from the start, so Start reports the outcome and stores no watch.
    if (command.refused)
        outcome = ChangeOutcome::kNotApplied;
}

QStringList ChangeVerification::Identities() const
{
    QStringList identities{command.before.identity};
    // An unchanged identity is left out, because it would enter the same pair in the index twice.
    if (!command.newIdentity.isEmpty() && command.newIdentity != command.before.identity)
        identities.append(command.newIdentity);
    return identities;
}

// Fields without an expected value are ignored, so a command that expects nothing is met by any
// answer.
bool ChangeVerification::HasNewValues(const DeviceAnswer &answer) const
{
    for (std::size_t field = 0; field < kDeviceFieldCount; ++field) {
        const std::optional<QString> &value = command.expected[field];
        if (value && answer.fields[field] != *value)
            return false;
    }
    return true;
}

// The first values after a reset are unknown, so any change of identity or of a single field
// counts as the sign of it.
bool ChangeVerification::DiffersFromBefore(const DeviceAnswer &answer) const
{
    return answer.identity != command.before.identity || answer.fields != command.before.fields;
}

// The device answered without the new values (or, for a reboot, answered at
// all), late enough that it had the command.
void ChangeVerification::Count(qint64 nowMs)
{
    lastCountedMs = nowMs;
}

bool ChangeVerification::See(const DeviceAnswer &answer, qint64 nowMs)
{
    if (outcome != ChangeOutcome::kPending)
        return false;
    const bool settled = nowMs - startMs >= times.settleMs;
    switch (command.kind) {
    case ChangeKind::kSettings:
        // The new values count whenever they come: no answer shows them by chance.
        if (HasNewValues(answer)) {
            outcome = ChangeOutcome::kConfirmed;
            return true;
        }
        break;
    case ChangeKind::kFactoryReset:
        if (settled && DiffersFromBefore(answer)) {
            outcome = ChangeOutcome::kConfirmed;
            return true;
        }
        break;
    case ChangeKind::kReboot: {
        // A device that rebooted was silent in between; one that answers on
        // without a pause has not rebooted.
        const qint64 heardBefore = std::max(lastCountedMs, startMs + times.settleMs);
        // With the default times and a start at 0, silence is measured from 2000 at the earliest,
        // so a first answer at 7000 does not confirm and one at 8000 does. If an answer was
        // counted at 3000, the next must come at 9000 or later.
        if (settled && nowMs - heardBefore >= times.silenceMs) {
            outcome = ChangeOutcome::kConfirmed;
            return true;
        }
        break;
    }
    }
    // Counting comes after the switch because the reboot case measures the gap to the previous
    // answer; counting first would make that gap 0.
    if (settled)
        Count(nowMs);
    return false;
}

bool ChangeVerification::Expire(qint64 nowMs)
{
    if (outcome != ChangeOutcome::kPending || nowMs < deadlineMs)
        return false;
    // A device that answered until lately kept its old values; one that fell
    // silent, or never answered, may be restarting or on another subnet.
    const bool silent = lastCountedMs < 0 || nowMs - lastCountedMs >= times.silenceMs;
    // For a default settings change sent at 0 and expired at 10000, a last counted answer at 5000
    // leaves a gap of 5000, below 6000, and gives kNotApplied; one at 3000 leaves 7000 and gives
    // kNoAnswer.
    outcome = silent ? ChangeOutcome::kNoAnswer : ChangeOutcome::kNotApplied;
    return true;
}

ChangeVerifications::ChangeVerifications(const ChangeVerificationTimes &watchTimes)
    : times(watchTimes)
{
}

ChangeVerifications::Ended ChangeVerifications::Start(const ChangeCommand &command, qint64 nowMs)
{
    // A refused command uses up an id too, so ids are not reused.
    const Id id = nextId++;
    ChangeVerification watch(command, nowMs, times);
    if (watch.Outcome() != ChangeOutcome::kPending)
        return {id, watch.Outcome()};
    for (const QString &identity : watch.Identities())
        byIdentity.insert(identity, id);
    watches.emplace(id, std::move(watch));
    return {id, ChangeOutcome::kPending};
}

std::vector<ChangeVerifications::Ended> ChangeVerifications::See(const DeviceAnswer &answer,
                                                                 qint64 nowMs)
{
    std::vector<Ended> ended;
    // Copied: deciding a watch drops its entries from the index.
    const QList<Id> ids = byIdentity.values(answer.identity);
    // Several commands to one device have separate watches under the same identity, and one answer
    // may decide more than one of them.
    for (const Id id : ids) {
        const auto found = watches.find(id);
        if (found != watches.end() && found->second.See(answer, nowMs))
            ended.push_back({id, found->second.Outcome()});
    }
    for (const Ended &end : ended)
        Drop(end.id);
    return ended;
}

std::vector<ChangeVerifications::Ended> ChangeVerifications::Expire(qint64 nowMs)
{
    std::vector<Ended> ended;
    for (auto &[id, watch] : watches) {
        if (watch.Expire(nowMs))
            ended.push_back({id, watch.Outcome()});
    }
    // Dropped after the loop, since erasing from the map inside it would invalidate the iterator
    // it walks with.
    for (const Ended &end : ended)
        Drop(end.id);
    return ended;
}

// Empty when nothing is watched. The scan visits every pending watch, as the map is not ordered by
// deadline.
std::optional<qint64> ChangeVerifications::NextDeadlineMs() const
{
    std::optional<qint64> next;
    for (const auto &[id, watch] : watches) {
        if (!next || watch.DeadlineMs() < *next)
            next = watch.DeadlineMs();
    }
    return next;
}

const ChangeVerification *ChangeVerifications::Find(Id id) const
{
    const auto found = watches.find(id);
    return found == watches.end() ? nullptr : &found->second;
}

void ChangeVerifications::Drop(Id id)
{
    const auto found = watches.find(id);
    if (found == watches.end())
        return;
    // The index is cleared first because the identities are read from the watch itself. Removing
    // by identity and id together leaves other watches of the same device in place.
    for (const QString &identity : found->second.Identities())
        byIdentity.remove(identity, id);
    watches.erase(found);
}

QString ChangeLabel(const ChangeCommand &command)
{
    const QString &ip = command.before[DeviceField::kIp];
    return ip.isEmpty() ? command.before.identity : ip;
}

QString ChangeStatusText(const QString &label, ChangeOutcome outcome)
{
    QString state;
    switch (outcome) {
    case ChangeOutcome::kPending:
        state = QCoreApplication::translate("ChangeVerification", "正在确认...");
        break;
    case ChangeOutcome::kConfirmed:
        state = QCoreApplication::translate("ChangeVerification", "已确认");
        break;
    case ChangeOutcome::kNotApplied:
        state = QCoreApplication::translate("ChangeVerification",
                                            "未生效（设备仍为旧值，可能是用户名或密码错误）");
        break;
    case ChangeOutcome::kNoAnswer:
        state = QCoreApplication::translate("ChangeVerification",
                                            "设备未响应（可能正在重启，或在其他网段）");
        break;
    }
    return QCoreApplication::translate("ChangeVerification", "设备 ") + label + u": "_s + state;
}
