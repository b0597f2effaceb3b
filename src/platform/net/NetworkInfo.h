#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/net/NetworkInterface.h"

namespace qv::platform {

// What the operating system says about the network, asked afresh at every
// call (getifaddrs for the interfaces, sysfs for their kinds). The loopback
// interface is never listed.
//
// Wi-Fi: the interface has a "wireless" folder in sysfs. Wide-area (mobile):
// its name starts with wwan, rmnet or ppp, sysfs calls its device a wwan, or
// its link type is raw IP (519), which cellular modems use. A rough rule, but
// it needs no modem manager.
class NetworkInfo {
public:
    explicit NetworkInfo(std::filesystem::path sysNet = "/sys/class/net");

    std::vector<NetworkInterface> interfaces() const;
    // Some interface other than loopback is active.
    bool isReachable() const;
    bool hasWifi() const;
    bool hasWideArea() const;

    bool isWireless(const std::string& name) const;
    bool isWideArea(const std::string& name) const;

private:
    std::filesystem::path _sysNet;
};

} // namespace qv::platform
