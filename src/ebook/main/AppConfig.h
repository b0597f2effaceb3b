#pragma once

namespace qv::ebook {

// The reader's one build flag; the host hands isTest() on as the "test" setting.
class AppConfig {
public:
    static AppConfig& getInstance()
    {
        static AppConfig instance;
        return instance;
    }
    AppConfig(const AppConfig&) = delete;
    AppConfig& operator=(const AppConfig&) = delete;
    bool isTest() const { return true; }

private:
    AppConfig() = default;
};

} // namespace qv::ebook
