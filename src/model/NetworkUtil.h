#pragma once

#include <vector>

#include "platform/net/NetworkInfo.h"
#include "platform/net/NetworkInterface.h"

namespace qv {

// Questions to the device's network information: is a network reachable,
// is Wi-Fi up, is there mobile data. Asked afresh at every call; the rules
// themselves work on any list of interfaces, so they can be checked alone.
class NetworkUtil {
public:
    static NetworkUtil& getInstance();
    NetworkUtil(const NetworkUtil&) = delete;
    NetworkUtil& operator=(const NetworkUtil&) = delete;

    // The same answer as isMobileConnected.
    bool isConnected() const { return isMobileConnected(); }
    // Some network is reachable.
    bool isMobileConnected() const;
    bool isConnectedWithWifi() const;
    bool hasMobileDataConnection() const;
    bool isSupported() const { return true; }

    // An active interface named "en0", "en1" or "wifi" (case ignored), or one
    // the operating system calls wireless.
    static bool isWifiAmong(const std::vector<platform::NetworkInterface>& interfaces);
    // The service reports a wide-area link, or some interface (active or not)
    // has "pdp" or "mobile" in its name (case ignored); nameless ones are skipped.
    static bool hasMobileDataAmong(const std::vector<platform::NetworkInterface>& interfaces, bool wideAreaReported);

private:
    NetworkUtil() = default;

    platform::NetworkInfo _info;
};

} // namespace qv
