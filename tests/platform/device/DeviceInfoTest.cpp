/*
 * Checks what DeviceInfo reports about the machine and how it reads its sources. Facts of the
 * running system are compared with uname, while touch screen, maker and device name are read from
 * small files written to a temporary folder. Screen size and density are settable values shared by
 * the whole process. The last test covers the readable name of a dynamic type.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/utsname.h>

#include "platform/device/DeviceInfo.h"

using namespace qv::platform;

namespace qvdevicetest {
// The virtual destructor makes the type polymorphic, without which typeid on a reference would
// give the static type. The namespace is a named one so that the expected name is simple to write.
struct Base {
    virtual ~Base() = default;
};
struct LessonView : Base {};
} // namespace qvdevicetest

namespace {

TEST(DeviceInfo, factsOfThisMachine)
{
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    // The whole string has to match: system name, a space, then major and minor version, as in
    // "Linux 6.1", with nothing after.
    EXPECT_TRUE(std::regex_match(DeviceInfo::osName(), std::regex(std::string(names.sysname) + " [0-9]+\\.[0-9]+")))
        << DeviceInfo::osName();
    EXPECT_EQ(DeviceInfo::cpuArchitecture(), names.machine);
    // Holds on a 64-bit build only.
    EXPECT_EQ(DeviceInfo::addressSize(), 64);
    EXPECT_FALSE(DeviceInfo::manufacturer().empty());
}

// A machine without a touch screen runs the desktop build: a keyboard, a
// mouse and a touchpad are not touch screens; a direct-pointing device with
// absolute axes, or one named a touchscreen, is.
TEST(DeviceInfo, aTouchScreenIsFoundInTheInputDeviceList)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-touch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string keyboard = "I: Bus=0011 Vendor=0001 Product=0001 Version=ab41\nN: Name=\"AT Translated Set 2 "
                                 "keyboard\"\nH: Handlers=sysrq kbd event0\nB: PROP=0\nB: EV=120013\n";
    const std::string touchpad = "I: Bus=0018 Vendor=06cb Product=7e7e\nN: Name=\"SYNA7DB5:01 06CB:7E7E Touchpad\"\n"
                                 "H: Handlers=mouse1 event5\nB: PROP=5\nB: EV=1b\nB: ABS=2e0800000000003\n";
    // PROP is a hexadecimal bit mask in which 2 marks a direct-pointing device. The touchpad's 5
    // is 4 + 1 and lacks that bit, although it has absolute axes too.
    const std::string screen = "I: Bus=0018 Vendor=04f3 Product=2234\nN: Name=\"ELAN2514:00 04F3:2234\"\n"
                               "H: Handlers=mouse2 event7\nB: PROP=2\nB: EV=1b\nB: ABS=3273800000000003\n";
    // PROP is 0 here, so the name alone has to identify it.
    const std::string namedScreen = "N: Name=\"Generic TouchScreen\"\nB: PROP=0\nB: ABS=3\n";
    struct Case {
        const char* name;
        std::string text;
        bool touch;
    } cases[] = {
        {"keyboard and touchpad", keyboard + "\n" + touchpad, false},
        {"a touch screen among them", keyboard + "\n" + screen + "\n" + touchpad, true},
        {"the last block without a blank line after it", keyboard + "\n" + namedScreen, true},
        {"an empty list", "", false},
    };
    for (const auto& c : cases) {
        // Opening the file empties it, and the temporary stream closes it at the end of the
        // statement, so each case is read on its own and complete.
        std::ofstream(dir / "devices") << c.text;
        EXPECT_EQ(DeviceInfo::hasTouchScreen(dir / "devices"), c.touch) << c.name;
    }
    EXPECT_FALSE(DeviceInfo::hasTouchScreen(dir / "missing"));
    std::filesystem::remove_all(dir);
}

TEST(DeviceInfo, manufacturerAndDeviceNameAreTrimmedOrUnknown)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-device-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "vendor") << "  Maker Inc.\n";
    std::ofstream(dir / "blank") << "\n";
    // Default arguments don't apply through a function pointer, so the path is always passed.
    for (auto read : {&DeviceInfo::manufacturer, &DeviceInfo::deviceName}) {
        EXPECT_EQ(read(dir / "vendor"), "Maker Inc.");
        // A file with only a line break is empty after trimming and counts as unknown, like a
        // missing one.
        EXPECT_EQ(read(dir / "blank"), "unknown");
        EXPECT_EQ(read(dir / "missing"), "unknown");
    }
    std::filesystem::remove_all(dir);
}

TEST(DeviceInfo, screenDefaultsUntilTheHostSetsThem)
{
    // Expects that nothing in the process has set these values before. They are put back at the
    // end so that later tests find the defaults again.
    EXPECT_EQ(DeviceInfo::screenWidth(), 960);
    EXPECT_EQ(DeviceInfo::screenHeight(), 550);
    EXPECT_EQ(DeviceInfo::screenDpi(), 120.0);
    DeviceInfo::setScreenResolution(1920, 1080);
    DeviceInfo::setScreenDpi(160);
    EXPECT_EQ(DeviceInfo::screenWidth(), 1920);
    EXPECT_EQ(DeviceInfo::screenHeight(), 1080);
    EXPECT_EQ(DeviceInfo::screenDpi(), 160.0);
    DeviceInfo::setScreenResolution(960, 550);
    DeviceInfo::setScreenDpi(120);
}

TEST(QualifiedClassName, namesTheDynamicType)
{
    qvdevicetest::LessonView view;
    const qvdevicetest::Base& base = view;
    EXPECT_EQ(qualifiedClassName(typeid(base)), "qvdevicetest::LessonView");
    EXPECT_EQ(qualifiedClassName(typeid(int)), "int");
}

} // namespace
