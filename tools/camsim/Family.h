// One device family that camsim plays: it owns its sockets, decodes the
// requests of its protocol with its own codec, and answers as its devices
// would. The event loop polls the descriptors of every enabled family.
#pragma once

#include <string>
#include <vector>

class Family
{
public:
    virtual ~Family() = default;

    // Binds every socket of the family; false with the reason in `error`.
    virtual bool Open(std::string *error) = 0;
    virtual std::vector<int> Descriptors() const = 0;
    virtual void OnReadable(int fd) = 0;
    // How long the loop may wait before DoScheduledWork; -1: no work scheduled.
    virtual int MillisecondsUntilWork() const = 0;
    virtual void DoScheduledWork() = 0;
};
