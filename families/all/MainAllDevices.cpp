/*
 * Holds the published list weakly behind a mutex, so that publishing it does not keep it alive.
 */
#include "MainAllDevices.h"

#include <mutex>

namespace
{

std::mutex publishedLock;
std::weak_ptr<AllDeviceList> published;

} // namespace

std::shared_ptr<AllDeviceList> MainAllDevices()
{
    std::lock_guard lock(publishedLock);
    return published.lock();
}

void PublishMainAllDevices(std::weak_ptr<AllDeviceList> list)
{
    std::lock_guard lock(publishedLock);
    published = std::move(list);
}
