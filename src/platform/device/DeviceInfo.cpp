/*
 * Answers questions about the machine from uname, firmware and input device text files, and screen
 * values held in process-wide atomics. Every call reads its source afresh and nothing is cached; a
 * string source that cannot be read gives "unknown", and a missing device list gives false. The
 * screen getters return whatever the setters stored last, or the starting values.
 */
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
    // isspace is undefined for negative values, so the parameter type turns bytes above 127 into
    // positive ones.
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
    // The lambda moves i past a run of digits and tells whether there was one. With "6-rc1" it
    // stops at the '-', no dot follows, and the whole release comes back.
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

namespace {

// The first line of a firmware table's file, trimmed; "unknown" when there is none.
std::string firmwareLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return "unknown";
    // The cut comes before the trim, so the answer never exceeds 256 bytes; a line of blanks alone
    // ends up as "unknown".
    line = trimmed(line.substr(0, 256));
    return line.empty() ? "unknown" : line;
}

} // namespace

std::string DeviceInfo::manufacturer(const std::filesystem::path& vendorFile)
{
    return firmwareLine(vendorFile);
}

std::string DeviceInfo::deviceName(const std::filesystem::path& productFile)
{
    return firmwareLine(productFile);
}

bool DeviceInfo::hasTouchScreen(const std::filesystem::path& devicesFile)
{
    std::ifstream in(devicesFile);
    std::string line;
    bool absolute = false, direct = false, named = false;
    auto touch = [&] { return absolute && (direct || named); };
    // One block of lines per device, blocks apart by an empty line.
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty()) {
            if (touch())
                return true;
            // The flags describe one device, so they start over here; otherwise the axes of one
            // device could combine with the name of another.
            absolute = direct = named = false;
            continue;
        }
        if (line.rfind("B: ABS=", 0) == 0)
            absolute = line.substr(7) != "0";
        else if (line.rfind("B: PROP=", 0) == 0)
            direct = (std::strtoul(line.substr(8).c_str(), nullptr, 16) & 0x2) != 0;
        else if (line.rfind("N: Name=", 0) == 0) {
            std::string name = line.substr(8);
            for (auto& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            named = name.find("touchscreen") != std::string::npos || name.find("touch screen") != std::string::npos;
        }
    }
    // Covers a last block that no empty line closes.
    return touch();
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
    // __cxa_demangle returns a malloc'ed buffer, so the pointer releases it with free, also when
    // copying the name throws.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace qv::platform
