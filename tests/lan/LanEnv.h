// The virtual LAN as a networked test sees it: the namespaces and addresses
// that tests/lan/vlan exported, and the check that this process really runs
// inside one of that LAN's namespaces.
#pragma once

#include <optional>
#include <string>

namespace lan
{

struct LanEnv {
    std::string name;
    std::string pc;
    std::string cams1;
    std::string cams2;
    std::string pcIp1;
    std::string pcIp2;
    std::string cams1Ip;
    std::string cams2Ip;
    std::string binDir;
};

// The LAN this process runs in, or nullopt with the reason in whyNot: the
// variables are missing, or the current network namespace is none of the
// LAN's namespaces.
std::optional<LanEnv> CurrentLan(std::string *whyNot);

// camsim's path: in the build's bin folder, which is also the folder of the
// test when it runs by hand without PORTICO_BIN_DIR.
std::string CamsimPath(const LanEnv &lan);

} // namespace lan
