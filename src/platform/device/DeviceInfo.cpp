#include "platform/device/DeviceInfo.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <memory>
#include <sys/utsname.h>

namespace qv::platform {

namespace {

std::atomic<int> g_screenWidth{960};
std::atomic<int> g_screenHeight{550};
std::atomic<double> g_screenDpi{120.0};

std::string trimmed(std::string s)
{
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && space(s.back()))
        s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && space(s[start]))
        ++start;
    return s.substr(start);
}

// "6.1.0-18-amd64" gives "6.1"; a release of another shape is kept whole.
std::string majorMinor(const std::string& release)
{
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t from = i;
        while (i < release.size() && std::isdigit(static_cast<unsigned char>(release[i])))
            ++i;
        return i > from;
    };
    if (digits() && i < release.size() && release[i] == '.') {
        ++i;
        if (digits())
            return release.substr(0, i);
    }
    return release;
}

} // namespace

std::string DeviceInfo::osName()
{
    utsname names{};
    if (uname(&names) != 0)
        return "unknown";
    return std::string(names.sysname) + " " + majorMinor(names.release);
}

std::string DeviceInfo::manufacturer(const std::filesystem::path& vendorFile)
{
    std::ifstream in(vendorFile);
    std::string line;
    if (!in || !std::getline(in, line))
        return "unknown";
    line = trimmed(line.substr(0, 256));
    return line.empty() ? "unknown" : line;
}

std::string DeviceInfo::cpuArchitecture()
{
    utsname names{};
    if (uname(&names) != 0)
        return "unknown";
    return names.machine;
}

int DeviceInfo::screenWidth() { return g_screenWidth.load(); }
int DeviceInfo::screenHeight() { return g_screenHeight.load(); }
double DeviceInfo::screenDpi() { return g_screenDpi.load(); }

void DeviceInfo::setScreenResolution(int width, int height)
{
    g_screenWidth.store(width);
    g_screenHeight.store(height);
}

void DeviceInfo::setScreenDpi(double dpi) { g_screenDpi.store(dpi); }

std::string qualifiedClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace qv::platform
