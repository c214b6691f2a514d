// Whether a change sent to a device took effect, decided from the answers its
// family hears afterwards, without widgets. A device may ignore a command with
// wrong credentials silently, and a library that reports an outcome at all
// reports a refusal at best, so a page watches the device's next answers for a
// bounded time:
//
//   已确认    the device was seen with the new values (a reboot: it went away
//             and answered again)
//   未生效    the device kept answering without them, or its family's library
//             reports that it refused the command: likely a wrong user name or
//             password
//   设备未响应 nothing was seen, or the device fell silent: it is restarting,
//             or answers on another subnet
//
// The device is recognised by its identity alone (the MAC, or a family's own
// key), never by the MAC and IP pair a page finds its rows by, so that it is
// still recognised after an IP change; a MAC change watches the new MAC too.
// Every look-up is hashed on the identity, so an answer costs the same however
// many devices answer. Times are milliseconds on one clock that the caller
// reads. Window thread only.
#pragma once

#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

// The values of a device that a command can change, as answers report them.
enum class DeviceField { kName, kIp, kNetmask, kGateway, kMac, kHttpPort, kRtspPort, kDns1, kDns2 };
inline constexpr std::size_t kDeviceFieldCount = 9;

// One device as one answer of its family shows it. A field that the family
// does not report stays empty, on every answer and in the old values alike.
struct DeviceAnswer {
    QString identity;
    std::array<QString, kDeviceFieldCount> fields;

    QString &operator[](DeviceField field) { return fields[std::size_t(field)]; }
    const QString &operator[](DeviceField field) const { return fields[std::size_t(field)]; }
};

enum class ChangeKind {
    kSettings,     // new values that the device shows once it took them
    kReboot,       // the device goes away and answers again, its values unchanged
    kFactoryReset, // the device comes back with its first values, unknown here
};

// One command as its family sent it.
struct ChangeCommand {
    ChangeKind kind = ChangeKind::kSettings;
    // The device restarts to take the change: the longer deadline applies.
    bool restarts = false;
    // The device as it was found before the command.
    DeviceAnswer before;
    // kSettings: the values an answer shows once the change took effect.
    std::array<std::optional<QString>, kDeviceFieldCount> expected;
    // The identity the device answers under afterwards, when the command changes it.
    QString newIdentity;
    // The family's library reports that the device refused the command.
    bool refused = false;

    void Expect(DeviceField field, const QString &value) { expected[std::size_t(field)] = value; }
};

enum class ChangeOutcome { kPending, kConfirmed, kNotApplied, kNoAnswer };

struct ChangeVerificationTimes {
    // Answers without the new values that arrive this soon may have left the
    // device before it took the command: they are not counted.
    qint64 settleMs = 2000;
    // How often the page searches again while a change is unconfirmed.
    qint64 roundMs = 3000;
    // A device unheard for this long (two rounds) has gone away.
    qint64 silenceMs = 6000;
    // How long a change is watched; a reboot, a factory reset and any change
    // after which the device restarts get the longer time.
    qint64 deadlineMs = 10000;
    qint64 restartDeadlineMs = 30000;
};

// The watch over one command.
class ChangeVerification
{
public:
    ChangeVerification(const ChangeCommand &command, qint64 startMs,
                       const ChangeVerificationTimes &times);

    // One answer of a device with a watched identity, heard at nowMs. True when
    // it decided the outcome.
    bool See(const DeviceAnswer &answer, qint64 nowMs);
    // Decides the outcome once nowMs has reached the deadline. True when it did.
    bool Expire(qint64 nowMs);

    ChangeOutcome Outcome() const { return outcome; }
    qint64 DeadlineMs() const { return deadlineMs; }
    // The identities whose answers concern this command: one, or two for a change of it.
    QStringList Identities() const;

private:
    bool HasNewValues(const DeviceAnswer &answer) const;
    bool DiffersFromBefore(const DeviceAnswer &answer) const;
    void Count(qint64 nowMs);

    ChangeCommand command;
    ChangeVerificationTimes times;
    qint64 startMs;
    qint64 deadlineMs;
    // When the device was last heard without the new values, after the settle
    // time; -1 while it was not.
    qint64 lastCountedMs = -1;
    ChangeOutcome outcome = ChangeOutcome::kPending;
};

// The watches of one page, hashed on the identities they watch.
class ChangeVerifications
{
public:
    using Id = quint64;
    struct Ended {
        Id id;
        ChangeOutcome outcome;
    };

    explicit ChangeVerifications(const ChangeVerificationTimes &times = {});

    void SetTimes(const ChangeVerificationTimes &newTimes) { times = newTimes; }
    const ChangeVerificationTimes &Times() const { return times; }

    // Starts watching a command sent at nowMs. A refused command ends at
    // once: its outcome is kNotApplied and nothing is kept.
    Ended Start(const ChangeCommand &command, qint64 nowMs);
    // Whether an answer under this identity concerns a pending watch; a page
    // asks this before it builds the answer.
    bool Watches(const QString &identity) const { return byIdentity.contains(identity); }
    // One answer, heard at nowMs; the watches it decided, which are then dropped.
    std::vector<Ended> See(const DeviceAnswer &answer, qint64 nowMs);
    // The watches whose deadline nowMs has reached, decided and dropped.
    std::vector<Ended> Expire(qint64 nowMs);
    // The earliest deadline of a pending watch.
    std::optional<qint64> NextDeadlineMs() const;
    bool Pending() const { return !watches.empty(); }
    // A pending watch, or null.
    const ChangeVerification *Find(Id id) const;

private:
    void Drop(Id id);

    ChangeVerificationTimes times;
    Id nextId = 1;
    std::unordered_map<Id, ChangeVerification> watches;
    QMultiHash<QString, Id> byIdentity;
};

// How a status line names the device of a command: its IP before the
// command, else its identity.
QString ChangeLabel(const ChangeCommand &command);

// The status line's text for a device in a state: "设备 10.82.1.160: 已确认".
QString ChangeStatusText(const QString &label, ChangeOutcome outcome);
