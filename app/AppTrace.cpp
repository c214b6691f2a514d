/*
 * Holds an optional list of steps: Begin makes it exist, Record appends only while it exists, and
 * Take hands it over and removes it.
 */
#include "AppTrace.h"

#include <optional>

namespace
{

std::optional<QStringList> &Steps()
{
    static std::optional<QStringList> steps;
    return steps;
}

} // namespace

void AppTrace::Record(QStringView step)
{
    if (Steps())
        Steps()->append(step.toString());
}

void AppTrace::Begin()
{
    Steps() = QStringList();
}

QStringList AppTrace::Take()
{
    QStringList steps = Steps().value_or(QStringList());
    Steps().reset();
    return steps;
}
