/*
 * Checks how UrlMonitor polls an address, against a loopback HTTP server that counts the requests
 * it gets. The fixture builds each monitor and logs every status event as a bool, so a test can
 * compare the whole history. Tests make a poll due by advancing the manual clock, then run the
 * loop until the real reply has been handled. The server answers on its own threads, which is why
 * the reply status and the counters it shares with the tests are atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "TestHttpServer.h"
#include "platform/core/RunLoop.h"
#include "platform/net/UrlMonitor.h"

using namespace qv::platform;
using qv::platform::testing::closedPort;
using qv::platform::testing::TestHttpServer;

namespace {

// Milliseconds on the manual clock, so a poll period costs no real waiting.
constexpr int64_t INTERVAL = 1000;

// Time is the manual clock's; only the HEAD round trips are real.
struct UrlMonitorTest : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    TestHttpServer server;
    std::atomic<int> status{200};
    std::atomic<int> hits{0};
    std::atomic<int> gets{0};

    void SetUp() override
    {
        // httplib also routes HEAD requests to Get handlers, so the method must be checked to tell
        // the two apart. The route is added before start(), while no thread is serving yet.
        server.server.Get("/online.txt", [&](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            if (req.method != "HEAD")
                ++gets;
            res.status = status;
        });
        server.start();
    }
    // The handler uses the counters, which are destroyed before the server member, so the serving
    // thread has to be joined here first.
    void TearDown() override { server.stop(); }

    // The listener keeps a reference to events, so the vector must outlive the monitor; tests
    // declare it first. Polling begins only when the caller calls start().
    std::unique_ptr<UrlMonitor> monitor(std::vector<bool>& events, const std::string& url = "")
    {
        auto m = std::make_unique<UrlMonitor>(url.empty() ? server.url("/online.txt") : url, loop);
        m->setPollInterval(INTERVAL);
        m->addEventListener(UrlMonitor::EVENT_STATUS, [&events](Event& e) {
            events.push_back(*static_cast<ValueEvent&>(e).valueAs<bool>());
        });
        return m;
    }
    // Waits only if a probe is already under way, as after start() or a due advance(); otherwise
    // the condition holds from the outset.
    bool settled(UrlMonitor& m) { return loop.runUntil([&] { return !m.probing(); }); }
};

TEST_F(UrlMonitorTest, reportsAvailableThenUnavailableWhenTheServerStopsAnswering)
{
    std::vector<bool> events;
    auto m = monitor(events);
    m->start();
    EXPECT_TRUE(events.empty()); // the first answer comes after the first probe
    ASSERT_TRUE(loop.runUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_TRUE(m->available());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(gets, 0);

    status = 503;
    // 999 ms is one short of the interval, so no probe may be under way yet.
    loop.advance(INTERVAL - 1);
    EXPECT_FALSE(m->probing());
    loop.advance(1); // the probe's answer may already have arrived here
    ASSERT_TRUE(loop.runUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m->available());

    status = 200;
    loop.advance(INTERVAL);
    ASSERT_TRUE(loop.runUntil([&] { return events.size() == 3; }));
    server.stop();
    // With the server stopped no reply comes at all, and that must count as unavailable just as
    // the 503 did.
    loop.advance(INTERVAL);
    ASSERT_TRUE(loop.runUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UrlMonitorTest, sameAnswerAgainSendsNoEvent)
{
    std::vector<bool> events;
    auto m = monitor(events);
    m->start();
    ASSERT_TRUE(settled(*m));
    for (int i = 0; i < 3; ++i) {
        loop.advance(INTERVAL);
        ASSERT_TRUE(settled(*m));
    }
    // One probe at the start and three polls make 4 hits, but only the first answer changed what
    // was known.
    EXPECT_EQ(hits, 4);
    EXPECT_EQ(events, std::vector<bool>{true});
}

TEST_F(UrlMonitorTest, statusDecidesAvailability)
{
    struct Case {
        int status;
        std::vector<int> accepted; // empty: the default range
        bool available;
    };
    const std::vector<int> list = {200, 202, 204, 205, 206, 300, 301, 302, 303, 304, 307};
    // A list replaces the default range instead of adding to it: 201 and 203 lie between the
    // accepted 200 and 204, yet are refused once the list is set.
    const Case cases[] = {
        {200, {}, true}, {204, {}, true}, {301, {}, true}, {304, {}, true},  {307, {}, true},
        {404, {}, false}, {500, {}, false}, {503, {}, false}, {201, list, false}, {203, list, false},
        {304, list, true}, {307, list, true}, {404, list, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        status = c.status;
        std::vector<bool> events;
        auto m = monitor(events);
        m->setAcceptedStatuses(c.accepted);
        m->start();
        // available() alone cannot tell "not asked yet" from "unavailable", so wait for checked().
        // A first answer of false is still sent as an event.
        ASSERT_TRUE(loop.runUntil([&] { return m->checked(); }));
        EXPECT_EQ(m->available(), c.available);
        EXPECT_EQ(events, std::vector<bool>{c.available});
    }
}

TEST_F(UrlMonitorTest, unreachableAddressIsUnavailable)
{
    std::vector<bool> events;
    auto m = monitor(events, "http://127.0.0.1:" + std::to_string(closedPort()) + "/online.txt");
    m->start();
    ASSERT_TRUE(loop.runUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events, std::vector<bool>{false});
}

TEST_F(UrlMonitorTest, updateProbesAtOnceAndStopEndsPolling)
{
    std::vector<bool> events;
    auto m = monitor(events);
    m->start();
    ASSERT_TRUE(settled(*m));
    status = 503;
    m->update();
    ASSERT_TRUE(loop.runUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(hits, 2);

    m->stop();
    EXPECT_FALSE(m->running());
    status = 200;
    // A poll timer left running would probe here, get the 200 and add a third event.
    loop.advance(10 * INTERVAL);
    EXPECT_FALSE(m->probing());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m->available()); // the last answer stays

    m->start();
    ASSERT_TRUE(loop.runUntil([&] { return events.size() == 3; }));
    EXPECT_TRUE(m->available());
}

TEST_F(UrlMonitorTest, changedIntervalCountsFromTheChange)
{
    std::vector<bool> events;
    auto m = monitor(events);
    m->start();
    ASSERT_TRUE(settled(*m));
    // 600 ms of the old 1000 have passed. The new 200 ms start at the change, so the probe is due
    // at 800: neither at once nor at 1000.
    loop.advance(600);
    m->setPollInterval(200);
    loop.advance(199);
    EXPECT_FALSE(m->probing());
    loop.advance(1); // the probe's answer may already have arrived here
    ASSERT_TRUE(loop.runUntil([&] { return !m->probing() && hits == 2; }));
}

} // namespace
