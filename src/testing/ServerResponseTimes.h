#pragma once

#include <cstddef>
#include <string_view>

namespace qv {

// Hook for the gateway's request and reply lengths; records nothing.
class ServerResponseTimes {
public:
    static constexpr std::string_view MARKER = "SERVER_RESPONSE_TIME";

    static ServerResponseTimes& getInstance()
    {
        static ServerResponseTimes instance;
        return instance;
    }

    void saveRequest(std::string_view command, size_t requestLength) {}
    void saveResponse(std::string_view command, size_t responseLength) {}

private:
    ServerResponseTimes() = default;
};

} // namespace qv
