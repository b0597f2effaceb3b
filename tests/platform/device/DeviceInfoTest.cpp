#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/utsname.h>

#include "platform/device/DeviceInfo.h"

using namespace qv::platform;

namespace qvdevicetest {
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
    EXPECT_TRUE(std::regex_match(DeviceInfo::osName(), std::regex(std::string(names.sysname) + " [0-9]+\\.[0-9]+")))
        << DeviceInfo::osName();
    EXPECT_EQ(DeviceInfo::cpuArchitecture(), names.machine);
    EXPECT_EQ(DeviceInfo::addressSize(), 64);
    EXPECT_FALSE(DeviceInfo::manufacturer().empty());
}

TEST(DeviceInfo, manufacturerIsTrimmedOrUnknown)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-device-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "vendor") << "  Maker Inc.\n";
    std::ofstream(dir / "blank") << "\n";
    EXPECT_EQ(DeviceInfo::manufacturer(dir / "vendor"), "Maker Inc.");
    EXPECT_EQ(DeviceInfo::manufacturer(dir / "blank"), "unknown");
    EXPECT_EQ(DeviceInfo::manufacturer(dir / "missing"), "unknown");
    std::filesystem::remove_all(dir);
}

TEST(DeviceInfo, screenDefaultsUntilTheHostSetsThem)
{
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
