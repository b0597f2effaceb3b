/*
 * Checks NetworkInfo against the machine's real interfaces, where only general rules can be
 * asserted, and against a sysfs-like tree built in a temporary folder, where the answer for each
 * name is known.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "platform/net/NetworkInfo.h"

using namespace qv::platform;
namespace fs = std::filesystem;

TEST(NetworkInfo, listsTheMachinesInterfacesWithoutLoopback)
{
    NetworkInfo info;
    auto list = info.interfaces();
    std::set<std::string> names;
    for (auto& i : list) {
        EXPECT_FALSE(i.name.empty());
        EXPECT_NE(i.name, "lo");
        EXPECT_TRUE(names.insert(i.name).second) << i.name << " listed twice";
    }
    // any_of over an empty list is false, so with no interface listed isReachable() must be false
    // too.
    bool anyActive = std::any_of(list.begin(), list.end(), [](auto& i) { return i.active; });
    EXPECT_EQ(info.isReachable(), anyActive);
}

TEST(NetworkInfo, wifiAndMobileAreToldByNameAndSysfs)
{
    fs::path root = fs::temp_directory_path() / ("qv-sysnet-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    fs::create_directories(root / "wlan0" / "wireless");
    write(root / "eth0" / "type", "1\n");
    write(root / "eth0" / "uevent", "DEVTYPE=gadget\nINTERFACE=eth0\n");
    write(root / "usb0" / "uevent", "INTERFACE=usb0\nDEVTYPE=wwan\n");
    write(root / "cell0" / "type", "519\n");
    write(root / "tun0" / "type", "65534\n");

    struct Case {
        std::string name;
        bool wireless;
        bool wideArea;
    };
    // wwan0, rmnet_data0 and ppp0 have no folder in the tree, so the name alone must decide; usb0
    // is told by its DEVTYPE line and cell0 by type 519. ../wlan0 leads out of the root and must
    // count as neither.
    const Case cases[] = {
        {"wlan0", true, false}, {"eth0", false, false},  {"usb0", false, true},     {"cell0", false, true},
        {"wwan0", false, true}, {"rmnet_data0", false, true}, {"ppp0", false, true}, {"tun0", false, false},
        {"absent", false, false}, {"../wlan0", false, false},
    };
    NetworkInfo info(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info.isWireless(c.name), c.wireless);
        EXPECT_EQ(info.isWideArea(c.name), c.wideArea);
    }
    fs::remove_all(root);
}
