/*
 * Lists the machine's network interfaces and answers whether an active one exists, is wireless or
 * is wide-area. interfaces() walks the entries of getifaddrs, merges them by name and has
 * isWireless and isWideArea judge each new name. The yes-or-no questions each build that list
 * anew, so two calls in a row may see different states. Failed lookups are not reported: they come
 * out as an empty list or as false.
 */
#include "platform/net/NetworkInfo.h"

#include <algorithm>
#include <fstream>

#include <ifaddrs.h>
#include <net/if.h>

namespace qv::platform {

namespace {

constexpr int LINK_TYPE_RAW_IP = 519; // ARPHRD_RAWIP

// A file that cannot be opened gives an empty string, which matches no link type.
std::string readLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool fileHasLine(const std::filesystem::path& path, const std::string& wanted)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line == wanted)
            return true;
    }
    return false;
}

// Interface names come from the kernel, but keep them from leaving sysfs.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

} // namespace

NetworkInfo::NetworkInfo(std::filesystem::path sysNet)
    : _sysNet(std::move(sysNet))
{
}

bool NetworkInfo::isWireless(const std::string& name) const
{
    // With an error_code, a failed lookup reads as false instead of throwing.
    std::error_code ec;
    return isPlainName(name) && std::filesystem::exists(_sysNet / name / "wireless", ec);
}

bool NetworkInfo::isWideArea(const std::string& name) const
{
    // The prefixes need no file, so "ppp0" counts as wide-area even without a sysfs entry.
    for (const char* prefix : {"wwan", "rmnet", "ppp"}) {
        if (name.starts_with(prefix))
            return true;
    }
    if (!isPlainName(name))
        return false;
    if (fileHasLine(_sysNet / name / "uevent", "DEVTYPE=wwan"))
        return true;
    return readLine(_sysNet / name / "type") == std::to_string(LINK_TYPE_RAW_IP);
}

std::vector<NetworkInterface> NetworkInfo::interfaces() const
{
    std::vector<NetworkInterface> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    // getifaddrs gives one entry per address; an interface may come several times.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        // Copied, since the list's own strings go with freeifaddrs.
        std::string name = entry->ifa_name;
        bool active = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        auto it = std::find_if(result.begin(), result.end(), [&](auto& i) { return i.name == name; });
        // The kinds depend on the name and not on the address, so a repeat only merges the active
        // flag: one active entry is enough.
        if (it != result.end()) {
            it->active = it->active || active;
            continue;
        }
        result.push_back(NetworkInterface{name, active, isWireless(name), isWideArea(name)});
    }
    freeifaddrs(list);
    return result;
}

bool NetworkInfo::isReachable() const
{
    auto list = interfaces();
    return std::any_of(list.begin(), list.end(), [](auto& i) { return i.active; });
}

bool NetworkInfo::hasWifi() const
{
    auto list = interfaces();
    return std::any_of(list.begin(), list.end(), [](auto& i) { return i.active && i.wireless; });
}

bool NetworkInfo::hasWideArea() const
{
    auto list = interfaces();
    return std::any_of(list.begin(), list.end(), [](auto& i) { return i.active && i.wideArea; });
}

} // namespace qv::platform
