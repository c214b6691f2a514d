#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class QWidget;

// The program's settings and skin as start-up leaves them: the program installed in a
// folder of its own with conf/config.ini (written by the test), the skin package loaded.
// Message boxes are captured as "caption|text|flags" with their owner. Everything
// process-wide is released afterwards.
class MainWindowFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file and loads the settings and the skin from it.
    void Start(const QByteArray &configText);
    QString ConfigFile() const;

    QStringList messages;
    QList<QWidget *> messageOwners;

private:
    QTemporaryDir programFolder;
};
