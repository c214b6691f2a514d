/*
 * Decides whether the process runs in a network namespace of the LAN named by the environment. It
 * compares the process's own namespace with the matching entries under /run/netns. Whatever cannot
 * be read counts as not inside, so the answer is then no, with a reason in whyNot.
 */
#include "LanGuard.h"

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace
{

constexpr const char *kNetnsFolder = "/run/netns";
constexpr const char *kOwnNamespace = "/proc/self/ns/net";

bool SameNamespace(const struct stat &own, const std::string &path)
{
    struct stat other {
    };
    if (stat(path.c_str(), &other) != 0)
        return false;
    // Device and inode together identify a namespace, whatever path leads to it.
    return own.st_dev == other.st_dev && own.st_ino == other.st_ino;
}

bool OwnNamespaceBelongsTo(const std::string &lanName)
{
    struct stat own {
    };
    if (stat(kOwnNamespace, &own) != 0)
        return false;
    DIR *dir = opendir(kNetnsFolder);
    if (!dir)
        return false;
    // The dash keeps similar names apart: for LAN "a", the entry "a-1" is compared but "ab-1" is
    // skipped.
    const std::string prefix = lanName + "-";
    bool found = false;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0)
            continue;
        if (SameNamespace(own, std::string(kNetnsFolder) + "/" + name)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

bool InsideVirtualLan(std::string *whyNot)
{
    const char *lanName = std::getenv("PORTICO_LAN");
    if (!lanName || !*lanName) {
        *whyNot = "PORTICO_LAN is not set; start camsim inside the virtual LAN "
                  "(tests/lan/vlan run -- ...)";
        return false;
    }
    if (!OwnNamespaceBelongsTo(lanName)) {
        *whyNot = std::string("this network namespace is not one of the virtual LAN ") + lanName;
        return false;
    }
    return true;
}
