/*
 * Tests how the model judges connectivity, and the effect time that its low-quality flag controls.
 * The probe tests point the content and data hosts at an HTTP server in this process, start a
 * monitor, and run the loop until the answers are in. They then compare the monitor's state and
 * events with the HEAD requests the server counted. The network rules are checked on made-up
 * interface lists, so those results don't depend on the machine. Settings and flags live in shared
 * objects, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "GatewayFixtures.h"
#include "constants/Config.h"
#include "model/NetworkUtil.h"
#include "model/OnlineWatcher.h"
#include "model/PerformanceModel.h"
#include "model/QVServicesMonitor.h"
#include "model/QVUrlMonitor.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"

namespace qv::gatewaytest {
namespace {

using platform::NetworkInterface;

class ConnectivityTest : public ::testing::Test {
protected:
    // The hosts set by useHosts outlive the fixture object, so they are cleared here before the
    // next test.
    void TearDown() override { ServerSettings::reset(); }

    // The content host and the core server as two folders of one peer.
    void useHosts(const std::string& contentRoot, const std::string& serverRoot)
    {
        ServerSettings::Overrides o;
        o.serverUrl = serverRoot;
        o.contentUrl = contentRoot;
        ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    }
    bool waitFor(const std::function<bool()>& pred) { return loop.runUntil(pred, 20000); }

    // Time for the poll timers moves by loop.advance, which lets a test stop one millisecond short
    // of a period.
    platform::RunLoop loop{std::make_shared<platform::ManualClock>()};
};

// ---- Probes

TEST_F(ConnectivityTest, aProbeCountsOnlyTheAcceptedStatuses)
{
    CaptureServer peer;
    // The accepted codes are neither all of 2xx nor all of 3xx: 201, 203, 305 and 308 count as
    // unavailable.
    const std::vector<std::pair<int, bool>> statuses = {{200, true}, {202, true}, {204, true}, {205, true},
        {206, true}, {300, true}, {301, true}, {302, true}, {303, true}, {304, true}, {307, true}, {201, false},
        {203, false}, {305, false}, {308, false}, {404, false}, {500, false}};
    for (const auto& [status, accepted] : statuses) {
        SCOPED_TRACE(status);
        // Each status has its own path, so the count of one HEAD below belongs to this monitor
        // alone.
        const std::string path = "/status/" + std::to_string(status);
        peer.setStatus(path, status);
        QVUrlMonitor monitor(peer.url() + path);
        monitor.start();
        ASSERT_TRUE(waitFor([&] { return monitor.checked(); }));
        EXPECT_EQ(monitor.available(), accepted);
        EXPECT_EQ(peer.count("HEAD", path), 1);
    }
}

TEST_F(ConnectivityTest, bothHostsAreProbedAtStartThenEvery20000Ms)
{
    CaptureServer peer;
    useHosts(peer.url() + "/content", peer.url() + "/data");
    QVServicesMonitor monitor;
    EXPECT_EQ(monitor.contentMonitor().url(), peer.url() + "/content/online.txt");
    EXPECT_EQ(monitor.dataMonitor().url(), peer.url() + "/data/online.txt");
    EXPECT_FALSE(monitor.contentMonitor().running());
    int events = 0;
    // Listening begins before start, so the events of the first answers are counted too.
    monitor.addEventListener(QVServicesMonitor::EVENT_STATUS, [&](platform::Event&) { ++events; });

    auto probes = [&](const char* path) { return peer.count("HEAD", path); };
    // This also holds before a probe has begun, so the waits pair it with a request count.
    auto settled = [&] { return !monitor.contentMonitor().probing() && !monitor.dataMonitor().probing(); };
    monitor.start();
    ASSERT_TRUE(waitFor([&] { return settled() && probes("/content/online.txt") == 1; }));
    EXPECT_EQ(probes("/data/online.txt"), 1);
    EXPECT_TRUE(monitor.available());
    // One event came for each host's first answer.
    EXPECT_EQ(events, 2);

    // One millisecond short of the 20000 ms period, so the next step of 1 ms makes both probes
    // due.
    loop.advance(19999);
    EXPECT_TRUE(settled()) << "no probe before the period is over";
    loop.advance(1); // the probes' answers may already have arrived here
    ASSERT_TRUE(waitFor([&] {
        return settled() && probes("/content/online.txt") == 2 && probes("/data/online.txt") == 2;
    }));
    EXPECT_EQ(probes("/content/online.txt"), 2);
    EXPECT_EQ(probes("/data/online.txt"), 2);

    // update probes both hosts at once, without the clock moving: the counts go from 2 to 3.
    monitor.update();
    ASSERT_TRUE(waitFor([&] { return settled() && probes("/data/online.txt") == 3; }));
    EXPECT_EQ(probes("/content/online.txt"), 3);
    // The answers did not change, so no new status came.
    EXPECT_EQ(events, 2);
}

TEST_F(ConnectivityTest, oneHostDownMakesTheServicesUnavailableAndItsChangeIsSentOn)
{
    CaptureServer peer;
    useHosts(peer.url() + "/content", peer.url() + "/data");
    peer.setStatus("/data/online.txt", 404);
    QVServicesMonitor monitor;
    int events = 0;
    monitor.addEventListener(QVServicesMonitor::EVENT_STATUS, [&](platform::Event&) { ++events; });
    monitor.start();
    // Waits for checked, not available, because the data host answers 404 and its probe ends as
    // unavailable.
    ASSERT_TRUE(waitFor([&] { return monitor.contentMonitor().checked() && monitor.dataMonitor().checked(); }));
    EXPECT_TRUE(monitor.contentMonitor().available());
    EXPECT_FALSE(monitor.dataMonitor().available());
    EXPECT_FALSE(monitor.available());

    peer.setStatus("/data/online.txt", 200);
    loop.advance(QVUrlMonitor::POLL_INTERVAL_MS);
    ASSERT_TRUE(waitFor([&] { return monitor.available(); }));
    // Two events from the first answers, the failing one included, plus one for the data host's
    // recovery. The content host's repeated answer adds none.
    EXPECT_EQ(events, 3);
}

TEST_F(ConnectivityTest, theCourseServerAnswersBothProbes)
{
    // The data host is the server's root here, so the probes ask for /content/online.txt and
    // /online.txt.
    useHosts(courseServer().url() + "/content", courseServer().url());
    QVServicesMonitor monitor;
    monitor.start();
    ASSERT_TRUE(waitFor([&] { return monitor.contentMonitor().checked() && monitor.dataMonitor().checked(); }));
    EXPECT_TRUE(monitor.available());
}

// ---- Network information

TEST(NetworkUtilRules, wifiNeedsAnActiveInterfaceOfAWifiName)
{
    struct Case {
        std::vector<NetworkInterface> interfaces;
        bool wifi;
    };
    // The first flag says the interface is active, the second is the system's own Wi-Fi mark.
    // Names match whole and without regard to case: En1 passes, while en2 and wifi0 don't.
    const std::vector<Case> cases = {
        {{{"WIFI", true, false, false}}, true},
        {{{"en0", true, false, false}}, true},
        {{{"En1", true, false, false}}, true},
        {{{"wlan0", true, false, false}}, false},
        {{{"en0", false, false, false}}, false},
        {{{"en2", true, false, false}}, false},
        {{{"wifi0", true, false, false}}, false},
        // The operating system's own word counts too.
        {{{"wlp2s0", true, true, false}}, true},
        {{{"wlp2s0", false, true, false}}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkUtil::isWifiAmong(c.interfaces), c.wifi)
            << (c.interfaces.empty() ? std::string("none") : c.interfaces[0].name);
}

TEST(NetworkUtilRules, mobileDataIsTheWideAreaFlagOrAMobileNameActiveOrNot)
{
    struct Case {
        std::vector<NetworkInterface> interfaces;
        bool wideArea;
        bool mobile;
    };
    // An inactive pdp_ip0 still counts, and the wide-area flag alone is enough for eth0. An empty
    // name must not pass as a mobile one.
    const std::vector<Case> cases = {
        {{{"pdp_ip0", false, false, false}}, false, true},
        {{{"Mobile1", true, false, false}}, false, true},
        {{{"eth0", true, false, false}}, true, true},
        {{{"eth0", true, false, false}, {"", true, false, false}}, false, false},
        {{{"wlan0", true, true, false}}, false, false},
        {{}, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkUtil::hasMobileDataAmong(c.interfaces, c.wideArea), c.mobile);
}

TEST(NetworkUtilRules, theInstanceAnswersReachabilityTwiceTheSameWay)
{
    NetworkUtil& n = NetworkUtil::getInstance();
    EXPECT_EQ(&n, &NetworkUtil::getInstance());
    // The answers depend on the machine running the test, so they are only compared with each
    // other.
    EXPECT_EQ(n.isConnected(), n.isMobileConnected());
    EXPECT_TRUE(n.isSupported());
}

// ---- Rendering quality

TEST(PerformanceModelFlags, oneInstanceWhoseLowQualityModeShortensTheEffectTime)
{
    PerformanceModel& p = PerformanceModel::getInstance();
    EXPECT_EQ(&p, &PerformanceModel::getInstance());
    EXPECT_FALSE(p.stressTestDone());
    EXPECT_FALSE(p.isLowQualityMode());
    EXPECT_DOUBLE_EQ(Config::EFFECT_TIME(), 0.5);
    p.setStressTestDone(true);
    p.setIsLowQualityMode(true);
    EXPECT_TRUE(p.stressTestDone());
    EXPECT_DOUBLE_EQ(Config::EFFECT_TIME(), 0.1);
    // Read a second time to show that the shortening does not build up: the time stays 0.1 on
    // repeated calls.
    EXPECT_DOUBLE_EQ(Config::EFFECT_TIME(), 0.1);
    // The instance is shared by the whole process, so both flags go back to false, and the effect
    // time follows to 0.5.
    p.setIsLowQualityMode(false);
    p.setStressTestDone(false);
    EXPECT_DOUBLE_EQ(Config::EFFECT_TIME(), 0.5);
}

} // namespace
} // namespace qv::gatewaytest
