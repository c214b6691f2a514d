// How the answers to one signed command decide its fate, for both device
// protocols (their statuses share one numbering). Only an answer whose HMAC
// matches the sender's key is the device's word. A refusal that does not
// match is what a device answers a sender whose key is not its own (a wrong
// password, or a record from before the device's reset), but anyone on the
// segment can send one: it decides nothing while the device's own answer may
// still come, and counts only when none came within kUnverifiedGrace of it.
#pragma once

#include <chrono>
#include <cstdint>

namespace devicekey
{

enum class AnswerStatus : std::uint8_t {
    Applied = 0,
    WrongLogin = 1,
    UnknownNonce = 2,
    Replayed = 3,
    Malformed = 4,
};

// One answer to the command, read by the codec.
struct AnswerReading {
    AnswerStatus status = AnswerStatus::Applied;
    bool verified = false; // its HMAC matched the sender's key
};

// What one sending of the command came to.
enum class Outcome {
    Applied,     // the device confirmed it
    WrongLogin,  // the device refused the user name
    StaleRecord, // the device no longer knows the record's nonce
    Refused,     // the device refused it as replayed or malformed
    Unverified,  // only refusals that the sender's key cannot check
    NoAnswer,
};

class AnswerTally
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kUnverifiedGrace = std::chrono::milliseconds(500);

    explicit AnswerTally(Clock::time_point deadline) : deadline(deadline) {}

    // Takes one answer; true once the outcome is decided.
    bool Take(const AnswerReading &reading, Clock::time_point now);
    // Until when to wait for more answers; earlier once an unverified one came.
    Clock::time_point Deadline() const { return deadline; }
    // The outcome: the deciding answer's, or what the wait came to.
    Outcome Result() const;

private:
    Clock::time_point deadline;
    bool decided = false;
    Outcome decision = Outcome::NoAnswer;
    bool replayed = false;
    bool unverified = false;
};

} // namespace devicekey
