// camsim answers broadcasts and floods peers in chaos mode, so it runs only
// inside the virtual LAN: PORTICO_LAN names the LAN, and the current network
// namespace must be one of the namespaces /run/netns/<PORTICO_LAN>-*.
#pragma once

#include <string>

bool InsideVirtualLan(std::string *whyNot);
