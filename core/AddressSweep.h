// Sends a search by unicast to each address of a list, a few at a time on a
// timer, so that a range of up to AddressRange::kMaxAddresses addresses leaves
// at a bounded rate (kPerTick every kTickMs: 1,024 addresses in about 320 ms)
// rather than in one burst. A new list replaces one still being sent. Window
// thread only.
#pragma once

#include <QList>
#include <QTimer>
#include <functional>
#include <span>

class AddressSweep
{
public:
    static constexpr qsizetype kPerTick = 16;
    static constexpr int kTickMs = 5;

    // `send` gets each share of the addresses (host order), in list order.
    using Send = std::function<void(std::span<const quint32> addresses)>;
    explicit AddressSweep(Send send);
    AddressSweep(const AddressSweep &) = delete;
    AddressSweep &operator=(const AddressSweep &) = delete;

    // Sends the first share at once, the rest on the timer.
    void Start(const QList<quint32> &addresses);
    bool Running() const { return timer.isActive(); }

private:
    void SendShare();

    Send send;
    QTimer timer;
    QList<quint32> pending;
    qsizetype next = 0;
};
