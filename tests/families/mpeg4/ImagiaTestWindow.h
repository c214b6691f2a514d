// Stands in for the MPEG4 page: keeps every record the receiver thread posts
// to it (taking ownership as the page does) and counts bind failures.
#pragma once

#include "CWindow.h"
#include "ImagiaDeviceInfo.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ImagiaTestWindow : public platform::CWindow
{
public:
    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

    const std::vector<ImagiaDeviceInfo> &records() const { return received; }
    void ClearRecords() { received.clear(); }
    int bindFailures() const { return bindFailureCount; }

    // The last record whose MAC is `mac`.
    std::optional<ImagiaDeviceInfo> Find(const QString &mac) const;

    // Handles the window thread's events until `done` holds or timeoutMs passes.
    static bool PumpUntil(const std::function<bool()> &done, int timeoutMs);

private:
    std::vector<ImagiaDeviceInfo> received;
    int bindFailureCount = 0;
};
