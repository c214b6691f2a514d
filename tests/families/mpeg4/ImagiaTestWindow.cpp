#include "ImagiaTestWindow.h"

#include "ImagiaReceiver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <memory>

namespace
{
constexpr int kPumpSliceMs = 5;
}

platform::LRESULT ImagiaTestWindow::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                               platform::LPARAM)
{
    if (message == kWmImagiaDeviceFound) {
        const std::unique_ptr<ImagiaDeviceInfo> record(
            reinterpret_cast<ImagiaDeviceInfo *>(wParam));
        received.push_back(*record);
    } else if (message == kWmImagiaBindFailed) {
        ++bindFailureCount;
    }
    return 0;
}

std::optional<ImagiaDeviceInfo> ImagiaTestWindow::Find(const QString &mac) const
{
    for (auto it = received.rbegin(); it != received.rend(); ++it) {
        if (QString::fromUtf16(it->mac) == mac)
            return *it;
    }
    return std::nullopt;
}

bool ImagiaTestWindow::PumpUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        // The condition is tested before the deadline, so one that already holds succeeds even
        // with a timeout of 0.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPumpSliceMs);
        QThread::msleep(1);
    }
    return true;
}
