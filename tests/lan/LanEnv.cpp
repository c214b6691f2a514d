/*
 * Decides whether this process runs inside the virtual LAN and gathers the LAN's names and
 * addresses from environment variables. The LAN's name alone is not enough: CurrentLan also
 * compares the process's network namespace with the named ones. The remaining variables are copied
 * unchecked, so a field is empty when its variable is unset.
 */
#include "LanEnv.h"

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>

namespace lan
{

namespace
{

constexpr const char *kNetnsFolder = "/run/netns";

std::string Env(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Two paths lead to the same namespace when device and inode agree; the path texts always differ
// here, so they cannot be compared.
bool SameFile(const std::string &a, const std::string &b)
{
    struct stat sa {
    };
    struct stat sb {
    };
    if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool InsideNamespaceOf(const std::string &lanName)
{
    // Without this folder there are no named namespaces to match, so the process counts as
    // outside.
    DIR *dir = opendir(kNetnsFolder);
    if (!dir)
        return false;
    // The dash keeps similar names apart: for a LAN "a", the entry "a-pc" matches and "ab-pc" does
    // not.
    const std::string prefix = lanName + "-";
    bool inside = false;
    while (dirent *entry = readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.rfind(prefix, 0) != 0)
            continue;
        if (SameFile("/proc/self/ns/net", std::string(kNetnsFolder) + "/" + entryName)) {
            inside = true;
            break;
        }
    }
    closedir(dir);
    return inside;
}

} // namespace

std::optional<LanEnv> CurrentLan(std::string *whyNot)
{
    LanEnv lan;
    lan.name = Env("PORTICO_LAN");
    if (lan.name.empty()) {
        if (whyNot)
            *whyNot = "PORTICO_LAN is not set: run this through tests/lan/vlan run -- ...";
        return std::nullopt;
    }
    if (!InsideNamespaceOf(lan.name)) {
        if (whyNot)
            *whyNot = "this process does not run in a namespace of the virtual LAN " + lan.name;
        return std::nullopt;
    }
    lan.pc = Env("PORTICO_LAN_PC");
    lan.cams1 = Env("PORTICO_LAN_CAMS1");
    lan.cams2 = Env("PORTICO_LAN_CAMS2");
    lan.pcIp1 = Env("PORTICO_LAN_PC_IP1");
    lan.pcIp2 = Env("PORTICO_LAN_PC_IP2");
    lan.cams1Ip = Env("PORTICO_LAN_CAMS1_IP");
    lan.cams2Ip = Env("PORTICO_LAN_CAMS2_IP");
    lan.binDir = Env("PORTICO_BIN_DIR");
    return lan;
}

std::string CamsimPath(const LanEnv &lan)
{
    if (!lan.binDir.empty())
        return lan.binDir + "/camsim";
    // /proc/self/exe links to the running binary, so the result does not depend on the working
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "camsim";
}

} // namespace lan
