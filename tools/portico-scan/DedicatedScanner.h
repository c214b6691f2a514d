// The dedicated family: the SearchLib endpoint that the dedicated page opens,
// its replies kept in HxwsFoundDevices. The adapter of a device is the
// adapter whose subnet holds the address its reply came from, which the
// library hands to the callback. With chosen adapters the searches leave
// only from those adapters' addresses.
#pragma once

#include "CWindow.h"
#include "FamilyScanner.h"
#include "HxwsFoundDevices.h"
#include "SearchLib.h"

#include <QHash>
#include <vector>

class DedicatedScanner : public FamilyScanner, public platform::CWindow
{
public:
    // `sendFrom`: the local addresses the searches leave from; empty for
    // every adapter, as the page does.
    explicit DedicatedScanner(std::vector<quint32> sendFrom);
    ~DedicatedScanner() override;

    bool Start(const Report &report) override;
    void Stop() override;
    std::vector<DeviceRecord> Records(const ScanAdapters &adapters) const override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    // Library thread: sends the record and its source to the window and
    // waits until it is stored, as the page's callback does.
    static int SEARCHLIB_CALL OnReply(SearchLibHandle endpoint, unsigned int sourceAddress,
                                      const void *record, void *context);

    std::vector<quint32> sendFrom;
    SearchLibHandle endpoint = nullptr;
    HxwsFoundDevices foundDevices;
    // The address each stored record's reply came from.
    QHash<const HxwsDeviceInfo *, quint32> sources;
};
