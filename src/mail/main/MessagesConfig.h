/*
 * One shared object, made on the accessor's first call and barred from copying, which reports that
 * this is not a test build.
 */
#pragma once

namespace qv::mail::main {

// The module's build constants.
class MessagesConfig {
public:
    static MessagesConfig& getInstance()
    {
        static MessagesConfig instance;
        return instance;
    }
    MessagesConfig(const MessagesConfig&) = delete;
    MessagesConfig& operator=(const MessagesConfig&) = delete;
    bool isTest() const { return false; }

private:
    MessagesConfig() = default;
};

} // namespace qv::mail::main
