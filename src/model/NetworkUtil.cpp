/*
 * Answers connectivity questions from the platform's network information. The instance methods
 * read the interfaces anew and pass them to the static rules, which use nothing but their
 * arguments.
 */
#include "model/NetworkUtil.h"

#include <cctype>
#include <string>

namespace qv {

namespace {

std::string lower(const std::string& text)
{
    std::string out = text;
    // std::tolower is undefined for negative values other than EOF, so a char goes through
    // unsigned char first.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

NetworkUtil& NetworkUtil::getInstance()
{
    static NetworkUtil instance;
    return instance;
}

bool NetworkUtil::isMobileConnected() const { return _info.isReachable(); }

bool NetworkUtil::isConnectedWithWifi() const { return isWifiAmong(_info.interfaces()); }

bool NetworkUtil::hasMobileDataConnection() const
{
    auto interfaces = _info.interfaces();
    bool wideArea = false;
    for (const auto& i : interfaces)
        wideArea = wideArea || (i.active && i.wideArea);
    return hasMobileDataAmong(interfaces, wideArea);
}

bool NetworkUtil::isWifiAmong(const std::vector<platform::NetworkInterface>& interfaces)
{
    for (const auto& i : interfaces) {
        // Skipped before its name counts: an "en0" that is down is no Wi-Fi.
        if (!i.active)
            continue;
        std::string name = lower(i.name);
        if (name == "en0" || name == "en1" || name == "wifi" || i.wireless)
            return true;
    }
    return false;
}

bool NetworkUtil::hasMobileDataAmong(const std::vector<platform::NetworkInterface>& interfaces, bool wideAreaReported)
{
    if (wideAreaReported)
        return true;
    // Activity is not asked here: an inactive "pdp_ip0" still counts, by its name alone.
    for (const auto& i : interfaces) {
        if (i.name.empty())
            continue;
        std::string name = lower(i.name);
        if (name.find("pdp") != std::string::npos || name.find("mobile") != std::string::npos)
            return true;
    }
    return false;
}

} // namespace qv
