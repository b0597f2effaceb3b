#pragma once

#include <filesystem>
#include <string>
#include <typeinfo>

namespace qv::platform {

// Facts about the machine the program runs on. The screen values are set by
// the shell's host once it knows its window; until then they are the design
// stage's 960 x 550 at 120 DPI.
class DeviceInfo {
public:
    DeviceInfo() = delete;

    // Kernel name and version, e.g. "Linux 6.1".
    static std::string osName();
    // The system vendor of the firmware tables, or "unknown".
    static std::string manufacturer(const std::filesystem::path& vendorFile = "/sys/class/dmi/id/sys_vendor");
    // The product name of the firmware tables, or "unknown".
    static std::string deviceName(const std::filesystem::path& productFile = "/sys/class/dmi/id/product_name");
    static std::string cpuArchitecture(); // e.g. "x86_64"
    // Whether the system's input device list names a touch screen: a device
    // with absolute axes that points directly on the screen (INPUT_PROP_DIRECT),
    // or one that calls itself a touchscreen. A touchpad is not one.
    static bool hasTouchScreen(const std::filesystem::path& devicesFile = "/proc/bus/input/devices");
    static int addressSize() { return static_cast<int>(sizeof(void*) * 8); }

    static int screenWidth();
    static int screenHeight();
    static double screenDpi();
    static void setScreenResolution(int width, int height);
    static void setScreenDpi(double dpi);
};

// The demangled name of a type, e.g. "qv::LessonView"; the mangled one when
// demangling fails.
std::string qualifiedClassName(const std::type_info& type);

} // namespace qv::platform
