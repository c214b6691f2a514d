#pragma once

#include "AllDeviceList.h"
#include "CFuhoDlg.h"
#include "CPorticoDlg.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class CReportCtrl;

// Failure messages show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The smart page as the program runs it: inside a shown main window, which the
// application object publishes, with its page selected and an all-devices
// list published. Message boxes are captured as "caption|text|flags" and
// browser launches as "program|url"; the credential store is an in-memory one
// holding kStoredPassword. Everything process-wide is released afterwards.
class SmartPageFixture : public testing::Test
{
protected:
    static constexpr char16_t kStoredPassword[] = u"store-secret";

    void SetUp() override;
    void TearDown() override;

    CReportCtrl &List() const;
    QString Cell(int row, int column) const;
    void SelectRow(int row);
    // Runs `act` inside the settings dialog's modal loop once "参数配置" has
    // opened it, then closes the dialog; false when no dialog opened.
    bool WithDialog(const std::function<void(CSetFuhoDlg &)> &act);

    // Handles window messages and events until `done` holds or the time is up.
    static bool WaitUntil(const std::function<bool()> &done, int timeoutMs);
    static void Click(const QWidget *window, int id);

    QStringList messages;
    QStringList launches;
    std::shared_ptr<AllDeviceList> allDevices;
    std::unique_ptr<CPorticoDlg> mainWindow;
    CFuhoDlg *page = nullptr;
};
