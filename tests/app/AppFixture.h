#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program installed in a folder of its own (with conf/config.ini written by the test) and
// started from another, empty working folder. The skin package is found only when the test
// puts it into the working folder. Everything process-wide is released afterwards.
class AppFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString ProgramFolder() const { return programFolder.path(); }
    QString WorkFolder() const { return workFolder.path(); }
    QString ConfigFile() const;
    void WriteConfig(const QByteArray &text);
    void PutSkinInWorkFolder();

private:
    QTemporaryDir programFolder;
    QTemporaryDir workFolder;
    QString savedFolder;
};
