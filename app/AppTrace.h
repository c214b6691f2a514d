#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A record of the start-up and shut-down steps as they run, kept only while a test has
// begun one, so that the order of the steps can be checked. Window thread only.
class AppTrace
{
public:
    static void Record(QStringView step);

    // Starts recording, dropping any earlier record.
    static void Begin();
    // Stops recording and returns the steps recorded since Begin.
    static QStringList Take();
};
