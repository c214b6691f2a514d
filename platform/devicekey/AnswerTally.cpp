#include "AnswerTally.h"

#include <algorithm>

namespace devicekey
{

bool AnswerTally::Take(const AnswerReading &reading, Clock::time_point now)
{
    if (decided)
        return true;
    if (!reading.verified) {
        // A success that does not match is forged: a device never sends one.
        if (reading.status != AnswerStatus::Applied && !unverified) {
            unverified = true;
            deadline = std::min(deadline, now + kUnverifiedGrace);
        }
        return false;
    }
    switch (reading.status) {
    case AnswerStatus::Applied:
        decision = Outcome::Applied;
        break;
    case AnswerStatus::WrongLogin:
        decision = Outcome::WrongLogin;
        break;
    case AnswerStatus::UnknownNonce:
        decision = Outcome::StaleRecord;
        break;
    case AnswerStatus::Malformed:
        decision = Outcome::Refused;
        break;
    case AnswerStatus::Replayed:
        // A second copy of the command, sent by another adapter to the same
        // device, is answered so; the first copy's answer may still come.
        replayed = true;
        return false;
    default:
        return false;
    }
    decided = true;
    return true;
}

Outcome AnswerTally::Result() const
{
    if (decided)
        return decision;
    if (replayed)
        return Outcome::Refused;
    return unverified ? Outcome::Unverified : Outcome::NoAnswer;
}

} // namespace devicekey
