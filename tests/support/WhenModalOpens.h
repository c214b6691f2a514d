// Driving a dialog that the code under test runs modally: the modal loop
// spins the event loop, so a polling timer finds the dialog once it is up.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

inline constexpr int kModalPollMs = 10;

// Runs `drive` once, on the first modal dialog of type Dialog that opens.
template <typename Dialog> void WhenModalOpens(std::function<void(Dialog *)> drive)
{
    auto *poll = new QTimer;
    poll->setInterval(kModalPollMs);
    QObject::connect(poll, &QTimer::timeout, [poll, drive] {
        auto *dialog = dynamic_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        drive(dialog);
    });
    poll->start();
}
