#include "AddressSweep.h"

#include <algorithm>

AddressSweep::AddressSweep(Send send) : send(std::move(send))
{
    timer.setInterval(kTickMs);
    QObject::connect(&timer, &QTimer::timeout, [this] { SendShare(); });
}

void AddressSweep::Start(const QList<quint32> &addresses)
{
    timer.stop();
    pending = addresses;
    next = 0;
    SendShare();
    if (next < pending.size())
        timer.start();
}

void AddressSweep::SendShare()
{
    const qsizetype share = std::min(kPerTick, pending.size() - next);
    if (share > 0)
        send(std::span<const quint32>(pending.constData() + next, static_cast<std::size_t>(share)));
    next += share;
    if (next >= pending.size())
        timer.stop();
}
