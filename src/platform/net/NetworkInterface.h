#pragma once

#include <string>

namespace qv::platform {

struct NetworkInterface {
    std::string name;
    bool active = false;   // up and running (carrier present)
    bool wireless = false; // Wi-Fi
    bool wideArea = false; // mobile data: a cellular modem or a point-to-point link
};

} // namespace qv::platform
